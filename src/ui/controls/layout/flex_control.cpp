#include "ui/controls/layout/flex_control.h"

#include "core/util/text.h"
#include "ui/controls/layout/lazy_items_control.h"
#include "ui/element/control_factory.h"

#include <QQuickWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace kelvane::ui {

MainAxisAlignment parseMainAxisAlignment(const Control& control, std::string_view attribute)
{
    const std::string v = text::toLower(control.attrString(attribute, ""));
    if (v == "end")
        return MainAxisAlignment::end;
    if (v == "center")
        return MainAxisAlignment::center;
    if (v == "spacebetween")
        return MainAxisAlignment::spaceBetween;
    if (v == "spacearound")
        return MainAxisAlignment::spaceAround;
    if (v == "spaceevenly")
        return MainAxisAlignment::spaceEvenly;
    return MainAxisAlignment::start;
}

CrossAxisAlignment parseCrossAxisAlignment(const Control& control, std::string_view attribute, CrossAxisAlignment absent)
{
    const std::string v = text::toLower(control.attrString(attribute, ""));
    if (v == "end")
        return CrossAxisAlignment::end;
    if (v == "center")
        return CrossAxisAlignment::center;
    if (v == "stretch")
        return CrossAxisAlignment::stretch;
    if (v == "start")
        return CrossAxisAlignment::start;
    return absent;
}

void placeChildren(FlexLayoutItem& layout, const std::vector<std::unique_ptr<ControlElement>>& children)
{
    std::vector<FlexLayoutItem::Entry> entries;
    entries.reserve(children.size());
    for (const auto& child : children)
        entries.push_back({child->item(), child->layoutHints()});
    layout.setEntries(std::move(entries));
}

bool needsElementNow(const AppState& state, const Control& record)
{
    // Kinds whose elements answer method calls.
    static constexpr std::string_view kAnswersMethods[] = {"dismissible", "interactiveviewer", "hapticfeedback",
                                                           "semanticsservice"};
    if (record.attrBool("autofocus", false) || !record.attrString("focus", "").empty())
        return true;
    if (std::find(std::begin(kAnswersMethods), std::end(kAnswersMethods), record.type) != std::end(kAnswersMethods))
        return true;
    for (const auto& id : record.childIds)
        if (const ControlPtr* child = state.find(id); child && *child && needsElementNow(state, **child))
            return true;
    return false;
}

QQuickItem* FlexControl::createItems(QQuickItem* parentItem)
{
    m_layout = new LazyFlexLayoutItem(parentItem);
    m_layout->setAxis(m_axis);
    m_layout->setFillsMainAxis(true);
    m_layout->setRealise([this](std::size_t first, std::size_t end) { placeLazy(first, end, false); });
    m_scrollable.setKeyTarget([this](const std::string& key) { return keyTarget(key); });
    return m_layout;
}

void FlexControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    m_layout->setSpacing(c.attrDouble("spacing", 10));
    m_layout->setMainAlignment(parseMainAxisAlignment(c, "alignment"));
    // A column's children start at its leading edge; a row's sit on its centre line.
    const bool column = m_axis == FlexLayoutItem::Axis::vertical;
    m_layout->setCrossAlignment(column ? parseCrossAxisAlignment(c, "horizontalAlignment")
                                       : parseCrossAxisAlignment(c, "verticalAlignment", CrossAxisAlignment::center));
    // Tight: the main axis hugs the children; otherwise it takes the room it is offered.
    m_layout->setFillsMainAxis(!c.attrBool("tight", false));
    // A width (a column's) or height (a row's) of its own is room offered across.
    m_layout->setCrossOffered((column ? c.attrDouble("width") : c.attrDouble("height")).has_value());
    // In wrap mode the alignments read as wrap alignments, which share these names.
    const bool wrap = c.attrBool("wrap", false);
    m_layout->setWrap(wrap, c.attrDouble("runSpacing", 10), parseMainAxisAlignment(c, "runAlignment"));
    // Lazy where the main axis scrolls: runs that wrap need every child's size to be placed.
    const bool lazy = parseScrollMode(c) != ScrollMode::none && !wrap;
    m_layout->setLazy(lazy);
    // Its own record changed: what its children are built as may have changed too ("adaptive").
    const bool ownChanged = std::exchange(m_appliedRecord, viewModel.control) != viewModel.control;
    if (lazy) {
        const auto replaced = m_shown.update(viewModel.children);
        if (!replaced || ownChanged || !applyReplacedChildren(*replaced)) {
            setLazyRecords(m_shown.records());
            placeLazy(0, 0, true);
        }
    } else {
        m_records.clear();
        m_built.clear();
        m_needed.clear();
        // A child whose attributes changed applies them itself; the list is placed again only
        // when it changed (or a child became another kind).
        const auto replaced = m_shown.update(viewModel.children);
        if (!replaced || ownChanged || !builtAsBefore(*replaced))
            placeChildren(*m_layout, reconcileChildren(viewModel.children, m_layout));
    }
    m_scrollable.apply(c, theme(), *m_layout);
}

