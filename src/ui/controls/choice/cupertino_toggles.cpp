// The iOS-style check box, switch and radio button: their looks, and what they read beyond their
// Material counterparts.
#include "ui/controls/choice/cupertino_checkbox_control.h"
#include "ui/controls/choice/cupertino_radio_control.h"
#include "ui/controls/choice/cupertino_switch_control.h"

#include "core/decode/image_source.h"
#include "core/models/view_models.h"
#include "core/style/state_parsers.h"
#include "ui/controls/choice/choice_support.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/style/theme_object.h"

#include <QUrl>

namespace kelvane::ui {
namespace {
// iOS draws a disabled control at half strength.
constexpr double kCupertinoDisabledOpacity = 0.5;
// The iOS focus halo: the tint at 80 % over the control's outline.
constexpr double kCupertinoFocusOpacity = 0.8;

// Halves a colour's alpha only in the disabled state; for example, an opaque colour drops to alpha
// 0.5.
QColor dimmedWhenDisabled(QColor c, ControlStates states)
{
    return states.has(ControlState::disabled) ? withOpacity(c, kCupertinoDisabledOpacity) : c;
}
} // namespace

ToggleLook CupertinoCheckboxControl::lookFor(ControlStates states) const
{
    const bool dark = themeObject()->dark();
    // Both checked and the third state count as on.
    const bool on = shownValue() != 0;
    ToggleLook look;
    const QColor tint = colorAttr("activeColor", role(ColorRole::primary));
    look.fill = on ? tint : Qt::transparent;
    // A per-state fillColor can override the fill, and the result is dimmed, so even an override
    // fades when disabled.
    look.fill = dimmedWhenDisabled(stateColorAttr("fillColor", states, look.fill), states);
    look.mark = dimmedWhenDisabled(colorAttr("checkColor", systemColor("cupertinowhite", false)), states);
    // Unchecked boxes get a 1 px inactive-gray outline; a borderSide entry for the state replaces
    // both colour and width.
    look.border = on ? Qt::transparent : dimmedWhenDisabled(systemColor("inactivegray", dark), states);
    look.borderWidth = on ? 0 : 1;
    if (const Control* c = control().get())
        if (auto side = parseStateBorderSide(&theme(), *c, "borderSide"))
            if (auto s = side->resolve(states)) {
                look.border = QColor::fromRgba(s->color.argb);
                look.borderWidth = s->width;
            }
    // Only focus shows an overlay: a halo of the tint at 80 %, unless focusColor is set.
    look.overlay = states.has(ControlState::focused)
                       ? colorAttr("focusColor", withOpacity(tint, kCupertinoFocusOpacity))
                       : QColor(Qt::transparent);
    look.label = states.has(ControlState::disabled) ? systemColor("tertiarylabel", dark) : systemColor("label", dark);
    return look;
}

QQuickItem* CupertinoSwitchControl::createItems(QQuickItem* parentItem)
{
    QQuickItem* box = SwitchControl::createItems(parentItem);
    // The image relay is connected only when the base created a skin; the event carries the skin's
    // imageError text.
    if (QQuickItem* skin = skinItem())
        SignalRelay::connect(skin, "imageFailed()", [this] {
            sendEvent("image_error", skinItem()->property("imageError").toString().toStdString());
        });
    return box;
}

std::optional<std::string> CupertinoSwitchControl::applyKind(const ControlViewModel& viewModel)
{
    // The switch's own settings are applied first, and their result is returned after the images
    // are set.
    auto result = SwitchControl::applyKind(viewModel);
    const Control& c = *viewModel.control;
    // The page arguments from the store are passed to resolvePicture.
    const PageArgsModel pageArgs = PageArgsModel::fromState(context().store().state());
    // A thumb image's address: a file of the app's assets or a web address.
    auto source = [&](const char* attribute) {
        const auto text = c.attrString(attribute);
        if (!text || text->empty())
            return QString();
        const PictureSource picture = resolvePicture(*text, "", pageArgs);
        switch (picture.kind) {
        case PictureSource::Kind::rasterFile:
        case PictureSource::Kind::svgFile:
            // File pictures become file URLs and web pictures pass through unchanged; any other
            // kind, or a missing or empty attribute, gives an empty address.
            return QUrl::fromLocalFile(QString::fromStdString(picture.location)).toString();
        case PictureSource::Kind::rasterUrl:
        case PictureSource::Kind::svgUrl:
            return QString::fromStdString(picture.location);
        default:
            return QString();
        }
    };
    setSkinProperty(skinItem(), "activeImage", source("activeThumbImage"));
    setSkinProperty(skinItem(), "inactiveImage", source("inactiveThumbImage"));
    return result;
}

ToggleLook CupertinoSwitchControl::lookFor(ControlStates states) const
{
    const bool dark = themeObject()->dark();
    // Only true counts as on here, unlike the check box, where the third state is also on.
    const bool on = shownValue() == 1;
    const ControlStates plain;
    ToggleLook look;
    if (on) {
        // activeTrackColor wins over activeColor, which wins over system green.
        look.fill = colorAttr("activeTrackColor", colorAttr("activeColor", systemColor("systemgreen", dark)));
        // Thumb colours are read for the plain state, not the current one.
        look.mark = stateColorAttr("thumbColor", plain, systemColor("cupertinowhite", false));
    } else {
        look.fill = colorAttr("inactiveTrackColor",
                              stateColorAttr("trackColor", plain, systemColor("secondarysystemfill", dark)));
        look.mark = colorAttr("inactiveThumbColor",
                              stateColorAttr("thumbColor", plain, systemColor("cupertinowhite", false)));
    }
    // Only the track is dimmed when disabled; the thumb keeps its colour.
    look.fill = dimmedWhenDisabled(look.fill, states);
    look.border = stateColorAttr("trackOutlineColor", states, Qt::transparent);
    look.borderWidth = 0;
    if (const Control* c = control().get())
        if (auto width = parseStateDouble(*c, "trackOutlineWidth"))
            look.borderWidth = width->resolve(states).value_or(0);
    look.icon = systemColor("secondarylabel", dark);
    // The focus halo is derived from the track fill, which is already dimmed.
    look.overlay = states.has(ControlState::focused)
                       ? colorAttr("focusColor", withOpacity(look.fill, kCupertinoFocusOpacity))
                       : QColor(Qt::transparent);
    // The disabled label uses the theme's onSurface at the Material disabled opacity, not the iOS
    // tertiary label.
    look.label = states.has(ControlState::disabled) ? withOpacity(role(ColorRole::onSurface), m3::kDisabledContentOpacity)
                                                    : systemColor("label", dark);
    return look;
}

std::optional<std::string> CupertinoRadioControl::applyKind(const ControlViewModel& viewModel)
{
    // The checkmark style goes to the skin before the radio's own settings are applied.
    setSkinProperty(skinItem(), "checkmarkStyle", viewModel.control->attrBool("useCheckmarkStyle", false));
    return RadioControl::applyKind(viewModel);
}

ToggleLook CupertinoRadioControl::lookFor(ControlStates states) const
{
    const bool dark = themeObject()->dark();
    const bool on = shownValue() == 1;
    const QColor tint = colorAttr("activeColor", role(ColorRole::primary));
    ToggleLook look;
    // An unselected radio fills with inactiveColor or white; a per-state fillColor may override
    // either colour, and the result is dimmed when disabled.
    look.fill = on ? tint : colorAttr("inactiveColor", systemColor("cupertinowhite", false));
    look.fill = dimmedWhenDisabled(stateColorAttr("fillColor", states, look.fill), states);
    look.mark = systemColor("cupertinowhite", false);
    // Unlike the check box, no borderSide is read, so the outline is fixed.
    look.border = on ? Qt::transparent : systemColor("inactivegray", dark);
    look.borderWidth = on ? 0 : 1;
    look.overlay = states.has(ControlState::focused)
                       ? colorAttr("focusColor", withOpacity(tint, kCupertinoFocusOpacity))
                       : QColor(Qt::transparent);
    look.label = states.has(ControlState::disabled) ? systemColor("tertiarylabel", dark) : systemColor("label", dark);
    return look;
}

} // namespace kelvane::ui
