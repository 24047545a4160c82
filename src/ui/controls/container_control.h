#pragma once
// "container": a decorated box (fill, border, corners or circle, margin, padding) around one
// aligned content child; optionally clickable, with pointer-down, long-press and hover events.

#include "element/control_element.h"

namespace kelvane::ui {

class PointerBoxItem;

class ContainerControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

private:
    void applyDecoration(const Control& c);
    void applyPointer(const Control& c);
    void layoutSurface();
    void click();

    QQuickItem* m_surface = nullptr;
    PointerBoxItem* m_box = nullptr;
    double m_marginLeft = 0, m_marginTop = 0, m_marginRight = 0, m_marginBottom = 0;
    bool m_circle = false;
};

// The first visible child record named `name` ("content"), or the first visible child if none is named.
[[nodiscard]] ControlPtr firstVisibleChild(const std::vector<ControlPtr>& children);

} // namespace kelvane::ui
