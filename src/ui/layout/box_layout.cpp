/*
 * Each setter stores its setting and recomputes the natural size at once where that size depends
 * on it. It then polishes the box, and polishes the parent too where fillsOffer() may have
 * changed. updatePolish() places and sizes the one child from the box's current size, the padding
 * and the alignment.
 */
#include "ui/layout/box_layout.h"

#include <algorithm>

namespace kelvane::ui {

BoxLayoutItem::BoxLayoutItem(QQuickItem* parent) : QQuickItem(parent) {}

void BoxLayoutItem::setChild(QQuickItem* child)
{
    if (m_child == child)
        return;
    // The old child's size watches are dropped so it no longer relayouts this box.
    disconnect(m_watchWidth);
    disconnect(m_watchHeight);
    m_child = child;
    if (child) {
        // A change in the child's natural size changes both this box's natural size and where the
        // child sits.
        auto changed = [this] {
            updateImplicitSize();
            polish();
        };
        m_watchWidth = connect(child, &QQuickItem::implicitWidthChanged, this, changed);
        m_watchHeight = connect(child, &QQuickItem::implicitHeightChanged, this, changed);
    }
    updateImplicitSize();
    polish();
    polishParent();
}

void BoxLayoutItem::polishParent()
{
    if (QQuickItem* parent = parentItem())
        parent->polish();
}

void BoxLayoutItem::setChildSize(std::optional<double> width, std::optional<double> height)
{
    if (m_childWidth == width && m_childHeight == height)
        return;
    m_childWidth = width;
    m_childHeight = height;
    updateImplicitSize();
    polish();
    polishParent();
}

void BoxLayoutItem::setFillsWhenEmpty(bool fills)
{
    if (m_fillsWhenEmpty == fills)
        return;
    m_fillsWhenEmpty = fills;
    polish();
}

bool BoxLayoutItem::fillsOffer(Qt::Orientation axis) const
{
    const bool horizontal = axis == Qt::Horizontal;
    // A box of an exact size takes that size whatever is offered.
    if (horizontal ? m_fixedWidth : m_fixedHeight)
        return false;
    // An aligned box fills what it is offered, whether it holds a child or not.
    if (m_alignment)
        return true;
    if (!m_child)
        return m_fillsWhenEmpty;
    // Without alignment the box hugs its child, so it fills as its child does.
    if (horizontal ? m_childWidth : m_childHeight)
        return false;
    return ui::fillsOffer(m_child, axis);
}

void BoxLayoutItem::setPadding(Padding padding)
{
    if (m_padding == padding)
        return;
    m_padding = padding;
    updateImplicitSize();
    polish();
}

void BoxLayoutItem::setAlignment(std::optional<Align> alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    polish();
    polishParent(); // whether the box fills what it is offered may have changed
}

void BoxLayoutItem::setFixedSize(std::optional<double> width, std::optional<double> height)
{
    if (m_fixedWidth == width && m_fixedHeight == height)
        return;
    m_fixedWidth = width;
    m_fixedHeight = height;
    updateImplicitSize();
    polish();
    polishParent();
}

void BoxLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a new size changes the child's placement, not a move.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void BoxLayoutItem::updateImplicitSize()
{
    // Example: a child of natural size 100×40 with padding 8 on every side gives 116×56; with a
    // fixed width of 200 it gives 200×56.
    const double childW = m_child ? m_childWidth.value_or(m_child->implicitWidth()) : 0;
    const double childH = m_child ? m_childHeight.value_or(m_child->implicitHeight()) : 0;
    setImplicitSize(m_fixedWidth.value_or(childW + m_padding.left + m_padding.right),
                    m_fixedHeight.value_or(childH + m_padding.top + m_padding.bottom));
}

void BoxLayoutItem::updatePolish()
{
    const double padX = m_padding.left + m_padding.right;
    const double padY = m_padding.top + m_padding.bottom;
    // An empty box has nothing to place.
    if (!m_child)
        return;
    // An aligned child keeps its natural size, or takes the whole inner box where it fills.
    const double childW = m_childWidth.value_or(ui::fillsOffer(m_child, Qt::Horizontal) ? width() : m_child->implicitWidth());
    const double childH = m_childHeight.value_or(ui::fillsOffer(m_child, Qt::Vertical) ? height() : m_child->implicitHeight());
    const double innerW = std::max(0.0, width() - padX);
    const double innerH = std::max(0.0, height() - padY);
    // Without an alignment the child always takes the whole inner box.
    if (!m_alignment) {
        m_child->setPosition({m_padding.left, m_padding.top});
        m_child->setSize({innerW, innerH});
        return;
    }
    const double w = std::min(childW, innerW);
    const double h = std::min(childH, innerH);
    m_child->setSize({w, h});
    // Example: inner width 200 and child width 50 put the child at 0 for x = -1, 75 for x = 0 and
    // 150 for x = 1, plus the left padding.
    m_child->setPosition({m_padding.left + (innerW - w) * (m_alignment->x + 1) / 2,
                          m_padding.top + (innerH - h) * (m_alignment->y + 1) / 2});
}

} // namespace kelvane::ui
