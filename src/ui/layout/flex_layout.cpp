#include "ui/layout/flex_layout.h"

#include "ui/element/layout_direction.h"

#include <algorithm>
#include <cmath>

namespace kelvane::ui {

FlexLayoutItem::FlexLayoutItem(QQuickItem* parent) : ScrollingItem(parent) {}

void FlexLayoutItem::setAxis(Axis axis)
{
    if (m_axis == axis)
        return;
    m_axis = axis;
    setScrollsVertically((m_axis == Axis::vertical) != m_wrap);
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

void FlexLayoutItem::setCrossOffered(bool offered)
{
    if (m_crossOffered == offered)
        return;
    m_crossOffered = offered;
    polish();
}

bool FlexLayoutItem::fillsOffer(Qt::Orientation axis) const
{
    const bool main = (axis == Qt::Vertical) == (m_axis == Axis::vertical);
    // Wrapping, the runs fill the main axis as a single line would; across, they stack.
    if (main)
        return m_fillsMainAxis;
    if (m_wrap)
        return false;
    if (m_cross == CrossAxisAlignment::stretch)
        return true;
    // Across, the layout is as wide as its widest child: a child that fills what it is offered (an
    // empty box, a row in a column) makes it as wide as the offer, which it passes on.
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        const auto& fixed = axis == Qt::Horizontal ? e.hints.width : e.hints.height;
        return e.item && e.item->isVisible() && !fixed && ui::fillsOffer(e.item, axis);
    });
}

