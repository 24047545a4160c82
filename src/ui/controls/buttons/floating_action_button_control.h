#pragma once
// "floatingactionbutton": a Material 3 floating action button — an icon or a text in a square
// of rounded corners (small with "mini"), or an extended one with an icon and a label. Its place
// on the page is the scaffold's (ui/page/fab_location.h).

#include "ui/controls/buttons/material_button_control.h"

namespace kelvane::ui {

class FloatingActionButtonControl final : public MaterialButtonControl {
public:
    using MaterialButtonControl::MaterialButtonControl;

protected:
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
    [[nodiscard]] Events events() const override { return {"long_press", false, false, false}; }
    [[nodiscard]] std::optional<ButtonStyle> attributeStyle(const ControlViewModel& viewModel) const override;
};

} // namespace kelvane::ui
