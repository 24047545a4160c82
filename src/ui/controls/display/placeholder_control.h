#pragma once
// "placeholder": a box with a cross through it, or its first visible child drawn over the cross.

#include "ui/element/control_element.h"

namespace kelvane::ui {

class BoxLayoutItem;

class PlaceholderControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }

private:
    BoxLayoutItem* m_box = nullptr;  // holds the child at the placeholder's size
    QQuickItem* m_cross = nullptr;
};

} // namespace kelvane::ui
