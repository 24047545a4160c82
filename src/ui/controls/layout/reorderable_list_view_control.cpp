/*
 * Drag-to-reorder list on the lazy layout. createLayout supplies a ReorderLayoutItem whose
 * callbacks report a drag's start and, on a drop, move the record in this control's own list
 * through setRecords. itemRecords puts the header first and the footer last, and keeps a local
 * order while the store's children stay unchanged. apply runs the base apply, then bounds the
 * draggable range so header and footer stay put. Indices sent to Python leave out the header's
 * slot.
 */
#include "ui/controls/layout/reorderable_list_view_control.h"

#include "ui/items/qt_values.h"
#include "ui/layout/reorder_layout.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {

LazyListLayoutItem* ReorderableListViewControl::createLayout(QQuickItem* parentItem)
{
    m_reorder = new ReorderLayoutItem(parentItem);
    m_reorder->setOnDrag(
        [this](std::size_t index) {
            // Indices here are layout slots; the header's slot is taken off so Python counts from
            // the first draggable item.
            sendEvent("reorder_start", nlohmann::json{{"old", index - (m_hasHeader ? 1 : 0)}}.dump());
        },
        [this](std::size_t from, std::size_t slot) { dropped(from, slot); });
    return m_reorder;
}

std::vector<ControlPtr> ReorderableListViewControl::itemRecords(const ControlViewModel& viewModel) const
{
    // A local reorder stands until the store's children change.
    if (viewModel.children == m_storeChildren && !records().empty())
        return records();
    ControlPtr header, footer;
    std::vector<ControlPtr> items;
    for (const auto& child : viewModel.children) {
        if (!child->isVisible())
            continue;
        // Only the first visible "header" and "footer" are used; any later child with either name
        // is dropped and not shown as an item.
        if (!header && child->name == "header")
            header = child;
        else if (!footer && child->name == "footer")
            footer = child;
        else if (child->name != "header" && child->name != "footer")
            items.push_back(child);
    }
    if (header)
        items.insert(items.begin(), header);
    if (footer)
        items.push_back(footer);
    return items;
}

void ReorderableListViewControl::apply(const ControlViewModel& viewModel)
{
    LazyItemsControl::apply(viewModel);
    // Stored after the base apply, so the itemRecords call inside it compares against the previous
    // store list.
    m_storeChildren = viewModel.children;
    const auto& shown = records();
    m_hasHeader = !shown.empty() && shown.front()->name == "header";
    // A single record that is the header is not also counted as the footer. With a header, three
    // items and a footer (size 5), the draggable slots run from 1 up to 4.
    const bool hasFooter = !shown.empty() && shown.back()->name == "footer" && (shown.size() > 1 || !m_hasHeader);
    m_reorder->setReorderable(m_hasHeader ? 1 : 0, shown.size() - (hasFooter ? 1 : 0));
    m_reorder->setAutoScrollVelocityScalar(viewModel.control->attrDouble("autoScrollerVelocityScalar")
                                               .value_or(ReorderLayoutItem::kDefaultAutoScrollVelocityScalar));
    const Theme& t = theme();
    m_reorder->setShowHandles(viewModel.control->attrBool("showDefaultDragHandles", true),
                              toQColor(t.color(ColorRole::onSurfaceVariant).value_or(Color::fromArgb(0xFF49454Fu))));
}

void ReorderableListViewControl::configure(const Control& c, LazyListLayoutItem& layout, bool)
{
    layout.setSpacing(0);
    layout.setItemExtent(c.attrDouble("itemExtent"));
    layout.setPrototype(c.attrBool("firstItemPrototype", false));
}

void ReorderableListViewControl::dropped(std::size_t from, std::size_t slot)
{
    const std::size_t offset = m_hasHeader ? 1 : 0;
    sendEvent("reorder_end", nlohmann::json{{"new", slot - offset}}.dump());
    // Dragging from slot 1 to slot 4 lands at index 3, since taking the item out shifts the later
    // slots down one. A drop on its own place stops here, after "reorder_end" has gone out.
    const std::size_t to = adjustedDropIndex(from, slot);
    if (to == from)
        return;
    // The child moves in this control's own list at once; then the Python side hears of it.
    std::vector<ControlPtr> moved = records();
    ControlPtr item = moved[from];
    moved.erase(moved.begin() + std::ptrdiff_t(from));
    moved.insert(moved.begin() + std::ptrdiff_t(to), item);
    setRecords(std::move(moved));
    sendEvent("reorder", nlohmann::json{{"old", from - offset}, {"new", to - offset}}.dump());
}

} // namespace kelvane::ui
