#include "ui/controls/buttons/text_button_control.h"

#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
// The text button's padding (Material 3): 12 at the sides, 16 after the label with an icon.
constexpr EdgeInsets kPadding{12, 0, 12, 0};
constexpr EdgeInsets kPaddingWithIcon{12, 0, 16, 0};
} // namespace

ButtonKindLook TextButtonControl::kindLook(const ControlViewModel& viewModel) const
{
    ButtonKindLook k;
    k.foreground = roleColor(ColorRole::primary);
    k.background = Color::fromArgb(0);
    k.padding = viewModel.control->attr("icon") ? kPaddingWithIcon : kPadding;
    if (!theme().useMaterial3)
        k.shape = OutlinedBorderShape{OutlinedBorderShape::Kind::roundedRectangle, BorderRadius::circular(4)};
    return k;
}

std::optional<MaterialButtonControl::Failure> TextButtonControl::showFace(const ControlViewModel& viewModel)
{
    return showLabelOrContent(viewModel, true);
}

} // namespace kelvane::ui
