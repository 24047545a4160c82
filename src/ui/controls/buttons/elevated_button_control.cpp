/*
 * Gives the elevated, filled and filled-tonal buttons their Material colours, elevation and
 * padding, chosen by the control's type name. It also applies an "iconColor" to every state and
 * builds the face. The face is built by showLabelOrContent, which subclasses can call with
 * iconWithoutText set to accept an icon with no text. Whether "icon" is set decides between
 * showing the content child or the text, and showing the icon with the text.
 */
#include "ui/controls/buttons/elevated_button_control.h"

#include "core/decode/attribute.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "ui/element/named_children.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
// The common buttons' padding (Material 3): 24 at the sides, 16 before a leading icon.
constexpr EdgeInsets kPadding{24, 0, 24, 0};
constexpr EdgeInsets kPaddingWithIcon{16, 0, 24, 0};
} // namespace

ButtonKindLook ElevatedButtonControl::kindLook(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    ButtonKindLook k;
    // The padding follows the presence of "icon" alone, giving 16 at the left instead of 24.
    k.padding = c.attr("icon") ? kPaddingWithIcon : kPadding;
    // Any type name other than the two filled ones gets the elevated look: resting elevation 1,
    // rising to 3 on hover. The filled ones set only a hover elevation of 1.
    if (c.type == "filledbutton") {
        k.foreground = roleColor(ColorRole::onPrimary);
        k.background = roleColor(ColorRole::primary);
        k.hoverElevation = 1;
    } else if (c.type == "filledtonalbutton") {
        k.foreground = roleColor(ColorRole::onSecondaryContainer);
        k.background = roleColor(ColorRole::secondaryContainer);
        k.hoverElevation = 1;
    } else {
        k.foreground = roleColor(ColorRole::primary);
        k.background = roleColor(ColorRole::surfaceContainerLow);
        k.elevation = 1;
        k.hoverElevation = 3;
    }
    // The older design's rounded rectangle of radius 4.
    if (!theme().useMaterial3)
        k.shape = OutlinedBorderShape{OutlinedBorderShape::Kind::roundedRectangle, BorderRadius::circular(4)};
    return k;
}

std::optional<ButtonStyle> ElevatedButtonControl::attributeStyle(const ControlViewModel& viewModel) const
{
    const auto color = parseColor(&theme(), *viewModel.control, "iconColor");
    if (!color)
        return std::nullopt;
    ButtonStyle s;
    // The one colour is used for every state.
    s.iconColor = StateColor::all(*color);
    return s;
}

std::optional<MaterialButtonControl::Failure> ElevatedButtonControl::showFace(const ControlViewModel& viewModel)
{
    // The plain face treats an icon without text as an error.
    return showLabelOrContent(viewModel, false);
}

std::optional<MaterialButtonControl::Failure> ElevatedButtonControl::showLabelOrContent(const ControlViewModel& viewModel,
                                                                                        bool iconWithoutText)
{
    const Control& c = *viewModel.control;
    const std::string text = c.attrString("text", "");
    const auto icon = iconAttribute(c, "icon");
    // Content is clipped only when "clipBehavior" names something other than none; a missing value
    // gives none.
    setContentClip(parseClip(attributeText(c, "clipBehavior"), Clip::none) != Clip::none);
    // Without an icon, a "content" child wins and the label text is emptied; with no such child,
    // the text is shown.
    if (!icon) {
        const ControlPtr content = visibleChildNamed(viewModel.children, "content");
        setContent(content);
        setLabel(content ? std::string() : text, std::nullopt);
        return std::nullopt;
    }
    if (text.empty() && !iconWithoutText)
        return Failure{"Error displaying ElevatedButton", "\"icon\" must be specified together with \"text\"."};
    // The icon path drops any content child shown before.
    setContent(nullptr);
    setLabel(text, icon);
    return std::nullopt;
}

} // namespace kelvane::ui
