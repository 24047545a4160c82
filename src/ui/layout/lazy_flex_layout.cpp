#include "ui/layout/lazy_flex_layout.h"

#include <QFocusEvent>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

namespace kelvane::ui {

namespace {
constexpr int kMeasurePasses = 3; // measuring can move the window; a few passes settle it
} // namespace

// An invisible, empty stop in the Tab chain at one edge of the realised window.
class LazyFlexLayoutItem::TabStop : public QQuickItem {
public:
    TabStop(LazyFlexLayoutItem* layout, Edge edge) : QQuickItem(layout), m_layout(layout), m_edge(edge)
    {
        setActiveFocusOnTab(true);
        setSize({0, 0});
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QQuickItem::focusInEvent(event);
        const bool forward = event->reason() != Qt::BacktabFocusReason;
        // Focus is moved on after the window has finished this change of focus.
        QTimer::singleShot(0, m_layout, [layout = m_layout, edge = m_edge, forward, self = QPointer<TabStop>(this)] {
            if (self && self->hasActiveFocus())
                layout->tabStopReached(edge, forward);
        });
    }

private:
    LazyFlexLayoutItem* m_layout;
    Edge m_edge;
};

LazyFlexLayoutItem::LazyFlexLayoutItem(QQuickItem* parent) : FlexLayoutItem(parent)
{
    m_startStop = new TabStop(this, Edge::start);
    m_endStop = new TabStop(this, Edge::end);
    m_startStop->setVisible(false);
    m_endStop->setVisible(false);
    watchFocus(); // made inside a window: no scene change will say so
}

LazyFlexLayoutItem::~LazyFlexLayoutItem() { disconnect(m_focusWatch); }

void LazyFlexLayoutItem::setLazy(bool lazy)
{
    if (m_lazy == lazy)
        return;
    m_lazy = lazy;
    // The stops matter only while some children may have no items.
    m_startStop->setVisible(lazy);
    m_endStop->setVisible(lazy);
    polish();
}

LazyFlexLayoutItem::Watch LazyFlexLayoutItem::watch(QQuickItem* item)
{
    return {item, connect(item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish),
            connect(item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish)};
}

void LazyFlexLayoutItem::resetEntries(std::vector<Entry> entries)
{
    auto& mine = mutableEntries();
    const bool same = std::equal(entries.begin(), entries.end(), mine.begin(), mine.end(),
                                 [](const Entry& a, const Entry& b) { return a.item == b.item && a.hints == b.hints; });
    if (same)
        return;
    std::unordered_map<const QQuickItem*, Watch> watches;
    for (const auto& entry : entries) {
        if (!entry.item || watches.count(entry.item))
            continue;
        if (auto it = m_watches.find(entry.item); it != m_watches.end() && it->second.item)
            watches.insert(m_watches.extract(it));
        else
            watches.emplace(entry.item.data(), watch(entry.item));
    }
    for (auto& [item, gone] : m_watches) {
        disconnect(gone.width);
        disconnect(gone.height);
    }
    m_watches = std::move(watches);
    mine = std::move(entries);
    polish();
}

void LazyFlexLayoutItem::setEntry(std::size_t index, Entry entry)
{
    auto& mine = mutableEntries();
    if (index >= mine.size())
        return;
    if (entry.item) {
        auto it = m_watches.find(entry.item);
        if (it == m_watches.end() || !it->second.item)
            m_watches[entry.item.data()] = watch(entry.item);
    }
    mine[index] = std::move(entry);
    polish();
}

void LazyFlexLayoutItem::remapExtents(const std::vector<std::ptrdiff_t>& oldIndexOfNew)
{
    m_rows = m_rows.remapped(oldIndexOfNew, kEstimatedExtent);
    polish();
}

void LazyFlexLayoutItem::ensureRows()
{
    const std::size_t count = entries().size();
    if (m_rows.size() != count)
        m_rows.reset(count, m_rows.estimate() > 0 ? m_rows.estimate() : kEstimatedExtent);
}

double LazyFlexLayoutItem::contentPositionOf(std::size_t index) const
{
    return index < m_rows.size() ? m_rows.start(index, spacing()) : 0;
}

void LazyFlexLayoutItem::realiseRange(std::size_t first, std::size_t end)
{
    const auto& all = entries();
    end = std::min(end, all.size());
    const bool missing = std::any_of(all.begin() + std::ptrdiff_t(std::min(first, end)),
                                     all.begin() + std::ptrdiff_t(end), [](const Entry& e) { return !e.item; });
    if (missing && m_realise)
        m_realise(first, end);
}

void LazyFlexLayoutItem::updatePolish()
{
    if (m_lazy && scrollEnabled() && !wraps())
        layoutWindow();
    else
        layoutEager();
}

void LazyFlexLayoutItem::layoutEager()
{
    m_windowed = false;
    m_first = 0;
    m_end = entries().size();
    realiseRange(0, entries().size());
    for (auto& [key, item] : m_hidden)
        if (item)
            item->setVisible(true);
    m_hidden.clear();
    keepStopsAroundItems();
    FlexLayoutItem::updatePolish();
}

void LazyFlexLayoutItem::setShown(QQuickItem* item, bool shown)
{
    // Only what this layout hid is shown again: a kind may hide its own item.
    const auto it = m_hidden.find(item);
    const bool hidden = it != m_hidden.end() && it->second;
    if (shown && hidden) {
        item->setVisible(true);
        m_hidden.erase(it);
    } else if (!shown && !hidden && item->isVisible()) {
        item->setVisible(false);
        m_hidden[item] = item;
    }
}

void LazyFlexLayoutItem::applyFixedLengths()
{
    const auto& all = entries();
    const bool vertical = axis() == Axis::vertical;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto fixed = vertical ? all[i].hints.height : all[i].hints.width;
        if (!all[i].item && fixed && !m_rows.measured(i))
            m_rows.set(i, std::max(0.0, *fixed));
    }
}

