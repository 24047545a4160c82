#include "ui/layout/lazy_list_layout.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace kelvane::ui {

namespace {
constexpr int kMeasurePasses = 3; // measuring can move the window; a few passes settle it
} // namespace

LazyListLayoutItem::LazyListLayoutItem(QQuickItem* parent) : ScrollingItem(parent) {}

void LazyListLayoutItem::setCount(std::size_t count)
{
    if (m_count == count)
        return;
    m_count = count;
    invalidate();
}

void LazyListLayoutItem::remapExtents(const std::vector<std::ptrdiff_t>& oldIndexOfNew)
{
    if (!measuresEachItem()) {
        setCount(oldIndexOfNew.size());
        return;
    }
    m_rows = m_rows.remapped(oldIndexOfNew, kEstimatedExtent);
    m_count = oldIndexOfNew.size();
    invalidate();
}

void LazyListLayoutItem::setHorizontal(bool horizontal)
{
    if (m_horizontal == horizontal)
        return;
    m_horizontal = horizontal;
    m_prototypeExtent.reset();
    m_rows.reset(0, 0); // every length was measured along the other axis
    m_estimateMeasured = false;
    setScrollsVertically(!horizontal);
    invalidate();
}

void LazyListLayoutItem::setReverse(bool reverse)
{
    if (m_reverse == reverse)
        return;
    m_reverse = reverse;
    polish();
}

void LazyListLayoutItem::setSpacing(double spacing, double runSpacing)
{
    if (m_spacing == spacing && m_runSpacing == runSpacing)
        return;
    m_spacing = spacing;
    m_runSpacing = runSpacing;
    polish();
}

void LazyListLayoutItem::setDividers(double thickness, const QColor& color)
{
    if (m_dividerThickness == thickness && m_dividerColor == color)
        return;
    m_dividerThickness = thickness;
    m_dividerColor = color;
    polish();
}

void LazyListLayoutItem::setPadding(double left, double top, double right, double bottom)
{
    m_padLeft = left;
    m_padTop = top;
    m_padRight = right;
    m_padBottom = bottom;
    polish();
}

void LazyListLayoutItem::setItemExtent(std::optional<double> extent)
{
    if (extent && *extent < 0)
        extent.reset();
    if (m_itemExtent == extent)
        return;
    m_itemExtent = extent;
    m_rows.reset(0, 0);
    m_estimateMeasured = false;
    polish();
}

void LazyListLayoutItem::setPrototype(bool prototype)
{
    if (m_prototype == prototype)
        return;
    m_prototype = prototype;
    m_prototypeExtent.reset();
    m_rows.reset(0, 0);
    m_estimateMeasured = false;
    polish();
}

void LazyListLayoutItem::setGrid(int columns, std::optional<double> maxExtent, double aspectRatio)
{
    m_grid = true;
    m_columns = std::max(1, columns);
    m_maxExtent = maxExtent && *maxExtent > 0 ? maxExtent : std::nullopt;
    m_aspectRatio = aspectRatio > 0 ? aspectRatio : 1;
    polish();
}

void LazyListLayoutItem::setCacheExtent(std::optional<double> extent)
{
    m_cacheExtent = extent;
    polish();
}

void LazyListLayoutItem::invalidate()
{
    m_dirty = true;
    polish();
}

void LazyListLayoutItem::setDrag(std::optional<std::size_t> index, double position)
{
    m_dragIndex = index && *index < m_count ? index : std::nullopt;
    m_dragPosition = position;
    polish();
}

double LazyListLayoutItem::viewportPositionOf(std::size_t index) const
{
    if (index >= m_rows.size())
        return 0;
    const double start = mainStartPadding() + m_rows.start(index, m_spacing) - scrollOffset();
    return m_reverse ? viewportExtent() - start - m_rows.extent(index) : start;
}

std::size_t LazyListLayoutItem::dropIndex() const
{
    if (!m_dragIndex || m_rows.size() == 0)
        return 0;
    const std::size_t dragged = *m_dragIndex;
    // The dragged item's centre, in content coordinates, picks the slot.
    const double extent = m_rows.extent(dragged);
    double centre = m_dragPosition + extent / 2;
    centre = m_reverse ? viewportExtent() - centre : centre;
    centre += scrollOffset() - mainStartPadding();
    const std::size_t at = m_rows.indexAt(centre, m_spacing);
    std::size_t slot = centre > m_rows.start(at, m_spacing) + m_rows.extent(at) / 2 ? at + 1 : at;
    if (slot == dragged + 1)
        slot = dragged; // just past its own middle is still its own place
    return std::min(slot, m_count);
}

void LazyListLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    ScrollingItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

int LazyListLayoutItem::columnsFor(double crossRoom) const
{
    if (!m_grid)
        return 1;
    if (!m_maxExtent)
        return m_columns;
    // As many tiles as fit with at most maxExtent each.
    return std::max(1, int(std::ceil((crossRoom + m_runSpacing) / (*m_maxExtent + m_runSpacing))));
}

