#pragma once
// "container": a box with a fill, corners, padding and an aligned child; clickable.

#include "element/control_element.h"

namespace kelvane::ui {

class BoxLayoutItem;

class ContainerControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

private:
    QQuickItem* m_surface = nullptr;
    BoxLayoutItem* m_box = nullptr;
};

// The first visible child record named `name` ("content"), or the first visible child if none is named.
[[nodiscard]] ControlPtr firstVisibleChild(const std::vector<ControlPtr>& children);

} // namespace kelvane::ui
