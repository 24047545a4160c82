#include "layout/flex_layout.h"

#include <algorithm>
#include <cmath>

namespace kelvane::ui {

FlexLayoutItem::FlexLayoutItem(QQuickItem* parent) : QQuickItem(parent) {}

void FlexLayoutItem::setAxis(Axis axis)
{
    if (m_axis == axis)
        return;
    m_axis = axis;
    polish();
}

void FlexLayoutItem::setSpacing(double spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    polish();
}

void FlexLayoutItem::setMainAlignment(MainAxisAlignment alignment)
{
    if (m_main == alignment)
        return;
    m_main = alignment;
    polish();
}

void FlexLayoutItem::setCrossAlignment(CrossAxisAlignment alignment)
{
    if (m_cross == alignment)
        return;
    m_cross = alignment;
    polish();
}

void FlexLayoutItem::setFillsMainAxis(bool fills)
{
    if (m_fillsMainAxis == fills)
        return;
    m_fillsMainAxis = fills;
    polish();
}

void FlexLayoutItem::setEntries(std::vector<Entry> entries)
{
    for (auto& connection : m_watches)
        disconnect(connection);
    m_watches.clear();
    m_entries = std::move(entries);
    // A child whose natural size changes (text wrapped, a label changed) needs a new layout.
    for (auto& entry : m_entries) {
        if (!entry.item)
            continue;
        m_watches.push_back(connect(entry.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish));
        m_watches.push_back(connect(entry.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish));
    }
    polish();
}

void FlexLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void FlexLayoutItem::updatePolish()
{
    const bool vertical = m_axis == Axis::vertical;
    auto fixedMain = [&](const LayoutHints& h) { return vertical ? h.height : h.width; };
    auto fixedCross = [&](const LayoutHints& h) { return vertical ? h.width : h.height; };
    auto implicitMain = [&](QQuickItem* i) { return vertical ? i->implicitHeight() : i->implicitWidth(); };
    auto implicitCross = [&](QQuickItem* i) { return vertical ? i->implicitWidth() : i->implicitHeight(); };

    std::vector<Entry*> visible;
    for (auto& entry : m_entries)
        if (entry.item && entry.item->isVisible())
            visible.push_back(&entry);
    const double availableCross = crossOf(size());
    const bool crossBounded = availableCross > 0;

    // Pass 1: inflexible children take their fixed or natural main size; flexible ones wait.
    double inflexible = 0;
    int totalFlex = 0;
    double widestCross = 0;
    std::vector<double> mains(visible.size(), 0);
    for (std::size_t i = 0; i < visible.size(); ++i) {
        const auto& h = visible[i]->hints;
        QQuickItem* item = visible[i]->item;
        double cross = fixedCross(h).value_or(implicitCross(item));
        widestCross = std::max(widestCross, cross);
        if (h.expand && *h.expand > 0) {
            totalFlex += *h.expand;
            continue;
        }
        mains[i] = fixedMain(h).value_or(implicitMain(item));
        inflexible += mains[i];
    }
    const double gaps = visible.empty() ? 0 : m_spacing * double(visible.size() - 1);

    // Pass 2: the layout's own natural size, for its parent.
    double naturalMain = inflexible + gaps;
    if (vertical)
        setImplicitSize(widestCross, naturalMain);
    else
        setImplicitSize(naturalMain, widestCross);

    // Pass 3: expanded children share what is left of a bounded main axis.
    const double ownMain = mainOf(size());
    const double free = std::max(0.0, ownMain - inflexible - gaps);
    for (std::size_t i = 0; i < visible.size(); ++i) {
        const auto& h = visible[i]->hints;
        if (!(h.expand && *h.expand > 0))
            continue;
        const double share = totalFlex ? free * *h.expand / totalFlex : 0;
        mains[i] = h.expandLoose ? std::min(share, implicitMain(visible[i]->item)) : share;
    }
    double used = gaps;
    for (double m : mains)
        used += m;

    // Pass 4: main-axis placement.
    const double leftover = std::max(0.0, ownMain - used);
    double position = 0;
    double between = m_spacing;
    const auto n = double(visible.size());
    switch (m_main) {
    case MainAxisAlignment::start:
        break;
    case MainAxisAlignment::end:
        position = leftover;
        break;
    case MainAxisAlignment::center:
        position = leftover / 2;
        break;
    case MainAxisAlignment::spaceBetween:
        between += n > 1 ? leftover / (n - 1) : 0;
        break;
    case MainAxisAlignment::spaceAround:
        position = n ? leftover / n / 2 : 0;
        between += n ? leftover / n : 0;
        break;
    case MainAxisAlignment::spaceEvenly:
        position = leftover / (n + 1);
        between += leftover / (n + 1);
        break;
    }

    // Pass 5: cross-axis size and placement; text wider than the layout is narrowed so it wraps.
    const double crossExtent = crossBounded ? availableCross : widestCross;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        QQuickItem* item = visible[i]->item;
        const auto& h = visible[i]->hints;
        // A row inside a column (or a column inside a row) fills the room it is given, like the
        // outer layout does along its own main axis.
        const auto* flex = qobject_cast<FlexLayoutItem*>(item);
        const bool fillsCross =
            crossBounded && flex && flex->axis() != m_axis && flex->fillsMainAxis() && !fixedCross(h);
        double cross = (m_cross == CrossAxisAlignment::stretch || fillsCross)
                           ? crossExtent
                           : fixedCross(h).value_or(implicitCross(item));
        if (crossBounded)
            cross = std::min(cross, availableCross);
        double crossPos = 0;
        if (m_cross == CrossAxisAlignment::center)
            crossPos = (crossExtent - cross) / 2;
        else if (m_cross == CrossAxisAlignment::end)
            crossPos = crossExtent - cross;
        if (vertical) {
            item->setPosition({crossPos, position});
            item->setSize({cross, mains[i]});
        } else {
            item->setPosition({position, crossPos});
            item->setSize({mains[i], cross});
        }
        position += mains[i] + between;
    }
}

} // namespace kelvane::ui
