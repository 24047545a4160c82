#pragma once
// "progressbar": a linear progress indicator; without "value" it runs indeterminately.

#include "ui/element/control_element.h"

namespace kelvane::ui {

class ProgressBarControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
};

} // namespace kelvane::ui