void FlexLayoutItem::setEntries(std::vector<Entry> entries)
{
    // A parent re-applies whenever one of its children changes. With the same children and hints
    // there is nothing to rewire or lay out again: a child whose natural size changed polishes
    // the layout through its watch.
    if (std::equal(entries.begin(), entries.end(), m_entries.begin(), m_entries.end(),
                   [](const Entry& a, const Entry& b) { return a.item == b.item && a.hints == b.hints; }))
        return;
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

void FlexLayoutItem::setWrap(bool wrap, double runSpacing, MainAxisAlignment runAlignment)
{
    if (m_wrap == wrap && m_runSpacing == runSpacing && m_runAlignment == runAlignment)
        return;
    m_wrap = wrap;
    m_runSpacing = runSpacing;
    m_runAlignment = runAlignment;
    // A wrapping column grows sideways, so it scrolls sideways (and a wrapping row downwards).
    setScrollsVertically((m_axis == Axis::vertical) != m_wrap);
    polish();
}

void FlexLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    ScrollingItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void FlexLayoutItem::updatePolish()
{
    if (m_wrap) {
        layoutRuns();
        return;
    }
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
    const double reportedMain = m_reportsNaturalMain ? naturalMain : 0;
    if (vertical)
        setImplicitSize(widestCross, reportedMain);
    else
        setImplicitSize(reportedMain, widestCross);

    // Pass 3: expanded children share what is left of a bounded main axis. A scrolling layout
    // is as long as its content, at least its viewport.
    const double ownMain = scrollEnabled() ? std::max(mainOf(size()), naturalMain) : mainOf(size());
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
    double position = -scrollOffset();
    double between = m_spacing;
    const auto n = double(visible.size());
    switch (m_main) {
    case MainAxisAlignment::start:
        break;
    case MainAxisAlignment::end:
        position += leftover;
        break;
    case MainAxisAlignment::center:
        position += leftover / 2;
        break;
    case MainAxisAlignment::spaceBetween:
        between += n > 1 ? leftover / (n - 1) : 0;
        break;
    case MainAxisAlignment::spaceAround:
        position += n ? leftover / n / 2 : 0;
        between += n ? leftover / n : 0;
        break;
    case MainAxisAlignment::spaceEvenly:
        position += leftover / (n + 1);
        between += leftover / (n + 1);
        break;
    }

    // Pass 5: cross-axis size and placement; text wider than the layout is narrowed so it wraps.
    // Children that fill (a row in a column, a list across, an aligned box) take the room across
    // when it was offered; where the layout is only as wide as its widest child, they keep their
    // natural size, as along an unbounded axis.
    const double crossExtent = crossBounded ? availableCross : widestCross;
    const bool crossOffered = crossBounded && (m_crossOffered || availableCross > widestCross);
    const Qt::Orientation crossAxis = vertical ? Qt::Horizontal : Qt::Vertical;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        QQuickItem* item = visible[i]->item;
        const auto& h = visible[i]->hints;
        const bool fillsCross = crossOffered && !fixedCross(h) && ui::fillsOffer(item, crossAxis);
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
    mirrorIfRightToLeft();
    setContentExtent(ownMain);
    layoutDone();
}

void FlexLayoutItem::mirrorIfRightToLeft()
{
    // Right to left, "start" is the right edge: the left-to-right placement, mirrored.
    if (!isRightToLeft(this))
        return;
    for (const auto& entry : m_entries)
        if (entry.item && entry.item->isVisible())
            entry.item->setX(width() - entry.item->x() - entry.item->width());
}

void FlexLayoutItem::layoutRuns()
{
    const bool vertical = m_axis == Axis::vertical;
    auto fixedMain = [&](const LayoutHints& h) { return vertical ? h.height : h.width; };
    auto fixedCross = [&](const LayoutHints& h) { return vertical ? h.width : h.height; };
    auto implicitMain = [&](QQuickItem* i) { return vertical ? i->implicitHeight() : i->implicitWidth(); };
    auto implicitCross = [&](QQuickItem* i) { return vertical ? i->implicitWidth() : i->implicitHeight(); };

    // Pass 1: every child at its fixed or natural size (expansion has no meaning in a run).
    struct Child {
        QQuickItem* item;
        double main, cross;
    };
    std::vector<Child> children;
    for (auto& entry : m_entries)
        if (entry.item && entry.item->isVisible())
            children.push_back({entry.item, fixedMain(entry.hints).value_or(implicitMain(entry.item)),
                                fixedCross(entry.hints).value_or(implicitCross(entry.item))});

    // Pass 2: fill runs up to the main extent; a child longer than the extent gets a run of its own.
    struct Run {
        std::size_t first = 0, end = 0;
        double main = 0, cross = 0;
    };
    const double limit = mainOf(size());
    std::vector<Run> runs;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const double need = runs.empty() || runs.back().end == runs.back().first ? children[i].main
                                                                                  : runs.back().main + m_spacing + children[i].main;
        if (runs.empty() || (limit > 0 && need > limit && runs.back().end > runs.back().first)) {
            runs.push_back({i, i, 0, 0});
        }
        Run& run = runs.back();
        run.main = run.end == run.first ? children[i].main : run.main + m_spacing + children[i].main;
        run.cross = std::max(run.cross, children[i].cross);
        run.end = i + 1;
    }

    // Pass 3: the natural size: the longest run by the runs stacked with their spacing.
    double longest = 0, stacked = 0;
    for (const auto& run : runs) {
        longest = std::max(longest, run.main);
        stacked += run.cross;
    }
    if (!runs.empty())
        stacked += m_runSpacing * double(runs.size() - 1);
    const double reportedLongest = m_reportsNaturalMain ? longest : 0;
    if (vertical)
        setImplicitSize(stacked, reportedLongest);
    else
        setImplicitSize(reportedLongest, stacked);

    // Pass 4: place the runs across, then each child along its run. Scrolling moves the runs.
    auto distribute = [](MainAxisAlignment alignment, double leftover, double count, double& start, double& gap) {
        switch (alignment) {
        case MainAxisAlignment::start:
            break;
        case MainAxisAlignment::end:
            start += leftover;
            break;
        case MainAxisAlignment::center:
            start += leftover / 2;
            break;
        case MainAxisAlignment::spaceBetween:
            gap += count > 1 ? leftover / (count - 1) : 0;
            break;
        case MainAxisAlignment::spaceAround:
            start += count ? leftover / count / 2 : 0;
            gap += count ? leftover / count : 0;
            break;
        case MainAxisAlignment::spaceEvenly:
            start += leftover / (count + 1);
            gap += leftover / (count + 1);
            break;
        }
    };
    const double ownCross = scrollEnabled() ? std::max(crossOf(size()), stacked) : crossOf(size());
    double crossPos = -scrollOffset();
    double runGap = m_runSpacing;
    distribute(m_runAlignment, std::max(0.0, ownCross - stacked), double(runs.size()), crossPos, runGap);
    for (const auto& run : runs) {
        double mainPos = 0;
        double gap = m_spacing;
        distribute(m_main, std::max(0.0, limit - run.main), double(run.end - run.first), mainPos, gap);
        for (std::size_t i = run.first; i < run.end; ++i) {
            const Child& child = children[i];
            double cross = m_cross == CrossAxisAlignment::stretch ? run.cross : child.cross;
            double offset = 0;
            if (m_cross == CrossAxisAlignment::center)
                offset = (run.cross - cross) / 2;
            else if (m_cross == CrossAxisAlignment::end)
                offset = run.cross - cross;
            if (vertical) {
                child.item->setPosition({crossPos + offset, mainPos});
                child.item->setSize({cross, child.main});
            } else {
                child.item->setPosition({mainPos, crossPos + offset});
                child.item->setSize({child.main, cross});
            }
            mainPos += child.main + gap;
        }
        crossPos += run.cross + runGap;
    }
    mirrorIfRightToLeft();
    setContentExtent(ownCross);
    layoutDone();
}

} // namespace kelvane::ui
