/*
 * Draws the iOS-style button on the shared Material button item. kindLook sets colours and padding
 * by whether "bgColor" is set, with a radius-8 rounded rectangle. showFace stores the pressed
 * opacity, radius and focus colour, sizes the face, and puts either the "content" child or the
 * text and icon on it. drawLook reads those stored values to paint the fill, label, icon and focus
 * ring, then runs the pressed fade. It acts only when the pressed state changes, and it connects
 * the fade animation to the button once.
 */
#include "ui/controls/buttons/cupertino_button_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/element/named_children.h"
#include "ui/items/button_item.h"
#include "ui/items/button_surface_item.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
constexpr double kMinSize = 44;          // the iOS minimum touch target
constexpr double kPressedOpacity = 0.4;  // the iOS pressed fade
constexpr double kRadius = 8;
constexpr double kIconSize = 20;
constexpr EdgeInsets kPadding{16, 16, 16, 16};
constexpr EdgeInsets kFilledPadding{32, 14, 32, 14};
// The iOS disabled look: the label in a faint grey, the fill in the quaternary system fill,
// both from the theme's on-surface and outline colours.
constexpr double kDisabledLabelOpacity = 0.3;
constexpr double kDisabledFillOpacity = 0.18;
} // namespace

ButtonKindLook CupertinoButtonControl::kindLook(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    ButtonKindLook k;
    const auto fill = parseColor(&t, c, "bgColor");
    // A missing "bgColor" gives a transparent fill, and whether one was given decides plain
    // against filled below: with a fill, the label is onPrimary and the padding 32,14; without
    // one, the label is the tint and the padding 16 on every side.
    k.background = fill.value_or(Color::fromArgb(0));
    const Color tint = t.cupertino.primaryColor;
    k.foreground = parseColor(&t, c, "color").value_or(fill ? roleColor(ColorRole::onPrimary) : tint);
    k.disabledForeground = roleColor(ColorRole::onSurface).withOpacity(kDisabledLabelOpacity);
    k.padding = parseEdgeInsets(c, "padding").value_or(fill ? kFilledPadding : kPadding);
    k.shape = OutlinedBorderShape{OutlinedBorderShape::Kind::roundedRectangle, BorderRadius::circular(kRadius)};
    return k;
}

std::optional<MaterialButtonControl::Failure> CupertinoButtonControl::showFace(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const bool selected = c.attrBool("selected", false);
    setSelectedState(selected);
    // Kept for drawLook, which applies it while the button is held.
    m_pressedOpacity = c.attrDouble("opacityOnClick", kPressedOpacity);
    const double minSize = c.attrDouble("minSize", kMinSize);
    // One value gives a square minimum, 44 by 44 by default.
    face()->setMinimumSize(minSize, minSize);
    face()->setIconSize(c.attrDouble("iconSize", kIconSize));
    m_radius = kRadius;
    // Only the top-left corner's horizontal radius is kept, and it is used for every corner; a
    // radius of 12 there rounds all four corners by 12.
    if (auto r = parseBorderRadius(c, "borderRadius"))
        m_radius = r->topLeft.x;
    m_focusColor = toQColor(parseColor(&t, c, "focusColor").value_or(t.cupertino.primaryColor));
    // A visible "content" child wins over text and icon, and the label is cleared so only the
    // content shows.
    if (const ControlPtr content = visibleChildNamed(viewModel.children, "content")) {
        setLabel("", std::nullopt);
        setContent(content);
        return std::nullopt;
    }
    setContent(nullptr);
    auto icon = iconAttribute(c, "icon");
    // "selectedIcon" replaces "icon" only when selected and set; otherwise "icon" stays.
    if (selected)
        if (auto selectedIcon = iconAttribute(c, "selectedIcon"))
            icon = selectedIcon;
    const std::string text = c.attrString("text", "");
    if (!icon && text.empty())
        return Failure{"CupertinoButton has nothing to display", "Provide at minimum text or (visible) content"};
    setLabel(text, icon);
    return std::nullopt;
}

void CupertinoButtonControl::drawLook(const ButtonLook& look)
{
    const Control* c = control().get();
    ButtonItem* button = face();
    const Theme& t = theme();
    const bool disabled = isDisabled();
    QColor fill = look.background;
    // Only a visible fill is replaced when disabled, so a plain button stays transparent; the
    // default is the outline colour at 0.18.
    if (disabled && fill.alpha() != 0)
        fill = QColor::fromRgba(parseColor(&t, *c, "disabledBgcolor")
                                    .value_or(roleColor(ColorRole::outline).withOpacity(kDisabledFillOpacity))
                                    .argb);
    QColor icon = look.icon;
    // A disabled button keeps the look's icon colour. When selected and no "selectedIconColor" is
    // set, it falls back to the look's colour, not to "iconColor".
    if (!disabled) {
        const auto own = c->attrBool("selected", false) ? parseColor(&t, *c, "selectedIconColor")
                                                        : parseColor(&t, *c, "iconColor");
        if (own)
            icon = QColor::fromRgba(own->argb);
    }
    button->setLabelColor(look.foreground);
    button->setIconColor(icon);
    button->setFont(themeObject()->cupertinoText()->font());
    button->setPadding(look.padding.left, look.padding.top, look.padding.right, look.padding.bottom);
    // The container: the fill in a rounded rectangle and the focus ring, nothing else.
    ButtonSurfaceItem* surface = button->surface();
    surface->setFill(fill);
    surface->setRadius(m_radius);
    surface->setFocusRing(button->hasVisualFocus(), m_focusColor);
    // Pressed, the whole button dims at once; let go, it fades back.
    const bool pressed = button->isDown();
    // Repeated draws while held or released change nothing, so the fade is not restarted midway.
    if (pressed == m_shownPressed)
        return;
    m_shownPressed = pressed;
    // A press during the way back cancels the fade and jumps straight to the pressed opacity.
    m_fade.stop();
    if (pressed) {
        button->setOpacity(m_pressedOpacity);
        return;
    }
    // Connected once; connecting on every release would add another handler each time.
    if (!m_fadeWired) {
        m_fadeWired = true;
        QObject::connect(&m_fade, &QVariantAnimation::valueChanged, button,
                         [button](const QVariant& v) { button->setOpacity(v.toDouble()); });
    }
    // It starts from wherever the opacity is now, e.g. 0.4 rising to 1.0 over 120 ms.
    m_fade.setStartValue(button->opacity());
    m_fade.setEndValue(1.0);
    m_fade.setDuration(kFadeBackMs);
    m_fade.start();
}

} // namespace kelvane::ui
