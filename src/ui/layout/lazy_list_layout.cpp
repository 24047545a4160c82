#include "layout/lazy_list_layout.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace kelvane::ui {

LazyListLayoutItem::LazyListLayoutItem(QQuickItem* parent) : ScrollingItem(parent) {}

void LazyListLayoutItem::setCount(std::size_t count)
{
    if (m_count == count)
        return;
    m_count = count;
    invalidate();
}

void LazyListLayoutItem::setHorizontal(bool horizontal)
{
    if (m_horizontal == horizontal)
        return;
    m_horizontal = horizontal;
    m_measuredExtent.reset();
    setScrollsVertically(!horizontal);
    invalidate();
}

void LazyListLayoutItem::setSpacing(double spacing, double runSpacing)
{
    if (m_spacing == spacing && m_runSpacing == runSpacing)
        return;
    m_spacing = spacing;
    m_runSpacing = runSpacing;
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
    if (m_itemExtent == extent)
        return;
    m_itemExtent = extent;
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

void LazyListLayoutItem::updatePolish()
{
    const double padMainStart = m_horizontal ? m_padLeft : m_padTop;
    const double padMainEnd = m_horizontal ? m_padRight : m_padBottom;
    const double padCrossStart = m_horizontal ? m_padTop : m_padLeft;
    const double padCrossEnd = m_horizontal ? m_padBottom : m_padRight;
    const double crossRoom = std::max(0.0, (m_horizontal ? height() : width()) - padCrossStart - padCrossEnd);

    // Pass 1: the tile size. Grid tiles follow from the columns and the aspect ratio; list rows
    // from the item extent, else the first realised item's natural length.
    const int columns = columnsFor(crossRoom);
    const double tileCross = std::max(0.0, (crossRoom - m_runSpacing * (columns - 1)) / columns);
    double rowExtent = kEstimatedExtent;
    if (m_grid)
        rowExtent = tileCross / m_aspectRatio;
    else if (m_itemExtent)
        rowExtent = *m_itemExtent;
    else if (m_measuredExtent)
        rowExtent = *m_measuredExtent;
    const double stride = rowExtent + m_spacing;

    // Pass 2: the content's length, which is also the list's natural length (shrink-wrapping
    // where the parent leaves the length open).
    const std::size_t rows = (m_count + std::size_t(columns) - 1) / std::size_t(columns);
    const double content = padMainStart + padMainEnd + (rows ? double(rows) * stride - m_spacing : 0);
    if (m_horizontal)
        setImplicitSize(content, implicitHeight());
    else
        setImplicitSize(implicitWidth(), content);
    setContentExtent(content);

    // Pass 3: the rows within the viewport plus the cache margin.
    const double cache = m_cacheExtent.value_or(kDefaultCacheExtent);
    // A list taller than the window (shrink-wrapped, or not yet given its share) shows at most
    // the part inside the window.
    double shownFrom = 0, shownTo = viewportExtent();
    if (window()) {
        const QRectF inWindow = mapRectFromScene(QRectF(QPointF(0, 0), window()->size()));
        shownFrom = std::max(shownFrom, m_horizontal ? inWindow.left() : inWindow.top());
        shownTo = std::min(shownTo, m_horizontal ? inWindow.right() : inWindow.bottom());
        shownTo = std::max(shownTo, shownFrom);
    }
    const double from = scrollOffset() + shownFrom - cache - padMainStart;
    const double to = scrollOffset() + shownTo + cache - padMainStart;
    std::size_t firstRow = from <= 0 ? 0 : std::size_t(from / stride);
    std::size_t endRow = to <= 0 ? 0 : std::min(rows, std::size_t(std::ceil(to / stride)));
    if (viewportExtent() <= 0 && rows)
        endRow = std::min(rows, std::size_t(1)); // measure one item before the list has a size
    firstRow = std::min(firstRow, endRow);
    const std::size_t first = firstRow * std::size_t(columns);
    const std::size_t end = std::min(m_count, endRow * std::size_t(columns));

    // Pass 4: realise that window when it moved or the records changed.
    if (m_dirty || first != m_first || end != m_end) {
        m_dirty = false;
        m_first = first;
        m_end = end;
        m_items.clear();
        if (m_realise)
            for (QQuickItem* item : m_realise(first, end))
                m_items.emplace_back(item);
    }

    // The first measurement fixes every row's length from then on; lay out again with it.
    if (!m_grid && !m_itemExtent && !m_measuredExtent && !m_items.empty() && m_items.front()) {
        const double natural = m_horizontal ? m_items.front()->implicitWidth() : m_items.front()->implicitHeight();
        if (natural > 0) {
            m_measuredExtent = natural;
            polish();
        }
    }

    // Pass 5: place the realised items on their rows and columns.
    const double listCross = m_grid ? tileCross : crossRoom;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        QQuickItem* item = m_items[i];
        if (!item)
            continue;
        const std::size_t index = first + i;
        const double main = padMainStart + double(index / std::size_t(columns)) * stride - scrollOffset();
        const double cross = padCrossStart + double(index % std::size_t(columns)) * (tileCross + m_runSpacing);
        if (m_horizontal) {
            item->setPosition({main, cross});
            item->setSize({rowExtent, listCross});
        } else {
            item->setPosition({cross, main});
            item->setSize({listCross, rowExtent});
        }
    }
    layoutDone();
}

} // namespace kelvane::ui