bool FlexControl::applyReplacedChildren(const std::vector<std::size_t>& replaced)
{
    if (m_records.size() != m_shown.records().size())
        return false;
    // A built child of another kind now is made anew by the full path.
    for (std::size_t k : replaced)
        if (m_built[k] && m_built[k]->buildKey() != buildKeyFor(*m_shown.records()[k], this))
            return false;
    const AppState& state = context().store().state();
    for (std::size_t k : replaced) {
        m_records[k] = m_shown.records()[k];
        m_needed[k] = needsElementNow(state, *m_records[k]);
    }
    // Children that now must exist are built; an unbuilt child's own size may have changed.
    placeLazy(0, 0, false);
    for (std::size_t k : replaced)
        if (!m_built[k])
            m_layout->setEntry(k, {nullptr, unbuiltHints(*m_records[k])});
    return true;
}

bool FlexControl::builtAsBefore(const std::vector<std::size_t>& replaced) const
{
    const auto& elements = children();
    const auto& shown = m_shown.records();
    if (elements.size() != shown.size())
        return false;
    for (std::size_t k : replaced)
        if (elements[k]->id() != shown[k]->id || elements[k]->buildKey() != buildKeyFor(*shown[k], this))
            return false;
    return true;
}

LayoutHints FlexControl::unbuiltHints(const Control& record)
{
    // Until it is built, a child's own size is all that is known of it.
    LayoutHints hints;
    hints.width = record.attrDouble("width");
    hints.height = record.attrDouble("height");
    return hints;
}

void FlexControl::setLazyRecords(std::vector<ControlPtr> records)
{
    const AppState& state = context().store().state();
    std::vector<ControlElement*> built(records.size(), nullptr);
    std::vector<bool> needed(records.size(), false);
    if (m_records.empty() && !children().empty()) {
        // Switching from building every child: those built are kept, matched by id.
        for (const auto& child : children())
            m_records.push_back(child->control());
        m_built.clear();
        for (const auto& child : children())
            m_built.push_back(child.get());
        m_needed.assign(m_built.size(), false);
    }
    const auto remap = remapByIds(m_records, records);
    if (remap)
        m_layout->remapExtents(*remap);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::ptrdiff_t old = remap ? (*remap)[i] : std::ptrdiff_t(i);
        if (old >= 0 && std::size_t(old) < m_built.size())
            built[i] = m_built[std::size_t(old)];
        // Whether a record needs its element now changes only with the record.
        needed[i] = old >= 0 && m_records[std::size_t(old)] == records[i] ? m_needed[std::size_t(old)]
                                                                          : needsElementNow(state, *records[i]);
    }
    m_records = std::move(records);
    m_built = std::move(built);
    m_needed = std::move(needed);
}

