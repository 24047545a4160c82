/*
 * Lays out and draws a bar chart and tracks which rod is touched, animating from the previous
 * model (m_from) to the current one (m_to). layoutOf is the single source of rectangles: it finds
 * the y range, spaces the groups along x and gives each rod its box, and hit testing, rod
 * rectangles, axis placement and drawing each call it again instead of keeping a copy. Pointer
 * touches and the keyboard cursor both end in m_touched through rodAt. shownRods reads m_touched
 * when the chart is interactive and the rods' "selected" flags otherwise, and drawChart and
 * shownTooltips draw from that list.
 */
#include "ui/controls/charts/bar_chart_item.h"

#include "ui/items/decoration_item.h"
#include "ui/items/qt_values.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kelvane::ui {
namespace {

// The kinds after which no rod stays touched; touched() clears m_touched for each of them.
bool endsTouch(const std::string& kind)
{
    return kind == "TapUpEvent" || kind == "TapCancelEvent" || kind == "PanEndEvent" || kind == "PanCancelEvent" ||
           kind == "PointerExitEvent" || kind == "LongPressEnd";
}

// t = 0 gives a, t = 1 gives b; lerp(2, 6, 0.25) = 3.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// The model between `from` and `to` at `t`: rods and stack items at the same places move their values.
BarChartModel between(const BarChartModel& from, const BarChartModel& to, double t)
{
    // Starting from `to` makes groups, rods and stack items that exist only in the new model, and
    // every field other than the y values, show at once; only indices present in both models move.
    // An old toY of 4 and a new one of 10 give 7 at t = 0.5.
    BarChartModel out = to;
    for (std::size_t g = 0; g < out.groups.size() && g < from.groups.size(); ++g)
        for (std::size_t r = 0; r < out.groups[g].rods.size() && r < from.groups[g].rods.size(); ++r) {
            BarChartRod& rod = out.groups[g].rods[r];
            const BarChartRod& old = from.groups[g].rods[r];
            rod.fromY = lerp(old.fromY, rod.fromY, t);
            rod.toY = lerp(old.toY, rod.toY, t);
            for (std::size_t s = 0; s < rod.stack.size() && s < old.stack.size(); ++s) {
                rod.stack[s].fromY = lerp(old.stack[s].fromY, rod.stack[s].fromY, t);
                rod.stack[s].toY = lerp(old.stack[s].toY, rod.stack[s].toY, t);
            }
        }
    return out;
}

// A missing width falls back to 8, and a negative one counts as 0.
double rodWidth(const BarChartRod& rod) { return std::max(0.0, rod.width.value_or(BarChartItem::kDefaultRodWidth)); }

double groupWidth(const BarChartGroup& g)
{
    double w = 0;
    // Stacked on each other the group is as wide as its widest rod; side by side it is the sum
    // plus one barsSpace per pair, so three rods of 8 with the default space of 2 give 24 + 4 =
    // 28.
    if (g.groupVertically) {
        for (const BarChartRod& r : g.rods)
            w = std::max(w, rodWidth(r));
        return w;
    }
    for (const BarChartRod& r : g.rods)
        w += rodWidth(r);
    // The guard keeps size() - 1 from wrapping around for a group with no rods.
    if (!g.rods.empty())
        w += g.barsSpace.value_or(BarChartItem::kDefaultBarsSpace) * double(g.rods.size() - 1);
    return w;
}

} // namespace

BarChartItem::BarChartItem(QQuickItem* parent) : ChartItem(parent) {}

void BarChartItem::setModel(BarChartModel model)
{
    // Both models empty means nothing has been shown, so the model appears without animating; a
    // model with no groups counts as empty here too.
    const bool first = m_to.groups.empty() && m_from.groups.empty();
    m_from = std::move(m_to);
    m_to = std::move(model);
    // The group index is checked first, so the rod check indexes only existing groups; a touch on
    // a rod the new model lacks is dropped, keeping later indexing in range.
    if (m_touched && (m_touched->group >= int(m_to.groups.size()) ||
                      m_touched->rod >= int(m_to.groups[m_touched->group].rods.size())))
        m_touched.reset();
    startAnimation(first ? std::nullopt : m_to.common.animate);
}

