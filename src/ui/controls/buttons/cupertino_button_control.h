#pragma once
// "cupertinobutton": the iOS-style button, plain or filled, that fades while pressed. It is also
// what the raised, text, outlined and icon buttons become when adaptive on iOS and macOS
// (ui/element/adaptive_kind.h). It is drawn by the same C++ item as the Material buttons: a
// label (and icon) in the tint colour, or white on a filled rounded rectangle, no state layer or
// ripple; while pressed the whole button shows at "opacityOnClick", and fades back when let go.

#include "ui/controls/buttons/material_button_control.h"

#include <QVariantAnimation>

namespace kelvane::ui {

class CupertinoButtonControl final : public MaterialButtonControl {
public:
    using MaterialButtonControl::MaterialButtonControl;

    static constexpr int kFadeBackMs = 120; // the pressed fade's way back

protected:
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
    [[nodiscard]] Events events() const override { return {"longPress", true, false, true}; }
    void drawLook(const ButtonLook& look) override;

private:
    QVariantAnimation m_fade; // the opacity back to 1 after a press
    bool m_fadeWired = false;
    bool m_shownPressed = false;
    double m_pressedOpacity = 0.4;
    double m_radius = 8;
    QColor m_focusColor;
};

} // namespace kelvane::ui
