#pragma once
// "iconbutton": a round Material 3 button made of one icon (or a content child), optionally a
// toggle showing its selected icon; it sends "click", "longPress", "hover", "focus" and "blur".

#include "ui/controls/buttons/material_button_control.h"

namespace kelvane::ui {

class IconButtonControl : public MaterialButtonControl {
public:
    using MaterialButtonControl::MaterialButtonControl;

protected:
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
    [[nodiscard]] Events events() const override { return {"longPress", true, true, true}; }
    [[nodiscard]] std::optional<ButtonStyle> attributeStyle(const ControlViewModel& viewModel) const override;
};

} // namespace kelvane::ui
