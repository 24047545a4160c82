#include "controls/layout/lazy_items_control.h"

#include "decode/geometry.h"

#include <limits>

namespace kelvane::ui {

QQuickItem* LazyItemsControl::createItems(QQuickItem* parentItem)
{
    m_layout = new LazyListLayoutItem(parentItem);
    m_layout->setRealise([this](std::size_t first, std::size_t end) {
        std::vector<ControlPtr> window(m_records.begin() + std::ptrdiff_t(first), m_records.begin() + std::ptrdiff_t(end));
        std::vector<QQuickItem*> items;
        items.reserve(window.size());
        for (const auto& child : reconcileChildren(window, m_layout))
            items.push_back(child->item());
        return items;
    });
    return m_layout;
}

void LazyItemsControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    m_records.clear();
    for (const auto& child : viewModel.children)
        if (child->isVisible())
            m_records.push_back(child);

    const EdgeInsets padding = parseEdgeInsets(c, "padding").value_or(EdgeInsets{});
    m_layout->setPadding(padding.left, padding.top, padding.right, padding.bottom);
    m_layout->setHorizontal(c.attrBool("horizontal", false));
    // Built on demand unless told otherwise; then every item is kept.
    const bool onDemand = c.attrBool("buildControlsOnDemand", true);
    m_layout->setCacheExtent(onDemand ? c.attrDouble("cacheExtent") : std::numeric_limits<double>::infinity());
    configure(c, *m_layout);
    m_layout->setCount(m_records.size());
    m_layout->invalidate();
    // A list is its own scroller: it scrolls whatever its "scroll" mode says.
    m_scrollable.apply(c, *m_layout, true);
}

} // namespace kelvane::ui
