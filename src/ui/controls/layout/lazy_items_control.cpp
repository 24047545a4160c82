#include "ui/controls/layout/lazy_items_control.h"

#include "core/decode/geometry.h"
#include "core/util/text.h"
#include "ui/interaction/accessible_node.h"

#include <limits>
#include <unordered_map>
#include <utility>

namespace kelvane::ui {

LazyListLayoutItem* LazyItemsControl::createLayout(QQuickItem* parentItem)
{
    return new LazyListLayoutItem(parentItem);
}

QQuickItem* LazyItemsControl::createItems(QQuickItem* parentItem)
{
    m_layout = createLayout(parentItem);
    setAccessible(m_layout, QAccessible::List, {}, {}, {}); // its items are read as a list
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

std::vector<ControlPtr> LazyItemsControl::itemRecords(const ControlViewModel& viewModel) const
{
    std::vector<ControlPtr> records;
    records.reserve(viewModel.children.size());
    for (const auto& child : viewModel.children)
        if (child->isVisible())
            records.push_back(child);
    return records;
}

std::optional<std::vector<std::ptrdiff_t>> remapByIds(const std::vector<ControlPtr>& before,
                                                     const std::vector<ControlPtr>& after)
{
    bool sameOrder = after.size() == before.size();
    for (std::size_t i = 0; sameOrder && i < after.size(); ++i)
        sameOrder = after[i] == before[i] || after[i]->id == before[i]->id;
    if (sameOrder)
        return std::nullopt;
    std::unordered_map<std::string_view, std::ptrdiff_t> oldIndex;
    oldIndex.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        oldIndex.emplace(before[i]->id, std::ptrdiff_t(i));
    std::vector<std::ptrdiff_t> remap(after.size(), -1);
    for (std::size_t i = 0; i < after.size(); ++i)
        if (auto it = oldIndex.find(after[i]->id); it != oldIndex.end())
            remap[i] = it->second;
    return remap;
}

void LazyItemsControl::setRecords(std::vector<ControlPtr> records)
{
    // The same ids in the same order (an attribute of a child changed) keep every length; other
    // changes carry the lengths over by id.
    if (auto remap = remapByIds(m_records, records)) {
        m_records = std::move(records);
        m_layout->remapExtents(*remap);
    } else {
        m_records = std::move(records);
        m_layout->setCount(m_records.size());
    }
    m_layout->invalidate();
}

void LazyItemsControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const EdgeInsets padding = parseEdgeInsets(c, "padding").value_or(EdgeInsets{});
    m_layout->setPadding(padding.left, padding.top, padding.right, padding.bottom);
    m_layout->setHorizontal(c.attrBool("horizontal", false));
    m_layout->setReverse(c.attrBool("reverse", false));
    // Built on demand unless told otherwise; then every item is kept.
    const bool onDemand = c.attrBool("buildControlsOnDemand", true);
    m_layout->setCacheExtent(onDemand ? c.attrDouble("cacheExtent") : std::numeric_limits<double>::infinity());
    // Hard-edge clipping to the viewport unless told "none".
    m_layout->setClip(text::toLower(c.attrString("clipBehavior", "hardedge")) != "none");
    configure(c, *m_layout, onDemand);
    // One child's attributes changed (the list itself did not): its record takes its slot, and
    // the other children's attributes are not read again.
    const auto replaced = m_shown.update(viewModel.children);
    const bool ownChanged = std::exchange(m_appliedRecord, viewModel.control) != viewModel.control;
    if (replaced && !ownChanged && itemsAreShownChildren() && m_records.size() == m_shown.records().size()) {
        for (std::size_t k : *replaced)
            m_records[k] = m_shown.records()[k];
        if (!replaced->empty())
            m_layout->invalidate();
    } else {
        setRecords(itemRecords(viewModel));
    }
    // A list is its own scroller: it scrolls whatever its "scroll" mode says.
    m_scrollable.apply(c, theme(), *m_layout, true);
}

} // namespace kelvane::ui
