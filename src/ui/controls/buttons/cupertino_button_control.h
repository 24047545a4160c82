#pragma once
// "cupertinobutton": the iOS-style button, plain or filled, that fades while pressed. It is also
// what the raised, text, outlined and icon buttons become when adaptive on iOS and macOS
// (ui/element/adaptive_kind.h).

#include "ui/controls/buttons/material_button_control.h"

namespace kelvane::ui {

class CupertinoButtonControl final : public MaterialButtonControl {
public:
    using MaterialButtonControl::MaterialButtonControl;

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("CupertinoButton"); }
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
    [[nodiscard]] Events events() const override { return {"longPress", true, false, true}; }
    void drawLook(const ButtonLook& look) override;
};

} // namespace kelvane::ui
