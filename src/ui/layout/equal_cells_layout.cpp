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
        disconnect(data.item, nullptr, this, nullptr);
        updateImplicitSize();
    }
}

void EqualCellsItem::updateImplicitSize()
{
    double cellWidth = 0;
    double cellHeight = 0;
    int count = 0;
    for (QQuickItem* child : childItems()) {
        if (!child->isVisible())
            continue;
        cellWidth = std::max(cellWidth, child->implicitWidth());
        cellHeight = std::max(cellHeight, child->implicitHeight());
        ++count;
    }
    setImplicitSize(m_vertical ? cellWidth : cellWidth * count, m_vertical ? cellHeight * count : cellHeight);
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
    // The cells share the box equally along the axis and fill it across.
    const auto children = childItems();
    const auto count = std::count_if(children.begin(), children.end(), [](QQuickItem* c) { return c->isVisible(); });
    m_cells.clear();
    if (count == 0) {
        emit laidOut();
        return;
    }
    const double step = (m_vertical ? height() : width()) / double(count);
    int i = 0;
    for (QQuickItem* child : children) {
        if (!child->isVisible())
            continue;
        const QRectF cell = m_vertical ? QRectF(0, step * i, width(), step) : QRectF(step * i, 0, step, height());
        child->setPosition(cell.topLeft());
        child->setSize(cell.size());
        m_cells.push_back(cell);
        ++i;
    }
    emit laidOut();
}

} // namespace kelvane::ui