double LazyFlexLayoutItem::crossSizeOf(const Entry& entry, double crossExtent, bool crossOffered) const
{
    // The plain flex layout's rules: stretched and filling children take the room across,
    // others keep their natural size, no wider than the layout.
    const bool vertical = axis() == Axis::vertical;
    const auto fixed = vertical ? entry.hints.width : entry.hints.height;
    const bool fills = crossOffered && !fixed && ui::fillsOffer(entry.item, vertical ? Qt::Horizontal : Qt::Vertical);
    double cross = (crossAlignment() == CrossAxisAlignment::stretch || fills)
                       ? crossExtent
                       : fixed.value_or(vertical ? entry.item->implicitWidth() : entry.item->implicitHeight());
    const double available = crossOf(size());
    return available > 0 ? std::min(cross, available) : cross;
}

bool LazyFlexLayoutItem::measure(std::size_t index, double crossExtent, bool crossOffered)
{
    const Entry& entry = entries()[index];
    const bool vertical = axis() == Axis::vertical;
    // The cross size first: a text's natural length depends on the width it wraps in.
    const double cross = crossSizeOf(entry, crossExtent, crossOffered);
    if (vertical)
        entry.item->setWidth(cross);
    else
        entry.item->setHeight(cross);
    // Along a scroll axis that overflows, expanded children share nothing (as in the plain layout).
    double length = 0;
    if (!(entry.hints.expand && *entry.hints.expand > 0)) {
        const auto fixed = vertical ? entry.hints.height : entry.hints.width;
        length = std::max(0.0, fixed.value_or(vertical ? entry.item->implicitHeight() : entry.item->implicitWidth()));
    }
    if (!m_estimateMeasured && length > 0) {
        // The first child measured with a length becomes the estimate for all the others.
        m_estimateMeasured = true;
        m_rows.reset(m_rows.size(), length);
        applyFixedLengths(); // fixed lengths are known without an item
    }
    if (m_rows.measured(index) && m_rows.extent(index) == length)
        return false;
    m_rows.set(index, length);
    return true;
}

