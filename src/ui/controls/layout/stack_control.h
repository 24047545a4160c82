#pragma once
// "stack": children on top of each other, the first at the bottom; children with a position
// ("left", "top", "right", "bottom") are placed from the stack's edges.

#include "ui/element/control_element.h"

namespace kelvane::ui {

class StackLayoutItem;

class StackControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    void childHintsChanged() override;

private:
    StackLayoutItem* m_layout = nullptr;
};

} // namespace kelvane::ui
