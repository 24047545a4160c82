#pragma once
// "radiogroup": nothing of its own; it shows its "content" child and holds the value of the radio
// buttons below it ("value", the chosen radio's value). Radio buttons find it through the tree
// (the nearest "radiogroup" ancestor). Without a visible content child it shows the error box
// "RadioGroup.content must be provided and visible".

#include "ui/element/control_element.h"

namespace kelvane::ui {

class BoxLayoutItem;

class RadioGroupControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_errorBox = nullptr;
    bool m_showingError = false;
};

} // namespace kelvane::ui