void LazyListLayoutItem::realiseWindow(std::size_t first, std::size_t end)
{
    if (!m_dirty && first == m_first && end == m_end)
        return;
    m_dirty = false;
    m_first = first;
    m_end = end;
    for (auto& connection : m_itemWatches)
        disconnect(connection);
    m_itemWatches.clear();
    m_items.clear();
    if (!m_realise)
        return;
    for (QQuickItem* item : m_realise(first, end)) {
        m_items.emplace_back(item);
        // An item whose natural length changes (a picture arrived, a text rewrapped) moves the rows after it.
        if (item && measuresEachItem())
            m_itemWatches.push_back(connect(item, m_horizontal ? &QQuickItem::implicitWidthChanged
                                                                : &QQuickItem::implicitHeightChanged,
                                            this, &QQuickItem::polish));
    }
}

bool LazyListLayoutItem::measure(double crossSize)
{
    if (m_grid || m_itemExtent)
        return false;
    auto natural = [this, crossSize](QQuickItem* item) {
        // The cross size first: a text's natural height depends on the width it wraps in.
        if (m_horizontal)
            item->setHeight(crossSize);
        else
            item->setWidth(crossSize);
        return std::max(0.0, m_horizontal ? item->implicitWidth() : item->implicitHeight());
    };
    if (m_prototype) {
        if (m_prototypeExtent || m_first != 0 || m_items.empty() || !m_items.front())
            return false;
        const double length = natural(m_items.front());
        if (length <= 0)
            return false; // not sized yet: its size change brings another layout
        m_prototypeExtent = length;
        return true;
    }
    bool changed = false;
    double anchorShift = 0;
    const double visibleStart = scrollOffset() - mainStartPadding();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        QQuickItem* item = m_items[i];
        const std::size_t index = m_first + i;
        if (!item || index >= m_rows.size())
            continue;
        const double length = natural(item);
        if (!m_estimateMeasured) {
            // The first measured item becomes the estimate for all the others.
            m_estimateMeasured = true;
            m_rows.reset(m_rows.size(), length);
        }
        if (m_rows.measured(index) && m_rows.extent(index) == length)
            continue;
        // Rows wholly before the viewport move the offset with them, so the view does not jump.
        if (m_rows.start(index, m_spacing) + m_rows.extent(index) <= visibleStart && index != m_dragIndex)
            anchorShift += length - m_rows.extent(index);
        m_rows.set(index, length);
        changed = true;
    }
    if (anchorShift != 0)
        correctOffset(scrollOffset() + anchorShift);
    return changed;
}

void LazyListLayoutItem::updatePolish()
{
    const double padMainStart = mainStartPadding();
    const double padMainEnd = m_horizontal ? m_padRight : m_padBottom;
    const double padCrossStart = m_horizontal ? m_padTop : m_padLeft;
    const double padCrossEnd = m_horizontal ? m_padBottom : m_padRight;
    const double crossRoom = std::max(0.0, (m_horizontal ? height() : width()) - padCrossStart - padCrossEnd);

    // Pass 1: the tile size and the rows. Grid rows follow from the columns and the aspect
    // ratio; list rows from the item extent, the prototype, or each item's measured length.
    const int columns = columnsFor(crossRoom);
    const double tileCross = std::max(0.0, (crossRoom - m_runSpacing * (columns - 1)) / columns);
    const std::size_t rows = (m_count + std::size_t(columns) - 1) / std::size_t(columns);
    if (!measuresEachItem()) {
        double uniform = kEstimatedExtent;
        if (m_grid)
            uniform = tileCross / m_aspectRatio;
        else if (m_itemExtent)
            uniform = *m_itemExtent;
        else if (m_prototypeExtent)
            uniform = *m_prototypeExtent;
        if (m_rows.size() != rows || m_rows.estimate() != uniform)
            m_rows.reset(rows, uniform);
    } else if (m_rows.size() != rows) {
        // Counts changed without a remap: keep the estimate, measure again as items show.
        m_rows.reset(rows, m_rows.estimate() > 0 ? m_rows.estimate() : kEstimatedExtent);
    }

    const double cache = m_cacheExtent.value_or(kDefaultCacheExtent);
    // A list scrolled to its end stays there while measured rows change its length.
    const bool atEnd = maxScrollExtent() > 0 && scrollOffset() >= maxScrollExtent();
    for (int pass = 0; pass < kMeasurePasses; ++pass) {
        // Pass 2: the content's length, which is also the list's natural length (shrink-wrapping
        // where the parent leaves the length open).
        const double content = padMainStart + padMainEnd + (rows ? m_rows.start(rows, m_spacing) - m_spacing : 0);
        if (m_horizontal)
            setImplicitSize(content, implicitHeight());
        else
            setImplicitSize(implicitWidth(), content);
        setContentExtent(content);

        // Pass 3: the rows within the viewport plus the cache margin. A list longer than the
        // window (shrink-wrapped, or not yet given its share) shows at most the part inside it.
        double shownFrom = 0, shownTo = viewportExtent();
        if (window() && !m_reverse) {
            const QRectF inWindow = mapRectFromScene(QRectF(QPointF(0, 0), window()->size()));
            shownFrom = std::max(shownFrom, m_horizontal ? inWindow.left() : inWindow.top());
            shownTo = std::min(shownTo, m_horizontal ? inWindow.right() : inWindow.bottom());
            shownTo = std::max(shownTo, shownFrom);
        }
        const double from = scrollOffset() + shownFrom - cache - padMainStart;
        const double to = scrollOffset() + shownTo + cache - padMainStart;
        std::size_t firstRow = 0, endRow = 0;
        if (rows && to > 0) {
            firstRow = m_rows.indexAt(from, m_spacing);
            endRow = std::min(rows, m_rows.indexAt(to, m_spacing) + 1);
        }
        if (viewportExtent() <= 0 && rows)
            endRow = std::min(rows, std::size_t(1)); // measure one item before the list has a size
        firstRow = std::min(firstRow, endRow);
        std::size_t first = firstRow * std::size_t(columns);
        std::size_t end = std::min(m_count, endRow * std::size_t(columns));
        if (m_dragIndex) {
            // The dragged item stays, wherever the pointer took it.
            first = std::min(first, *m_dragIndex);
            end = std::max(end, *m_dragIndex + 1);
        }

        // Pass 4: realise that window when it moved or the records changed, and measure what is new.
        realiseWindow(first, end);
        if (!measure(m_grid ? tileCross : crossRoom))
            break;
        if (m_prototype)
            m_rows.reset(rows, *m_prototypeExtent);
        if (atEnd) {
            const double length = padMainStart + padMainEnd + (rows ? m_rows.start(rows, m_spacing) - m_spacing : 0);
            correctOffset(std::max(0.0, length - viewportExtent()));
        }
    }

    // Pass 5: place the realised items on their rows and columns.
    place(columns, tileCross, crossRoom);
    placeDividers();
    layoutDone();
}