void LazyFlexLayoutItem::layoutWindow()
{
    ensureRows();
    const auto& all = entries();
    const std::size_t count = all.size();
    const bool vertical = axis() == Axis::vertical;
    const double gap = spacing();
    applyFixedLengths();
    const bool atEnd = maxScrollExtent() > 0 && scrollOffset() >= maxScrollExtent();
    // The child at the top of the viewport is the anchor: however the children before it measure,
    // it stays where it is on screen, so the content does not jump under the pointer.
    const std::size_t anchor = count ? std::min(count - 1, m_rows.indexAt(scrollOffset(), gap)) : 0;
    const double intoAnchor = count ? scrollOffset() - m_rows.start(anchor, gap) : 0;
    std::size_t first = 0, end = 0;
    double widest = 0;
    double crossExtent = 0;
    bool crossOffered = false;
    for (int pass = 0; pass < kMeasurePasses; ++pass) {
        // Pass 1: the content's length from the measured and estimated children.
        const double content = count ? m_rows.start(count, gap) - gap : 0;
        const double viewport = mainOf(size());

        // Pass 2: the children within the viewport plus the cache margin. A column longer than
        // the window (not given its share yet) shows at most the part inside it.
        double shownFrom = 0, shownTo = viewport;
        if (window()) {
            const QRectF inWindow = mapRectFromScene(QRectF(QPointF(0, 0), window()->size()));
            shownFrom = std::max(shownFrom, vertical ? inWindow.top() : inWindow.left());
            shownTo = std::max(shownFrom, std::min(shownTo, vertical ? inWindow.bottom() : inWindow.right()));
        }
        m_shownLength = shownTo - shownFrom;
        const double from = scrollOffset() + shownFrom - kCacheExtent;
        const double to = scrollOffset() + shownTo + kCacheExtent;
        first = count ? m_rows.indexAt(from, gap) : 0;
        end = count && to > 0 ? std::min(count, m_rows.indexAt(to, gap) + 1) : 0;
        if (viewport <= 0 && count)
            end = std::min<std::size_t>(count, 1); // measure one child before the column has a size
        first = std::min(first, end);

        // Everything fits: the plain flex layout, with its alignments and expansion, is exact.
        if (first == 0 && end == count && content <= viewport) {
            layoutEager();
            return;
        }
        if (vertical)
            setImplicitSize(implicitWidth(), content);
        else
            setImplicitSize(content, implicitHeight());
        setContentExtent(std::max(content, viewport));

        // Pass 3: make the window's items and measure them.
        realiseRange(first, end);
        widest = 0;
        for (std::size_t i = first; i < end; ++i)
            if (all[i].item) {
                const auto fixed = vertical ? all[i].hints.width : all[i].hints.height;
                widest = std::max(widest, fixed.value_or(vertical ? all[i].item->implicitWidth()
                                                                   : all[i].item->implicitHeight()));
            }
        const double available = crossOf(size());
        crossExtent = available > 0 ? available : widest;
        crossOffered = available > 0 && (this->crossOffered() || available > widest);
        bool changed = false;
        for (std::size_t i = first; i < end; ++i)
            if (all[i].item)
                changed = measure(i, crossExtent, crossOffered) || changed;
        const double length = count ? m_rows.start(count, gap) - gap : 0;
        if (atEnd)
            correctOffset(std::max(0.0, length - viewport));
        else if (count)
            correctOffset(std::clamp(m_rows.start(anchor, gap) + intoAnchor, 0.0, std::max(0.0, length - viewport)));
        if (!changed)
            break;
    }
    if (vertical)
        setImplicitSize(widest, implicitHeight());
    else
        setImplicitSize(implicitWidth(), widest);
    m_windowed = true;
    m_first = first;
    m_end = end;
    // The owner lets items far from the window go: forget them once they outnumber the live ones.
    if (m_watches.size() > 2 * (end - first) + kSeekChunk * 4) {
        std::erase_if(m_watches, [](const auto& watched) { return !watched.second.item; });
        std::erase_if(m_hidden, [](const auto& hidden) { return !hidden.second; });
    }

    // Pass 4: place the window's items (and the one holding focus, wherever it is); hide the rest.
    const std::optional<std::size_t> focused =
        window() && window()->activeFocusItem() ? entryHolding(window()->activeFocusItem()) : std::nullopt;
    const CrossAxisAlignment alignment = crossAlignment();
    for (std::size_t i = 0; i < count; ++i) {
        QQuickItem* item = all[i].item;
        if (!item)
            continue;
        const bool shown = (i >= first && i < end) || focused == i;
        setShown(item, shown);
        if (!shown)
            continue;
        const double cross = crossSizeOf(all[i], crossExtent, crossOffered);
        double crossPos = 0;
        if (alignment == CrossAxisAlignment::center)
            crossPos = (crossExtent - cross) / 2;
        else if (alignment == CrossAxisAlignment::end)
            crossPos = crossExtent - cross;
        const double main = m_rows.start(i, gap) - scrollOffset();
        if (vertical) {
            item->setPosition({crossPos, main});
            item->setSize({cross, m_rows.extent(i)});
        } else {
            item->setPosition({main, crossPos});
            item->setSize({m_rows.extent(i), cross});
        }
    }
    mirrorIfRightToLeft();
    keepStopsAroundItems();
    layoutDone();
    if (m_revealFocus > 0 && focused && maxScrollExtent() > 0) {
        // The first layouts may run before the parent has given the column its length (it has
        // nothing to scroll then): the reveal waits, and is tried again until the entry is in view.
        --m_revealFocus;
        revealEntry(*focused);
        const double start = m_rows.start(*focused, spacing());
        if (m_shownLength > 0 && start >= scrollOffset() && start < scrollOffset() + m_shownLength)
            m_revealFocus = 0;
    }
}

void LazyFlexLayoutItem::keepStopsAroundItems()
{
    // New items are appended to the children: the end stop goes back behind the last entry.
    QQuickItem* last = nullptr;
    for (auto it = entries().rbegin(); it != entries().rend() && !last; ++it)
        last = it->item;
    if (last && m_endStop->parentItem() == this) {
        const auto children = childItems();
        if (children.indexOf(m_endStop) < children.indexOf(last))
            m_endStop->stackAfter(last);
    }
}