BarChartItem::Layout BarChartItem::layoutOf(const BarChartModel& model, double t, const BarChartModel* from) const
{
    // Values come from the interpolated model while animating, but the axes and any fixed minY or
    // maxY come from `model` itself.
    const BarChartModel shown = from && t < 1 ? between(*from, model, t) : model;
    Layout out;
    AxisFrame& f = out.frame;
    f = axisFrame(model.common.axes, boundingRect());

    // Pass 1: the y range — the rods, their stacks and backgrounds, and 0 — unless the chart sets it.
    double lo = 0, hi = 0;
    // lo and hi start at 0, so 0 is always in the range: rods spanning 3 to 9 give 0 to 9.
    for (const BarChartGroup& g : shown.groups)
        for (const BarChartRod& r : g.rods) {
            lo = std::min({lo, r.fromY, r.toY});
            hi = std::max({hi, r.fromY, r.toY});
            for (const BarChartStackItem& s : r.stack) {
                lo = std::min({lo, s.fromY, s.toY});
                hi = std::max({hi, s.fromY, s.toY});
            }
            if (r.bgFromY)
                lo = std::min(lo, *r.bgFromY), hi = std::max(hi, *r.bgFromY);
            if (r.bgToY)
                lo = std::min(lo, *r.bgToY), hi = std::max(hi, *r.bgToY);
        }
    // A fixed minY or maxY replaces only its own end of the computed range.
    f.minY = model.common.minY.value_or(lo);
    f.maxY = model.common.maxY.value_or(hi);
    // An empty or inverted range, such as 0 to 0 with no groups, becomes one unit tall; the
    // negated form also catches NaN.
    if (!(f.maxY > f.minY))
        f.maxY = f.minY + 1;
    // Groups are placed in pixels below, not through this nominal 0 to 1 x range.
    f.minX = 0;
    f.maxX = 1;

    // Pass 2: the groups along x — evenly spaced, or centred with "groupsSpace" between them.
    std::vector<double> widths;
    double total = 0;
    for (const BarChartGroup& g : shown.groups) {
        widths.push_back(groupWidth(g));
        total += widths.back();
    }
    const std::size_t n = shown.groups.size();
    double x = f.plot.left(), gap = 0;
    if (model.groupsSpace) {
        gap = *model.groupsSpace;
        // With "groupsSpace" the groups and their fixed gaps are centred: a plot 200 wide with two
        // groups of 28 and a gap of 20 starts at left + (200 - 56 - 20) / 2 = left + 62.
        x += (f.plot.width() - total - gap * double(n ? n - 1 : 0)) / 2;
    } else {
        // Without it the spare width becomes n + 1 equal gaps, before, between and after the
        // groups: (200 - 56) / 3 = 48 each. With no groups it divides by 1.
        gap = (f.plot.width() - total) / double(n + 1);
        x += gap;
    }
    // Pass 3: each rod's rectangle, from its "fromY" to its "toY".
    for (std::size_t gi = 0; gi < n; ++gi) {
        const BarChartGroup& g = shown.groups[gi];
        out.groupCenters.push_back(x + widths[gi] / 2);
        std::vector<QRectF> rods;
        double rx = x;
        for (const BarChartRod& r : g.rods) {
            const double w = rodWidth(r);
            // Rods on each other are centred in the group's width; rods side by side follow rx,
            // which moves on by each rod's width plus barsSpace.
            const double left = g.groupVertically ? x + (widths[gi] - w) / 2 : rx;
            const double y1 = f.py(r.fromY), y2 = f.py(r.toY);
            // min and abs make the box cover fromY to toY whichever is higher, so rods below zero
            // work too.
            rods.emplace_back(left, std::min(y1, y2), w, std::abs(y1 - y2));
            if (!g.groupVertically)
                rx += w + g.barsSpace.value_or(kDefaultBarsSpace);
        }
        out.rods.push_back(std::move(rods));
        x += widths[gi] + gap;
    }
    return out;
}

AxisFrame BarChartItem::frame() const { return layoutOf(m_to, 1, nullptr).frame; }

// Uses the layout at rest; at() throws std::out_of_range for indices outside the model.
QRectF BarChartItem::rodRect(int group, int rod) const { return layoutOf(m_to, 1, nullptr).rods.at(group).at(rod); }

std::optional<BarChartItem::RodHit> BarChartItem::rodAt(QPointF position) const
{
    // Hits are tested against the layout at rest even during an animation.
    const Layout l = layoutOf(m_to, 1, nullptr);
    for (std::size_t g = 0; g < l.rods.size(); ++g)
        for (std::size_t r = 0; r < l.rods[g].size(); ++r) {
            // The rod's box grown by kTouchSlack (4) on every side.
            const QRectF reach = l.rods[g][r].adjusted(-kTouchSlack, -kTouchSlack, kTouchSlack, kTouchSlack);
            if (!reach.contains(position))
                continue;
            // stackItem stays -1 when the point is on the rod but in none of its stack items; the
            // first item whose span holds y wins.
            RodHit hit{int(g), int(r), -1};
            const auto& stack = m_to.groups[g].rods[r].stack;
            for (std::size_t s = 0; s < stack.size(); ++s) {
                const double y1 = l.frame.py(stack[s].fromY), y2 = l.frame.py(stack[s].toY);
                if (position.y() >= std::min(y1, y2) && position.y() <= std::max(y1, y2)) {
                    hit.stackItem = int(s);
                    break;
                }
            }
            // The first rod in group, then rod, order whose reach holds the point wins, so where
            // two reaches overlap the earlier rod is hit.
            return hit;
        }
    return std::nullopt;
}

