/*
 * Each added child's natural size and visibility are wired to updateImplicitSize(), which
 * recomputes the row's natural size and polishes it. updatePolish() then splits the box along the
 * axis among the visible children, records each cell and emits laidOut() so a painter behind the
 * cells can follow.
 */
#include "ui/layout/equal_cells_layout.h"

#include <algorithm>

namespace kelvane::ui {

EqualCellsItem::EqualCellsItem(QQuickItem* parent) : QQuickItem(parent) {}

void EqualCellsItem::setVertical(bool vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    updateImplicitSize();
    polish();
}

void EqualCellsItem::setProportional(bool proportional)
{
    if (proportional == m_proportional)
        return;
    m_proportional = proportional;
    updateImplicitSize();
    polish();
}

void EqualCellsItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        // A child's natural size decides the cells: follow it.
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &EqualCellsItem::updateImplicitSize);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &EqualCellsItem::updateImplicitSize);
        connect(data.item, &QQuickItem::visibleChanged, this, &EqualCellsItem::updateImplicitSize);
        updateImplicitSize();
    } else if (change == ItemChildRemovedChange) {
        // A removed child that lives on elsewhere must stop triggering this item's updates.
        disconnect(data.item, nullptr, this, nullptr);
        updateImplicitSize();
    }
}

void EqualCellsItem::updateImplicitSize()
{
    double cellWidth = 0;
    double cellHeight = 0;
    double sumWidth = 0;
    double sumHeight = 0;
    int count = 0;
    for (QQuickItem* child : childItems()) {
        // Hidden children take no cell and add nothing to the natural size.
        if (!child->isVisible())
            continue;
        cellWidth = std::max(cellWidth, child->implicitWidth());
        cellHeight = std::max(cellHeight, child->implicitHeight());
        sumWidth += child->implicitWidth();
        sumHeight += child->implicitHeight();
        ++count;
    }
    // Example: visible children 30, 50 and 40 wide, 20 high, in a row. Equal cells give 50 × 3 =
    // 150 by 20, and proportional cells give 120 by 20.
    const double along = m_proportional ? (m_vertical ? sumHeight : sumWidth) : (m_vertical ? cellHeight : cellWidth) * count;
    setImplicitSize(m_vertical ? cellWidth : along, m_vertical ? along : cellHeight);
    polish();
}

void EqualCellsItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void EqualCellsItem::updatePolish()
{
    // The cells share the box along the axis — equally, or in proportion to their children's
    // natural lengths — and fill it across.
    const auto children = childItems();
    // Only visible children count, so cells() holds one rectangle per visible child, in child
    // order.
    const auto count = std::count_if(children.begin(), children.end(), [](QQuickItem* c) { return c->isVisible(); });
    m_cells.clear();
    if (count == 0) {
        // laidOut() is emitted even with no cells, so listeners see the cleared list.
        emit laidOut();
        return;
    }
    const double length = m_vertical ? height() : width();
    double natural = 0;
    for (QQuickItem* child : children)
        if (child->isVisible())
            natural += m_vertical ? child->implicitHeight() : child->implicitWidth();
    // When every natural length is zero, proportional shares would divide by zero, so the cells
    // fall back to equal lengths.
    const bool proportional = m_proportional && natural > 0;
    double at = 0;
    for (QQuickItem* child : children) {
        if (!child->isVisible())
            continue;
        const double own = m_vertical ? child->implicitHeight() : child->implicitWidth();
        // Example: a length of 240 with natural lengths 30, 50 and 40 (sum 120) gives proportional
        // steps of 60, 100 and 80, and equal steps of 80 each.
        const double step = proportional ? length * own / natural : length / double(count);
        const QRectF cell = m_vertical ? QRectF(0, at, width(), step) : QRectF(at, 0, step, height());
        child->setPosition(cell.topLeft());
        child->setSize(cell.size());
        m_cells.push_back(cell);
        at += step;
    }
    emit laidOut();
}

} // namespace kelvane::ui