void FlexControl::placeLazy(std::size_t first, std::size_t end, bool all)
{
    // Built children far from the window the layout asks for go again (the list views' rule), so
    // scrolling through a long column keeps a bounded number of items: those within `reach`
    // entries of the window stay, as do children that must exist and the one holding focus.
    const std::size_t reach = std::max<std::size_t>(kKeptAround, 2 * (end - first));
    const bool release = !all && end > first;
    const QQuickItem* focus = m_layout->window() ? m_layout->window()->activeFocusItem() : nullptr;
    auto stays = [&](std::size_t i) {
        if (!release || m_needed[i] || (i + reach >= first && i < end + reach))
            return true;
        const QQuickItem* item = m_built[i]->item();
        return focus && item && (item == focus || item->isAncestorOf(focus));
    };
    // Pass 1: the records whose elements exist or are to be built now, in order.
    std::vector<std::size_t> keepIndex;
    std::vector<ControlPtr> keep;
    std::vector<std::size_t> released;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_built[i] && !stays(i)) {
            m_built[i] = nullptr;
            released.push_back(i);
            continue;
        }
        if ((i >= first && i < end) || m_built[i] || m_needed[i]) {
            keepIndex.push_back(i);
            keep.push_back(m_records[i]);
        }
    }

    // Pass 2: build them; the others keep theirs. The elements come back in the records' order.
    const auto& elements = reconcileChildren(keep, m_layout);
    std::vector<std::size_t> fresh;
    for (std::size_t k = 0; k < keepIndex.size() && k < elements.size(); ++k) {
        const std::size_t i = keepIndex[k];
        if (m_built[i] != elements[k].get() || all)
            fresh.push_back(i);
        m_built[i] = elements[k].get();
    }

    // Pass 3: the layout's entries: every one, or only those with new items.
    auto entryOf = [this](std::size_t i) -> FlexLayoutItem::Entry {
        if (ControlElement* element = m_built[i])
            return {element->item(), element->layoutHints()};
        return {nullptr, unbuiltHints(*m_records[i])};
    };
    if (all) {
        std::vector<FlexLayoutItem::Entry> entries;
        entries.reserve(m_records.size());
        for (std::size_t i = 0; i < m_records.size(); ++i)
            entries.push_back(entryOf(i));
        m_layout->resetEntries(std::move(entries));
    } else {
        for (std::size_t i : fresh)
            m_layout->setEntry(i, entryOf(i));
        for (std::size_t i : released)
            m_layout->setEntry(i, entryOf(i));
    }
}

std::optional<double> FlexControl::keyTarget(const std::string& key) const
{
    if (!m_layout->lazy())
        return std::nullopt;
    auto indexOf = [this](std::string_view id) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < m_records.size(); ++i)
            if (m_records[i]->id == id)
                return i;
        return std::nullopt;
    };
    // A keyed control already built: the child of this column that holds it, and where inside.
    if (const auto it = context().globalKeys.find(key); it != context().globalKeys.end()) {
        const ControlElement* child = it->second;
        while (child && child->parentElement() != this)
            child = child->parentElement();
        if (child && child->item() && it->second->item())
            if (const auto index = indexOf(child->id())) {
                const QPointF inside = it->second->item()->mapToItem(child->item(), QPointF(0, 0));
                return m_layout->contentPositionOf(*index) +
                       (m_axis == FlexLayoutItem::Axis::vertical ? inside.y() : inside.x());
            }
    }
    // One not built yet: its record, in a child's subtree.
    const AppState& state = context().store().state();
    std::function<bool(const Control&)> holds = [&](const Control& record) {
        if (record.attrString("key", "") == key)
            return true;
        for (const auto& id : record.childIds)
            if (const ControlPtr* child = state.find(id); child && *child && (*child)->isVisible() && holds(**child))
                return true;
        return false;
    };
    if (key.starts_with("test:"))
        return std::nullopt;
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (holds(*m_records[i]))
            return m_layout->contentPositionOf(i);
    return std::nullopt;
}

void FlexControl::childHintsChanged()
{
    if (m_layout->lazy())
        placeLazy(0, 0, true);
    else
        placeChildren(*m_layout, children());
}

} // namespace kelvane::ui