// Group-major order; m_keyCursor indexes this list.
std::vector<std::pair<int, int>> BarChartItem::allRods() const
{
    std::vector<std::pair<int, int>> out;
    for (std::size_t g = 0; g < m_to.groups.size(); ++g)
        for (std::size_t r = 0; r < m_to.groups[g].rods.size(); ++r)
            out.emplace_back(int(g), int(r));
    return out;
}

std::vector<std::pair<int, int>> BarChartItem::shownRods() const
{
    // Interactive charts show only the touched rod; others show every rod marked "selected".
    if (m_to.common.interactive)
        return m_touched ? std::vector<std::pair<int, int>>{{m_touched->group, m_touched->rod}}
                         : std::vector<std::pair<int, int>>{};
    std::vector<std::pair<int, int>> out;
    for (const auto& [g, r] : allRods())
        if (m_to.groups[g].rods[r].selected)
            out.emplace_back(g, r);
    return out;
}

std::vector<std::vector<std::string>> BarChartItem::shownTooltips() const
{
    std::vector<std::vector<std::string>> out;
    for (const auto& [g, r] : shownRods())
        if (const auto& item = m_to.groups[g].rods[r].tooltip; item.show)
            out.push_back({item.text});
    return out;
}

void BarChartItem::drawChart(QPainter& painter)
{
    const double t = progress();
    // The drawn values and the layout both come from the same interpolated model, so rods move as
    // they animate.
    const BarChartModel shown = t < 1 ? between(m_from, m_to, t) : m_to;
    const Layout l = layoutOf(m_to, t, &m_from);
    const AxisFrame& f = l.frame;
    const ChartCommon& c = m_to.common;
    const QRectF bounds = boundingRect();

    // Pass 1: background and the horizontal grid (a bar chart's x is its groups: no vertical grid of values).
    if (c.background)
        painter.fillRect(f.plot, toQColor(*c.background));
    drawGrid(painter, f, c, palette(), false);
    if (c.verticalGrid) {
        // Lines stand at the group centres; without a line of its own the grid uses the palette's
        // grid colour, width 1, dashed 8 on and 4 off.
        painter.setPen(c.verticalGrid->line ? chartPen(toQColor(c.verticalGrid->line->color),
                                                       c.verticalGrid->line->width, c.verticalGrid->line->dash)
                                            : chartPen(palette().gridLine, 1, {8, 4}));
        for (double x : l.groupCenters)
            painter.drawLine(QPointF(x, f.plot.top()), QPointF(x, f.plot.bottom()));
    }

    // Pass 2: rods — background rod, the rod, its stack items inside its outline, its border.
    for (std::size_t g = 0; g < shown.groups.size(); ++g)
        for (std::size_t r = 0; r < shown.groups[g].rods.size(); ++r) {
            const BarChartRod& rod = shown.groups[g].rods[r];
            const QRectF box = l.rods[g][r];
            BoxDecoration shape;
            shape.borderRadius = rod.borderRadius;
            if (rod.hasBackground) {
                // A background rod without ends spans the whole y range, from minY to maxY.
                const double y1 = f.py(rod.bgFromY.value_or(f.minY)), y2 = f.py(rod.bgToY.value_or(f.maxY));
                const QRectF bg(box.left(), std::min(y1, y2), box.width(), std::abs(y1 - y2));
                // A gradient wins over a colour, which wins over the palette's rod background.
                const QBrush brush = rod.bgGradient ? DecorationItem::gradientBrush(*rod.bgGradient, bg)
                                     : rod.bgColor  ? QBrush(toQColor(*rod.bgColor))
                                                    : QBrush(palette().rodBackground);
                painter.fillPath(DecorationItem::outline(bg, shape), brush);
            }
            // An empty rod, such as fromY equal to toY, still has its background drawn, but no
            // fill, stack items or border.
            if (box.height() <= 0 || box.width() <= 0)
                continue;
            const QPainterPath outline = DecorationItem::outline(box, shape);
            painter.fillPath(outline, rod.gradient ? DecorationItem::gradientBrush(*rod.gradient, box)
                                                   : QBrush(toQColor(rod.color)));
            if (!rod.stack.empty()) {
                painter.save();
                // Clipping to the rod's outline keeps stack items inside rounded corners;
                // restore() drops the clip and the pen set below.
                painter.setClipPath(outline, Qt::IntersectClip);
                for (const BarChartStackItem& s : rod.stack) {
                    const double y1 = f.py(s.fromY), y2 = f.py(s.toY);
                    const QRectF item(box.left(), std::min(y1, y2), box.width(), std::abs(y1 - y2));
                    painter.fillRect(item, toQColor(s.color));
                    if (s.border && s.border->width > 0) {
                        painter.setPen(QPen(toQColor(s.border->color), s.border->width));
                        painter.setBrush(Qt::NoBrush);
                        painter.drawRect(item);
                    }
                }
                painter.restore();
            }
            // The border is drawn after the stack items so it stays on top of them.
            if (rod.border && rod.border->width > 0) {
                painter.setPen(QPen(toQColor(rod.border->color), rod.border->width));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(outline);
            }
        }

    // Pass 3: border, axis numbers (the x axis at the groups), tooltips.
    drawBorder(painter, f, c);
    std::vector<std::pair<double, double>> xLabels;
    // Each group's x value is labelled at its centre.
    for (std::size_t g = 0; g < shown.groups.size(); ++g)
        xLabels.emplace_back(double(shown.groups[g].x), l.groupCenters[g]);
    drawAxisNumbers(painter, f, c.axes, palette(), fontOf(palette().labelStyle), bounds, xLabels);
    for (const auto& [g, r] : shownRods()) {
        const BarChartRod& rod = shown.groups[g].rods[r];
        const QRectF box = l.rods[g][r];
        // In automatic direction a rod whose toY lies below its fromY gets its tooltip below it.
        const bool downwards = rod.toY < rod.fromY;
        const bool below = c.tooltip.direction == ChartTooltipLook::Direction::bottom ||
                           (c.tooltip.direction == ChartTooltipLook::Direction::automatic && downwards);
        ChartTooltip tip;
        // Anchored at the top centre of the box, with the box's bottom passed for a tooltip below.
        tip.anchor = QPointF(box.center().x(), box.top());
        tip.anchorBottom = box.bottom();
        tip.items.push_back(rod.tooltip);
        drawTooltips(painter, {tip}, c.tooltip, bounds, f.plot, palette(), below);
    }
}

