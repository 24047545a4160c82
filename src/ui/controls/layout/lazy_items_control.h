#pragma once
// What lists and grids share: a scrolling LazyListLayoutItem over the visible children, of which
// only those near the viewport have elements. Elements are created as their items scroll into
// the window and dropped when they leave it, through the usual reconciliation by id, so an item
// that stays in the window keeps its element and state. The layout survives rebuilds, and with
// it the scroll position.

#include "ui/controls/layout/scrollable.h"
#include "ui/controls/layout/shown_children.h"
#include "ui/element/control_element.h"
#include "ui/layout/lazy_list_layout.h"

namespace kelvane::ui {

// Where each of `after`'s records was in `before`, by id (-1: new); nullopt when they are the
// same ids in the same order. O(n).
[[nodiscard]] std::optional<std::vector<std::ptrdiff_t>> remapByIds(const std::vector<ControlPtr>& before,
                                                                   const std::vector<ControlPtr>& after);

class LazyItemsControl : public ControlElement {
public:
    LazyItemsControl(ElementContext& context, std::string id, ControlElement* parent)
        : ControlElement(context, id, parent), m_scrollable(context, id)
    {
    }

    [[nodiscard]] LazyListLayoutItem* layout() const { return m_layout; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    // The layout item (a kind may bring its own, with input of its own).
    [[nodiscard]] virtual LazyListLayoutItem* createLayout(QQuickItem* parentItem);
    // The kind's own attributes (spacing, extents, columns). `onDemand`: "buildControlsOnDemand".
    virtual void configure(const Control& c, LazyListLayoutItem& layout, bool onDemand) = 0;
    // The records shown as items, in order (default: every visible child).
    [[nodiscard]] virtual std::vector<ControlPtr> itemRecords(const ControlViewModel& viewModel) const;
    // Whether the items are the visible children in their order (itemRecords not overridden), so
    // that a replaced child record takes the same slot among them.
    [[nodiscard]] virtual bool itemsAreShownChildren() const { return true; }

    [[nodiscard]] const std::vector<ControlPtr>& records() const { return m_records; }
    // Replaces the shown records (a local reorder); lengths measured so far move with their items.
    void setRecords(std::vector<ControlPtr> records);

private:
    LazyListLayoutItem* m_layout = nullptr;
    Scrollable m_scrollable;
    std::vector<ControlPtr> m_records; // the items, in order
    ShownChildren m_shown;             // the visible children as last applied
    ControlPtr m_appliedRecord;        // its own record as last applied
};

} // namespace kelvane::ui
