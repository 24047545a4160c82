/*
 * Outlined button kind: a transparent container with a primary label, a 1 px outline in the
 * outline role drawn inside the edge, and label-or-content display from the shared helper.
 */
#include "ui/controls/buttons/outlined_button_control.h"

#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
constexpr EdgeInsets kPadding{24, 0, 24, 0};
constexpr EdgeInsets kPaddingWithIcon{16, 0, 24, 0};
constexpr double kOutlineWidth = 1; // outlined-button outline-width
} // namespace

ButtonKindLook OutlinedButtonControl::kindLook(const ControlViewModel& viewModel) const
{
    ButtonKindLook k;
    k.foreground = roleColor(ColorRole::primary);
    k.background = Color::fromArgb(0);
    // An "icon" attribute narrows the left padding from 24 to 16.
    k.padding = viewModel.control->attr("icon") ? kPaddingWithIcon : kPadding;
    k.side = BorderSide{roleColor(ColorRole::outline), kOutlineWidth, BorderSide::kStrokeAlignInside};
    // Outside Material 3 the shape is fixed to 4 px corners. Under Material 3 it is left unset.
    if (!theme().useMaterial3)
        k.shape = OutlinedBorderShape{OutlinedBorderShape::Kind::roundedRectangle, BorderRadius::circular(4)};
    return k;
}

std::optional<MaterialButtonControl::Failure> OutlinedButtonControl::showFace(const ControlViewModel& viewModel)
{
    return showLabelOrContent(viewModel, true);
}

} // namespace kelvane::ui
