#pragma once
// "hapticfeedback": the Python side's "heavy_impact", "light_impact", "medium_impact" and
// "vibrate". Desktops have no haptic engine: a method is accepted and noted in the debug log.

#include "ui/element/control_element.h"

namespace kelvane::ui {

class HapticFeedbackControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~HapticFeedbackControl() override;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }
};

} // namespace kelvane::ui
