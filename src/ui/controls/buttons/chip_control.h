#pragma once
// "chip": a compact Material 3 chip with a label control, an optional leading control and a
// delete icon; it sends "click" (with "onclick"), "select" after writing back "selected" (with
// "onSelect"), "delete" (with "onDelete"), "focus" and "blur".

#include "ui/controls/buttons/material_button_control.h"

namespace kelvane::ui {

class ChipControl final : public MaterialButtonControl {
public:
    using MaterialButtonControl::MaterialButtonControl;

    [[nodiscard]] bool selected() const { return m_selected; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    [[nodiscard]] QString skinName() const override { return QStringLiteral("Chip"); }
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
    [[nodiscard]] Events events() const override { return {nullptr, false, false, true, false}; }
    [[nodiscard]] std::optional<ButtonStyle> attributeStyle(const ControlViewModel& viewModel) const override;
    void pressed() override;
    void drawLook(const ButtonLook& look) override;

private:
    bool m_selected = false;
};

} // namespace kelvane::ui
