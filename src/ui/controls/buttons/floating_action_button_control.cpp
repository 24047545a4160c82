/*
 * The floating action button kind fills in the base's hooks. kindLook picks colours, resting
 * elevations, padding and corner shape, with theme roles as fallbacks. attributeStyle turns the
 * per-state attributes into a style that the base merges under "style". showFace sets the minimum
 * square and then the content child, or the text and icon. isExtended and isSmall choose among
 * three layouts, and kindLook and showFace both use them, so size, padding and radius always
 * agree.
 */
#include "ui/controls/buttons/floating_action_button_control.h"

#include "core/decode/attribute.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "ui/element/named_children.h"
#include "ui/element/skin_property.h"
#include "ui/items/button_item.h"

namespace kelvane::ui {
namespace {
// fab-primary: 56 × 56, corner-large (16), elevation level 3, level 4 under the pointer;
// fab-primary-small: 40 × 40, corner-medium (12); extended-fab-primary: 56 high, 16 | 20 padding.
constexpr double kSize = 56;
constexpr double kSmallSize = 40;
constexpr double kRadius = 16;
constexpr double kSmallRadius = 12;
constexpr double kElevation = 6;
constexpr double kHoverElevation = 8;
constexpr double kIconSize = 24;
constexpr EdgeInsets kExtendedPadding{16, 0, 20, 0};
constexpr EdgeInsets kPadding{16, 16, 16, 16};
constexpr EdgeInsets kSmallPadding{8, 8, 8, 8};

// A button is extended only when it has an "icon" attribute and a non-empty "text". An icon alone
// or a text alone keeps the square form.
bool isExtended(const Control& c) { return c.attr("icon") && !c.attrString("text", "").empty(); }
// "mini" is ignored on an extended button. An extended button with "mini" still gets the 56 size
// and the extended padding.
bool isSmall(const Control& c) { return c.attrBool("mini", false) && !isExtended(c); }
} // namespace

ButtonKindLook FloatingActionButtonControl::kindLook(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    ButtonKindLook k;
    k.foreground = parseColor(&t, c, "foregroundColor").value_or(roleColor(ColorRole::onPrimaryContainer));
    k.background = parseColor(&t, c, "bgColor").value_or(roleColor(ColorRole::primaryContainer));
    k.elevation = kElevation;
    k.hoverElevation = kHoverElevation;
    const bool small = isSmall(c);
    // For example, "mini" with only an icon gives 8 on every side. An icon with a text gives 16 on
    // the left, 20 on the right and 0 above and below.
    k.padding = isExtended(c) ? kExtendedPadding : (small ? kSmallPadding : kPadding);
    // A "shape" attribute replaces the rounded rectangle outright. Otherwise the corner radius is
    // 12 when small and 16 in every other case.
    k.shape = parseOutlinedBorder(c, "shape").value_or(
        OutlinedBorderShape{OutlinedBorderShape::Kind::roundedRectangle, BorderRadius::circular(small ? kSmallRadius : kRadius)});
    return k;
}

std::optional<ButtonStyle> FloatingActionButtonControl::attributeStyle(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    ButtonStyle s;
    s.overlayColor = perState<Color>({{ControlState::pressed, parseColor(&t, c, "splashColor")},
                                      {ControlState::focused, parseColor(&t, c, "focusColor")},
                                      {ControlState::hovered, parseColor(&t, c, "hoverColor")}});
    s.elevation = perState<double>({{ControlState::disabled, c.attrDouble("disabledElevation")},
                                    {ControlState::pressed, c.attrDouble("highlightElevation")},
                                    {ControlState::hovered, c.attrDouble("hoverElevation")},
                                    {ControlState::focused, c.attrDouble("focusElevation")}},
                                   c.attrDouble("elevation"));
    if (const auto cursor = parseMouseCursor(attributeText(c, "mouseCursor")))
        s.mouseCursor = StateCursor::all(cursor);
    // With no overlay, elevation or cursor attribute, the base resolves the look from the kind
    // look and "style" alone.
    if (!s.overlayColor && !s.elevation && !s.mouseCursor)
        return std::nullopt;
    // Per-state elevations given without "elevation" get the kind's resting 6 as their fallback.
    if (s.elevation && !s.elevation->fallback)
        s.elevation->fallback = kElevation;
    return s;
}

std::optional<MaterialButtonControl::Failure> FloatingActionButtonControl::showFace(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    // An extended button is never small, so its minimum height stays 56.
    const double size = isSmall(c) ? kSmallSize : kSize;
    face()->setMinimumSize(size, size);
    face()->setIconSize(kIconSize);
    setContentClip(parseClip(attributeText(c, "clipBehavior"), Clip::none) != Clip::none);
    // "enableFeedback" (the platform's haptic click) has nothing to drive on a desktop. The control
    // id stands as the button's hero tag: pages here change without shared-element flights, so
    // the tag has nothing to pair with.
    [[maybe_unused]] const bool feedback = c.attrBool("enableFeedback", true);
    // A visible content child wins over text and icon. The label is cleared so that nothing is
    // drawn beside the child.
    if (const ControlPtr content = visibleChildNamed(viewModel.children, "content")) {
        setLabel("", std::nullopt);
        setContent(content);
        return std::nullopt;
    }
    // Drops a content child left over from an earlier apply.
    setContent(nullptr);
    const auto icon = iconAttribute(c, "icon");
    const std::string text = c.attrString("text", "");
    // The base shows this failure in the error box in place of the button.
    if (!icon && text.empty())
        return Failure{"FloatingActionButton has nothing to display. Provide at minimum one of these: text, icon, content",
                       ""};
    setLabel(text, icon);
    return std::nullopt;
}

} // namespace kelvane::ui
