#pragma once
// "reorderabledraggable": its content is a drag handle for item "index" of the enclosing
// "reorderablelistview": a press on it and a move carry that item to a new place, as the list's
// own handles do.

#include "ui/element/control_element.h"
#include "ui/layout/box_layout.h"

namespace kelvane::ui {

class ReorderableDraggableControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

    static constexpr char kInvalidIndex[] = "ReorderableDraggable.index is invalid";
    static constexpr char kMissingContent[] = "ReorderableDraggable.content must be set and visible";

    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }

protected:
    // The content's own size counts for this box.
    void childHintsChanged() override;
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_errorBox = nullptr;
};

} // namespace kelvane::ui
