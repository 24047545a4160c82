#pragma once
// "textbutton": a flat Material 3 button, its label (or icon and label, or content) in the
// primary colour; an icon with an empty text is allowed.

#include "ui/controls/buttons/elevated_button_control.h"

namespace kelvane::ui {

class TextButtonControl final : public ElevatedButtonControl {
public:
    using ElevatedButtonControl::ElevatedButtonControl;

protected:
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
};

} // namespace kelvane::ui
