#pragma once
// "text": a run of text in the theme's styles.

#include "element/control_element.h"

namespace kelvane::ui {

class TextControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
};

} // namespace kelvane::ui
