#pragma once
// What lists and grids share: a scrolling LazyListLayoutItem over the visible children, of which
// only those near the viewport have elements. Elements are created as their items scroll into
// the window and dropped when they leave it, through the usual reconciliation by id, so an item
// that stays in the window keeps its element and state.

#include "controls/layout/scrollable.h"
#include "element/control_element.h"
#include "layout/lazy_list_layout.h"

namespace kelvane::ui {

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
    // The kind's own attributes (spacing, extents, columns).
    virtual void configure(const Control& c, LazyListLayoutItem& layout) = 0;

private:
    LazyListLayoutItem* m_layout = nullptr;
    Scrollable m_scrollable;
    std::vector<ControlPtr> m_records; // the visible children, in order
};

} // namespace kelvane::ui
