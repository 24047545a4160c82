#pragma once
// "outlinedbutton": a Material 3 button with an outline and no fill.

#include "ui/controls/buttons/elevated_button_control.h"

namespace kelvane::ui {

class OutlinedButtonControl final : public ElevatedButtonControl {
public:
    using ElevatedButtonControl::ElevatedButtonControl;

protected:
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
};

} // namespace kelvane::ui
