#include "ui/layout/stack_layout.h"

#include <algorithm>

namespace kelvane::ui {

StackLayoutItem::StackLayoutItem(QQuickItem* parent) : QQuickItem(parent) {}

void StackLayoutItem::setFit(Fit fit)
{
    if (m_fit == fit)
        return;
    m_fit = fit;
    polish();
}

void StackLayoutItem::setAlignment(double x, double y)
{
    if (m_alignX == x && m_alignY == y)
        return;
    m_alignX = x;
    m_alignY = y;
    polish();
}

void StackLayoutItem::setExactSize(bool width, bool height)
{
    if (m_exactWidth == width && m_exactHeight == height)
        return;
    m_exactWidth = width;
    m_exactHeight = height;
    polish();
}

bool StackLayoutItem::childrenFill(Qt::Orientation axis) const
{
    if (m_fit == Fit::expand)
        return true;
    return m_fit == Fit::passthrough && (axis == Qt::Horizontal ? m_exactWidth : m_exactHeight);
}

bool StackLayoutItem::fillsOffer(Qt::Orientation axis) const
{
    // Without unpositioned children the stack takes what it is offered; with them, it fills when
    // one of them does (or all are made to).
    bool unpositioned = false;
    for (const auto& e : m_entries) {
        if (!e.item || !e.item->isVisible() || isPositioned(e.hints))
            continue;
        unpositioned = true;
        const auto& fixed = axis == Qt::Horizontal ? e.hints.width : e.hints.height;
        if (!fixed && ui::fillsOffer(e.item, axis))
            return true;
    }
    return !unpositioned || m_fit == Fit::expand;
}

void StackLayoutItem::setEntries(std::vector<Entry> entries)
{
    for (auto& connection : m_watches)
        disconnect(connection);
    m_watches.clear();
    m_entries = std::move(entries);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        QQuickItem* item = m_entries[i].item;
        if (!item)
            continue;
        item->setZ(double(i)); // later children paint over earlier ones whatever their item order
        m_watches.push_back(connect(item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish));
        m_watches.push_back(connect(item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish));
    }
    polish();
}

void StackLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void StackLayoutItem::updatePolish()
{
    // Pass 1: the stack's natural size is that of its largest unpositioned child; without one,
    // the far edges of its positioned children (what it shows along an unbounded axis).
    double naturalW = 0, naturalH = 0, reachW = 0, reachH = 0;
    bool unpositioned = false;
    for (const auto& e : m_entries) {
        if (!e.item || !e.item->isVisible())
            continue;
        const double w = e.hints.width.value_or(e.item->implicitWidth());
        const double h = e.hints.height.value_or(e.item->implicitHeight());
        if (isPositioned(e.hints)) {
            reachW = std::max(reachW, e.hints.left.value_or(0) + (e.hints.left && e.hints.right ? 0 : w) +
                                          e.hints.right.value_or(0));
            reachH = std::max(reachH, e.hints.top.value_or(0) + (e.hints.top && e.hints.bottom ? 0 : h) +
                                          e.hints.bottom.value_or(0));
            continue;
        }
        unpositioned = true;
        naturalW = std::max(naturalW, w);
        naturalH = std::max(naturalH, h);
    }
    setImplicitSize(unpositioned ? naturalW : reachW, unpositioned ? naturalH : reachH);

    const double W = width(), H = height();
    auto aligned = [](double room, double size, double align) { return (room - size) * (align + 1) / 2; };
    const bool fillW = childrenFill(Qt::Horizontal), fillH = childrenFill(Qt::Vertical);

    // Pass 2: unpositioned children by fit and alignment; one that fills takes the stack's size.
    // Pass 3: positioned children from their insets; a missing inset on both sides of an axis
    // falls back to the stack's alignment on that axis.
    for (const auto& e : m_entries) {
        if (!e.item)
            continue;
        const auto& h = e.hints;
        if (!isPositioned(h)) {
            double w = h.width.value_or(ui::fillsOffer(e.item, Qt::Horizontal) ? W : e.item->implicitWidth());
            double hh = h.height.value_or(ui::fillsOffer(e.item, Qt::Vertical) ? H : e.item->implicitHeight());
            if (fillW)
                w = W;
            if (fillH)
                hh = H;
            w = std::min(w, W);
            hh = std::min(hh, H);
            e.item->setSize({w, hh});
            e.item->setPosition({aligned(W, w, m_alignX), aligned(H, hh, m_alignY)});
            continue;
        }
        double w = h.width.value_or(e.item->implicitWidth());
        if (h.left && h.right)
            w = std::max(0.0, W - *h.left - *h.right);
        double hh = h.height.value_or(e.item->implicitHeight());
        if (h.top && h.bottom)
            hh = std::max(0.0, H - *h.top - *h.bottom);
        const double x = h.left ? *h.left : h.right ? W - *h.right - w : aligned(W, w, m_alignX);
        const double y = h.top ? *h.top : h.bottom ? H - *h.bottom - hh : aligned(H, hh, m_alignY);
        e.item->setSize({w, hh});
        e.item->setPosition({x, y});
    }
}

} // namespace kelvane::ui
