/*
 * Sets the iOS-style slider's skin colours from the control's attributes and the theme. The track
 * colours are dimmed to half strength when disabled, and the thumb colour and a faint shadow are
 * set as well.
 */
#include "ui/controls/choice/cupertino_slider_control.h"

#include "core/decode/colors.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
constexpr double kDisabledOpacity = 0.5;    // iOS draws a disabled control at half strength
constexpr double kThumbShadowOpacity = 0.15;
} // namespace

void CupertinoSliderControl::updateLook()
{
    const Control* c = control().get();
    QQuickItem* s = skin();
    // Nothing is set until both the skin and the control exist.
    if (!s || !c)
        return;
    const bool dark = themeObject()->dark();
    const bool disabled = isDisabled();
    auto dim = [disabled](QColor color) { return disabled ? withOpacity(color, kDisabledOpacity) : color; };
    const QColor tint = toQColor(parseColor(&theme(), *c, "activeColor").value_or(themeRole(*this, ColorRole::primary)));
    const auto thumb = parseColor(&theme(), *c, "thumbColor");
    setSkinProperty(s, "activeTrackColor", dim(tint));
    setSkinProperty(s, "inactiveTrackColor", dim(systemColor("systemfill", dark)));
    // The thumb is never dimmed, and its default white is the light variant whatever the theme.
    setSkinProperty(s, "thumbColor", thumb ? toQColor(*thumb) : systemColor("cupertinowhite", false));
    setSkinProperty(s, "shadowColor", withOpacity(toQColor(themeRole(*this, ColorRole::shadow)), kThumbShadowOpacity));
}

} // namespace kelvane::ui
