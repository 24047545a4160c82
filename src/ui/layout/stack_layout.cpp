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
    // Pass 1: the stack's natural size is that of its largest non-positioned child.
    double naturalW = 0, naturalH = 0;
    for (const auto& e : m_entries) {
        if (!e.item || isPositioned(e.hints))
            continue;
        naturalW = std::max(naturalW, e.hints.width.value_or(e.item->implicitWidth()));
        naturalH = std::max(naturalH, e.hints.height.value_or(e.item->implicitHeight()));
    }
    setImplicitSize(naturalW, naturalH);

    const double W = width(), H = height();
    auto aligned = [](double room, double size, double align) { return (room - size) * (align + 1) / 2; };

    // Pass 2: non-positioned children by fit and alignment.
    // Pass 3: positioned children from their insets; a missing inset on both sides of an axis
    // falls back to the stack's alignment on that axis.
    for (const auto& e : m_entries) {
        if (!e.item)
            continue;
        const auto& h = e.hints;
        if (!isPositioned(h)) {
            double w = h.width.value_or(e.item->implicitWidth());
            double hh = h.height.value_or(e.item->implicitHeight());
            if (m_fit == Fit::expand) {
                w = W;
                hh = H;
            }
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