void BarChartItem::placeElements()
{
    // Uses the layout at rest and the same group labels that drawChart draws.
    const Layout l = layoutOf(m_to, 1, nullptr);
    std::vector<std::pair<double, double>> xLabels;
    for (std::size_t g = 0; g < m_to.groups.size(); ++g)
        xLabels.emplace_back(double(m_to.groups[g].x), l.groupCenters[g]);
    placeAxisElements(placements(), l.frame, m_to.common.axes, boundingRect(), xLabels);
}

void BarChartItem::touched(const std::string& kind, std::optional<QPointF> position)
{
    // Non-interactive charts ignore touches; their tooltips follow the "selected" rods instead.
    if (!m_to.common.interactive)
        return;
    // Any other kind tests the hit again, so moving off every rod also clears m_touched.
    if (endsTouch(kind) || !position)
        m_touched.reset();
    else
        m_touched = rodAt(*position);
}

void BarChartItem::touchAtKeyCursor(const std::string& kind)
{
    const auto rods = allRods();
    // Does nothing when no rod is chosen or when the cursor points past a model that has shrunk.
    if (m_keyCursor < 0 || m_keyCursor >= int(rods.size()))
        return;
    // Replays the key action as a touch at the centre of the rod's box at rest.
    touch(kind, rodRect(rods[m_keyCursor].first, rods[m_keyCursor].second).center());
}

void BarChartItem::keyStep(int step)
{
    const int n = int(allRods().size());
    if (n == 0)
        return;
    // The first step picks the first rod going forward or the last going back; later steps stop at
    // the ends without wrapping, so with 5 rods a cursor at 4 stepping +1 stays at 4.
    m_keyCursor = m_keyCursor < 0 ? (step > 0 ? 0 : n - 1) : std::clamp(m_keyCursor + step, 0, n - 1);
    touchAtKeyCursor("PointerHoverEvent");
}

void BarChartItem::keyChoose()
{
    // With no rod chosen yet, choosing moves to the first rod before tapping it.
    if (m_keyCursor < 0)
        keyStep(1);
    // Down, up, then hover, the same sequence a pointer tap produces.
    touchAtKeyCursor("TapDownEvent");
    touchAtKeyCursor("TapUpEvent");
    touchAtKeyCursor("PointerHoverEvent");
}

void BarChartItem::keyClear()
{
    if (m_keyCursor < 0)
        return;
    m_keyCursor = -1;
    // The pointer exit without a position clears m_touched.
    touch("PointerExitEvent", std::nullopt);
}

} // namespace kelvane::ui
