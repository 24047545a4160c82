#pragma once
// "elevatedbutton", "filledbutton", "filledtonalbutton": a Material 3 button with a label that
// sends "click" (and "long_press" when asked).

#include "ui/element/control_element.h"

namespace kelvane::ui {

class ElevatedButtonControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
};

} // namespace kelvane::ui
