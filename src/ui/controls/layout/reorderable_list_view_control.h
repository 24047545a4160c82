#pragma once
// "reorderablelistview": a list whose items the user drags to new places, with an optional
// "header" and "footer" child that stay put. A drop reorders the control's own children at once
// and tells the Python side ("reorder_start", "reorder_end", "reorder"); the next change of the
// children in the store replaces that order.

#include "ui/controls/layout/lazy_items_control.h"

namespace kelvane::ui {

class ReorderLayoutItem;

class ReorderableListViewControl final : public LazyItemsControl {
public:
    using LazyItemsControl::LazyItemsControl;

    // Where an item dropped at `slot` (counted before it is taken out) lands once it is.
    [[nodiscard]] static std::size_t adjustedDropIndex(std::size_t from, std::size_t slot)
    {
        return from < slot ? slot - 1 : slot;
    }

protected:
    void apply(const ControlViewModel& viewModel) override;
    LazyListLayoutItem* createLayout(QQuickItem* parentItem) override;
    void configure(const Control& c, LazyListLayoutItem& layout, bool onDemand) override;
    [[nodiscard]] std::vector<ControlPtr> itemRecords(const ControlViewModel& viewModel) const override;
    [[nodiscard]] bool itemsAreShownChildren() const override { return false; }

private:
    void dropped(std::size_t from, std::size_t slot);

    ReorderLayoutItem* m_reorder = nullptr;
    std::vector<ControlPtr> m_storeChildren; // the children as the store last gave them
    bool m_hasHeader = false;
};

} // namespace kelvane::ui