void LazyListLayoutItem::place(int columns, double tileCross, double crossRoom)
{
    const double padCrossStart = m_horizontal ? m_padTop : m_padLeft;
    const double listCross = m_grid ? tileCross : crossRoom;
    const std::size_t dropAt = m_dragIndex ? dropIndex() : 0;
    const double draggedRoom = m_dragIndex ? m_rows.extent(*m_dragIndex) + m_spacing : 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        QQuickItem* item = m_items[i];
        if (!item)
            continue;
        const std::size_t index = m_first + i;
        const std::size_t row = index / std::size_t(columns);
        if (row >= m_rows.size())
            continue;
        const double extent = m_rows.extent(row);
        double main = viewportPositionOf(row);
        if (m_dragIndex) {
            // The others make room where the dragged item would land.
            const std::size_t d = *m_dragIndex;
            const double towardsEnd = m_reverse ? -draggedRoom : draggedRoom;
            if (index == d)
                main = m_dragPosition;
            else if (d < dropAt && index > d && index < dropAt)
                main -= towardsEnd;
            else if (dropAt < d && index >= dropAt && index < d)
                main += towardsEnd;
            item->setZ(index == d ? 1 : 0);
        }
        const double cross = padCrossStart + double(index % std::size_t(columns)) * (tileCross + m_runSpacing);
        if (m_horizontal) {
            item->setPosition({main, cross});
            item->setSize({extent, listCross});
        } else {
            item->setPosition({cross, main});
            item->setSize({listCross, extent});
        }
    }
}

void LazyListLayoutItem::placeDividers()
{
    std::size_t used = 0;
    if (!m_grid && m_dividerThickness > 0 && m_spacing > 0 && !m_dragIndex) {
        const double crossStart = m_horizontal ? m_padTop : m_padLeft;
        const double crossLength = std::max(0.0, (m_horizontal ? height() - m_padTop - m_padBottom
                                                                : width() - m_padLeft - m_padRight));
        const double thickness = std::min(m_dividerThickness, m_spacing);
        for (std::size_t index = m_first; index + 1 < m_end && index + 1 < m_rows.size(); ++index) {
            if (used == m_dividers.size() || !m_dividers[used])
                m_dividers.resize(std::max(m_dividers.size(), used + 1));
            if (!m_dividers[used])
                m_dividers[used] = new FillItem(this);
            FillItem* line = m_dividers[used++];
            // The middle of the gap after this row.
            const double gapStart = m_reverse ? viewportPositionOf(index) - m_spacing
                                              : viewportPositionOf(index) + m_rows.extent(index);
            const double main = gapStart + (m_spacing - thickness) / 2;
            line->setColor(m_dividerColor);
            line->setVisible(true);
            if (m_horizontal) {
                line->setPosition({main, crossStart});
                line->setSize({thickness, crossLength});
            } else {
                line->setPosition({crossStart, main});
                line->setSize({crossLength, thickness});
            }
        }
    }
    for (std::size_t i = used; i < m_dividers.size(); ++i)
        if (m_dividers[i])
            m_dividers[i]->setVisible(false);
}

} // namespace kelvane::ui