std::optional<std::size_t> LazyFlexLayoutItem::entryHolding(const QQuickItem* item) const
{
    // The child of this layout that holds `item`, then its entry.
    while (item && item->parentItem() != this)
        item = item->parentItem();
    if (!item || item == m_startStop || item == m_endStop)
        return std::nullopt;
    const auto& all = entries();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].item == item)
            return i;
    return std::nullopt;
}

void LazyFlexLayoutItem::revealEntry(std::size_t index, int durationMs)
{
    ensureRows();
    if (index >= entries().size())
        return;
    realiseRange(index, index + 1);
    const double start = m_rows.start(index, spacing());
    const double end = start + m_rows.extent(index);
    // What shows of the viewport: a column not given its length yet is cut by the window.
    const double viewport = m_shownLength > 0 ? std::min(mainOf(size()), m_shownLength) : mainOf(size());
    double target = scrollOffset();
    if (start < scrollOffset())
        target = start;
    else if (end > scrollOffset() + viewport)
        target = std::min(start, end - viewport);
    if (target != scrollOffset())
        scrollTo(target, durationMs);
    polish();
}

void LazyFlexLayoutItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    FlexLayoutItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watchFocus();
}

void LazyFlexLayoutItem::watchFocus()
{
    disconnect(m_focusWatch);
    if (window())
        m_focusWatch = connect(window(), &QQuickWindow::activeFocusItemChanged, this, &LazyFlexLayoutItem::focusMoved);
}

void LazyFlexLayoutItem::focusMoved()
{
    // A control inside that gains focus (Tab, a click, a request from Python) comes into view,
    // at once when its entry is known, else after the next layout (it is being built).
    QQuickItem* focus = window() ? window()->activeFocusItem() : nullptr;
    if (!m_lazy || !focus || !isAncestorOf(focus) || focus == m_startStop || focus == m_endStop)
        return;
    const auto index = m_windowed ? entryHolding(focus) : std::nullopt;
    if (index) {
        revealEntry(*index);
    } else {
        m_revealFocus = kRevealLayouts;
        polish();
    }
}

QQuickItem* LazyFlexLayoutItem::tabTarget(QQuickItem* item, bool forward)
{
    if (!item || !item->isEnabled())
        return nullptr;
    if (forward && item->activeFocusOnTab())
        return item;
    auto children = item->childItems();
    if (!forward)
        std::reverse(children.begin(), children.end());
    for (QQuickItem* child : children) {
        if (!child->isVisible())
            continue;
        if (QQuickItem* target = tabTarget(child, forward))
            return target;
    }
    return !forward && item->activeFocusOnTab() ? item : nullptr;
}

bool LazyFlexLayoutItem::focusEntryFrom(std::size_t from, bool forward, Qt::FocusReason reason)
{
    const std::size_t count = entries().size();
    for (std::size_t i = from; i < count; forward ? ++i : --i) {
        if (!entries()[i].item)
            realiseRange(forward ? i : (i + 1 > kSeekChunk ? i + 1 - kSeekChunk : 0),
                         forward ? i + kSeekChunk : i + 1);
        QQuickItem* item = entries()[i].item;
        if (!item)
            continue;
        // Items out of the window are hidden, and with them everything inside.
        setShown(item, true);
        QQuickItem* target = tabTarget(item, forward);
        if (!target) {
            polish(); // hidden again by the next layout when out of the window
            continue;
        }
        revealEntry(i);
        ensurePolished();
        target->forceActiveFocus(reason);
        return true;
    }
    return false;
}

void LazyFlexLayoutItem::tabStopReached(Edge edge, bool forward)
{
    const std::size_t count = entries().size();
    const Qt::FocusReason reason = forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    bool found = false;
    if (edge == Edge::start && forward)
        found = focusEntryFrom(0, true, reason); // entering the column from before it
    else if (edge == Edge::start && m_first > 0)
        found = focusEntryFrom(m_first - 1, false, reason); // back past the window's first item
    else if (edge == Edge::end && forward)
        found = focusEntryFrom(m_end, true, reason); // on past the window's last item
    else if (edge == Edge::end && count > 0)
        found = focusEntryFrom(count - 1, false, reason); // entering the column from after it
    if (found) {
        m_stopHops = 0;
        return;
    }
    // Nothing more in the column that way: focus leaves it. When the chain wraps around to this
    // column's other stop, one more hop enters it from its other end; no further, so that a
    // window with nothing else to focus does not pass focus round for ever.
    QQuickItem* from = forward ? m_endStop : m_startStop;
    QQuickItem* next = from->nextItemInFocusChain(forward);
    const bool ownStop = next == m_startStop || next == m_endStop;
    if (!next || next == from || (ownStop && ++m_stopHops > 1)) {
        m_stopHops = 0;
        return;
    }
    if (!ownStop)
        m_stopHops = 0;
    next->forceActiveFocus(reason);
}

} // namespace kelvane::ui
