#pragma once
// "progressring": a circular progress indicator; without "value" it runs indeterminately.

#include "ui/element/control_element.h"

namespace kelvane::ui {

class BoxLayoutItem;

class ProgressRingControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    BoxLayoutItem* m_box = nullptr; // the padding around the ring
    QQuickItem* m_ring = nullptr;
};

} // namespace kelvane::ui
