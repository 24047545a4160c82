/*
 * Draws a line chart from a LineChartModel and handles its touches and keyboard cursor. setModel
 * keeps the previous model as m_from, and drawChart interpolates the ranges and each point by
 * progress() between m_from and m_to. The frame, spotsAt, tooltips and keyboard all use m_to at
 * rest. drawChart paints in passes, from the background up to the tooltips, and only areas and
 * lines are clipped to the plot. An interactive chart shows the touched spots held in m_touched,
 * while a non-interactive one shows its selected points.
 */
#include "ui/controls/charts/line_chart_item.h"

#include "ui/items/decoration_item.h"
#include "ui/items/qt_values.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace kelvane::ui {
namespace {

constexpr double kCurveSmoothness = 0.35; // how far a curve's control points reach towards the neighbours
constexpr double kEmptyRangePad = 1;       // a range of one value is widened by this on each side

// The kinds after which the built-in touch handling hides its indicators and tooltips.
bool endsTouch(const std::string& kind)
{
    return kind == "TapUpEvent" || kind == "TapCancelEvent" || kind == "PanEndEvent" || kind == "PanCancelEvent" ||
           kind == "PointerExitEvent" || kind == "LongPressEnd";
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// A straight line of many more points than pixel columns, as drawn: per column its first, lowest, highest
// and last point, in order — the same pixels at a fraction of the segments. Points not in x order are
// kept as they are. O(points).
std::vector<QPointF> decimated(const std::vector<QPointF>& pts, double columns)
{
    // Fewer than four points per column are returned unchanged; a plot 300 columns wide needs at
    // least 1200 points before anything is dropped.
    if (double(pts.size()) < 4 * columns)
        return pts;
    std::vector<QPointF> out;
    out.reserve(std::size_t(columns * 4) + 4);
    std::size_t start = 0;
    while (start < pts.size()) {
        // A column is the whole pixel the x value falls in, so points 12.1 and 12.9 share column
        // 12.
        const double column = std::floor(pts[start].x());
        std::size_t end = start, low = start, high = start;
        while (end < pts.size() && std::floor(pts[end].x()) == column) {
            if (pts[end].y() < pts[low].y())
                low = end;
            if (pts[end].y() > pts[high].y())
                high = end;
            ++end;
        }
        // The order is only checked where one column's run ends, against the point that starts the
        // next.
        if (end < pts.size() && pts[end].x() < pts[end - 1].x())
            return pts; // not in x order
        // start <= min(low, high) <= max(low, high) <= end - 1, so the kept indices are in point
        // order and any repeats sit next to each other, which the check below skips.
        std::size_t keep[] = {start, std::min(low, high), std::max(low, high), end - 1};
        for (std::size_t i = 0; i < 4; ++i)
            if (i == 0 || keep[i] != keep[i - 1])
                out.push_back(pts[keep[i]]);
        start = end;
    }
    return out;
}

// The series' line through `pts` (straight or curved as the series says).
QPainterPath linePath(const LineChartSeries& s, const std::vector<QPointF>& pts)
{
    QPainterPath path;
    if (pts.empty())
        return path;
    path.moveTo(pts.front());
    if (!s.curved) {
        for (std::size_t i = 1; i < pts.size(); ++i)
            path.lineTo(pts[i]);
        return path;
    }
    // The control offset of the previous point, so each segment leaves prev in the direction its
    // own neighbours gave it; it is zero for the first segment.
    QPointF previousTemp(0, 0);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        // At the last point next equals cur, so its offset is only half the step from prev.
        const QPointF prev = pts[i - 1], cur = pts[i], next = pts[std::min(i + 1, pts.size() - 1)];
        // Example: prev (0,0), cur (10,10), next (20,0) gives temp (3.5, 0), a flat tangent at the
        // peak.
        QPointF temp = (next - prev) / 2 * kCurveSmoothness;
        // Each component is flattened when either neighbour is within the threshold of cur on that
        // axis, so near-flat runs do not bulge past their points.
        if (s.preventCurveOverShooting) {
            const double t = s.curveOverShootingThreshold;
            if (std::abs(next.y() - cur.y()) <= t || std::abs(cur.y() - prev.y()) <= t)
                temp.setY(0);
            if (std::abs(next.x() - cur.x()) <= t || std::abs(cur.x() - prev.x()) <= t)
                temp.setX(0);
        }
        path.cubicTo(prev + previousTemp, cur - temp, cur);
        previousTemp = temp;
    }
    return path;
}

// A gradient is preferred over a plain colour; with neither, the area paints nothing.
QBrush areaBrush(const LineChartArea& area, const QRectF& box)
{
    if (area.gradient)
        return DecorationItem::gradientBrush(*area.gradient, box);
    if (area.color)
        return toQColor(*area.color);
    return Qt::NoBrush;
}

void drawDot(QPainter& painter, const ChartDot& dot, QPointF at, QColor pointColor)
{
    // Without their own colours, the fill is the point colour and the stroke is a darker shade of
    // it.
    const QColor fill = dot.color ? toQColor(*dot.color) : pointColor;
    const QColor stroke = dot.strokeColor ? toQColor(*dot.strokeColor)
                                          : toQColor(darkenColor(Color::fromArgb(pointColor.rgba())));
    switch (dot.kind) {
    case ChartDot::Kind::none: return;
    case ChartDot::Kind::circle:
        if (dot.size <= 0)
            return;
        painter.setBrush(fill);
        painter.setPen(dot.strokeWidth > 0 ? QPen(stroke, dot.strokeWidth) : QPen(Qt::NoPen));
        // The size is used as the radius here but as the side length of the square below.
        painter.drawEllipse(at, dot.size, dot.size);
        return;
    case ChartDot::Kind::square:
        if (dot.size <= 0)
            return;
        painter.setBrush(fill);
        painter.setPen(dot.strokeWidth > 0 ? QPen(stroke, dot.strokeWidth) : QPen(Qt::NoPen));
        painter.drawRect(QRectF(at.x() - dot.size / 2, at.y() - dot.size / 2, dot.size, dot.size));
        return;
    case ChartDot::Kind::cross: {
        // The cross has no stroke of its own: its colour defaults to the stroke colour.
        const QColor color = dot.color ? toQColor(*dot.color) : stroke;
        painter.setPen(QPen(color, dot.strokeWidth));
        const double h = dot.size / 2;
        painter.drawLine(at + QPointF(-h, -h), at + QPointF(h, h));
        painter.drawLine(at + QPointF(-h, h), at + QPointF(h, -h));
        return;
    }
    }
}

} // namespace

LineChartItem::LineChartItem(QQuickItem* parent) : ChartItem(parent) {}

void LineChartItem::setModel(LineChartModel model)
{
    // Only a model replacing one that never had series is shown without the model's animate
    // setting.
    const bool first = m_to.series.empty() && m_from.series.empty();
    m_from = std::move(m_to);
    m_to = std::move(model);
    // A touch shown before may name spots that are gone.
    m_touched.erase(std::remove_if(m_touched.begin(), m_touched.end(),
                                   [&](const auto& s) {
                                       return s.first >= int(m_to.series.size()) ||
                                              s.second >= int(m_to.series[s.first]->points.size());
                                   }),
                    m_touched.end());
    startAnimation(first ? std::nullopt : m_to.common.animate);
}

LineChartItem::Ranges LineChartItem::rangesOf(const LineChartModel& model) const
{
    // With no points at all the bounds stay infinite, which the check below turns into the range 0
    // to 1 on both axes.
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    for (const auto& s : model.series)
        for (const LineChartPoint& p : s->points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    if (!std::isfinite(minX)) {
        minX = minY = 0;
        maxX = maxY = 1;
    }
    const ChartCommon& c = model.common;
    // A bound given by the chart replaces the one found in the data.
    Ranges r{c.minX.value_or(minX), c.maxX.value_or(maxX), c.minY.value_or(minY), c.maxY.value_or(maxY)};
    // One value only: widen what the data decided around it (a bound the chart was given stays).
    auto widen = [](double& lo, double& hi, bool loGiven, bool hiGiven) {
        if (hi > lo)
            return;
        if (!loGiven && !hiGiven) {
            lo -= kEmptyRangePad;
            hi += kEmptyRangePad;
        } else if (loGiven && !hiGiven) {
            hi = lo + kEmptyRangePad;
        } else {
            lo = hi - kEmptyRangePad;
        }
    };
    widen(r.minX, r.maxX, c.minX.has_value(), c.maxX.has_value());
    widen(r.minY, r.maxY, c.minY.has_value(), c.maxY.has_value());
    return r;
}

AxisFrame LineChartItem::frameFor(const Ranges& r) const
{
    // The plot rectangle and axis layout come from the axes and the item's size; only the value
    // ranges are replaced.
    AxisFrame f = axisFrame(m_to.common.axes, boundingRect());
    f.minX = r.minX;
    f.maxX = r.maxX;
    f.minY = r.minY;
    f.maxY = r.maxY;
    return f;
}

AxisFrame LineChartItem::frame() const { return frameFor(rangesOf(m_to)); }

QPointF LineChartItem::spotPosition(int series, int index) const
{
    const AxisFrame f = frame();
    // at() throws std::out_of_range for a series or point index the model does not have.
    const LineChartPoint& p = m_to.series.at(series)->points.at(index);
    return {f.px(p.x), f.py(p.y)};
}

std::vector<std::pair<int, int>> LineChartItem::spotsAt(QPointF position) const
{
    std::vector<std::pair<int, int>> out;
    const AxisFrame f = frame();
    for (std::size_t s = 0; s < m_to.series.size(); ++s) {
        const auto& points = m_to.series[s]->points;
        int best = -1;
        // At most one spot per series: the point whose pixel x is nearest, within kTouchReach,
        // with y ignored.
        double bestDistance = kTouchReach;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double d = std::abs(f.px(points[i].x) - position.x());
            // A tie keeps the earlier point: spots at pixels 100 and 108 touched at 104 are both 4
            // away, so 100 wins.
            if (d <= bestDistance && (best < 0 || d < bestDistance)) {
                best = int(i);
                bestDistance = d;
            }
        }
        if (best >= 0)
            out.emplace_back(int(s), best);
    }
    return out;
}

std::vector<std::pair<int, int>> LineChartItem::shownSpots() const
{
    // An interactive chart shows only what was touched; the points' selected flags are ignored.
    if (m_to.common.interactive)
        return m_touched;
    std::vector<std::pair<int, int>> out;
    for (std::size_t s = 0; s < m_to.series.size(); ++s)
        for (std::size_t i = 0; i < m_to.series[s]->points.size(); ++i)
            if (m_to.series[s]->points[i].selected)
                out.emplace_back(int(s), int(i));
    return out;
}

std::vector<std::vector<std::pair<int, int>>> LineChartItem::tooltipGroups() const
{
    const auto spots = shownSpots();
    // All touched spots share a single tooltip.
    if (m_to.common.interactive)
        return spots.empty() ? std::vector<std::vector<std::pair<int, int>>>{}
                             : std::vector<std::vector<std::pair<int, int>>>{spots};
    // Selected spots are grouped by their x value: one tooltip per x.
    std::map<double, std::vector<std::pair<int, int>>> byX;
    for (const auto& spot : spots)
        byX[m_to.series[spot.first]->points[spot.second].x].push_back(spot);
    std::vector<std::vector<std::pair<int, int>>> out;
    for (auto& [x, group] : byX)
        out.push_back(std::move(group));
    return out;
}

std::vector<std::vector<std::string>> LineChartItem::shownTooltips() const
{
    std::vector<std::vector<std::string>> out;
    for (const auto& group : tooltipGroups()) {
        std::vector<std::string> texts;
        for (const auto& [s, i] : group)
            if (const auto& item = m_to.series[s]->points[i].tooltip; item.show)
                texts.push_back(item.text);
        // Groups whose items are all hidden produce no tooltip.
        if (!texts.empty())
            out.push_back(std::move(texts));
    }
    return out;
}

void LineChartItem::drawChart(QPainter& painter)
{
    const double t = progress();
    const Ranges to = rangesOf(m_to);
    Ranges r = to;
    // Only while animating from a model that had series. Example: at t 0.5, maxY 10 before and 20
    // after is drawn as 15.
    if (t < 1 && !m_from.series.empty()) {
        const Ranges from = rangesOf(m_from);
        r = {lerp(from.minX, to.minX, t), lerp(from.maxX, to.maxX, t), lerp(from.minY, to.minY, t),
             lerp(from.maxY, to.maxY, t)};
    }
    const AxisFrame f = frameFor(r);
    const ChartCommon& c = m_to.common;
    const QRectF bounds = boundingRect();

    // Pass 1: what lies under the data: background and grid.
    if (c.background)
        painter.fillRect(f.plot, toQColor(*c.background));
    drawGrid(painter, f, c, palette(), true);

    // Pass 2: each series' spots where they stand now (between the old and the new model while animating).
    std::vector<std::vector<QPointF>> spots(m_to.series.size());
    for (std::size_t s = 0; s < m_to.series.size(); ++s) {
        const auto& points = m_to.series[s]->points;
        // Old series and points are matched by index; points beyond the old model's count appear
        // at their final place without moving.
        const LineChartSeries* old = t < 1 && s < m_from.series.size() ? m_from.series[s].get() : nullptr;
        spots[s].reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            double x = points[i].x, y = points[i].y;
            if (old && i < old->points.size()) {
                x = lerp(old->points[i].x, x, t);
                y = lerp(old->points[i].y, y, t);
            }
            spots[s].emplace_back(f.px(x), f.py(y));
        }
    }

    // Pass 3: areas and their spot lines, under every line.
    painter.save();
    painter.setClipRect(f.plot);
    for (std::size_t s = 0; s < m_to.series.size(); ++s) {
        const LineChartSeries& series = *m_to.series[s];
        // Curved series are not decimated, because each curve segment takes its shape from the
        // neighbouring points.
        const std::vector<QPointF> pts = series.curved ? spots[s] : decimated(spots[s], f.plot.width());
        if (pts.empty())
            continue;
        const QPainterPath line = linePath(series, pts);
        for (const bool below : {true, false}) {
            const auto& area = below ? series.below : series.above;
            if (!area)
                continue;
            // The line is closed down to the plot bottom for the area below it, or up to the top
            // for the area above.
            const double edge = below ? f.plot.bottom() : f.plot.top();
            QPainterPath fill = line;
            fill.lineTo(pts.back().x(), edge);
            fill.lineTo(pts.front().x(), edge);
            fill.closeSubpath();
            painter.save();
            // The cut keeps a below area above the cut's pixel row and an above area below it,
            // within the plot clip.
            if (area->cutOffY) {
                const double cut = f.py(*area->cutOffY);
                painter.setClipRect(below ? QRectF(bounds.left(), bounds.top(), bounds.width(), cut - bounds.top())
                                          : QRectF(bounds.left(), cut, bounds.width(), bounds.bottom() - cut),
                                    Qt::IntersectClip);
            }
            painter.fillPath(fill, areaBrush(*area, f.plot));
            if (area->spotLine && area->spotLine->width > 0) {
                painter.setPen(chartPen(toQColor(area->spotLine->color), area->spotLine->width, area->spotLine->dash));
                // Spot lines start at every point, not only the decimated ones, and end at the cut
                // or the area's edge.
                const double to = area->cutOffY ? f.py(*area->cutOffY) : edge;
                const auto& all = spots[s];
                for (std::size_t i = 0; i < all.size(); ++i)
                    if (below ? series.points[i].showBelowLine : series.points[i].showAboveLine)
                        painter.drawLine(all[i], QPointF(all[i].x(), to));
            }
            painter.restore();
        }
    }

    // Pass 4: the lines (each with its shadow under it).
    for (std::size_t s = 0; s < m_to.series.size(); ++s) {
        const LineChartSeries& series = *m_to.series[s];
        // Dashes run along the whole line: only a solid straight line is thinned to what the pixels show.
        const std::vector<QPointF> pts =
            series.curved || !series.dash.empty() ? spots[s] : decimated(spots[s], f.plot.width());
        if (pts.size() < 2 || series.strokeWidth <= 0)
            continue;
        // The line's bounding box sizes the gradient; it is kept at least 1 pixel wide and high so
        // a flat or vertical line still gets one.
        QRectF box = QPolygonF(QList<QPointF>(pts.begin(), pts.end())).boundingRect();
        if (box.width() < 1)
            box.setWidth(1);
        if (box.height() < 1)
            box.setHeight(1);
        QPen pen = chartPen(toQColor(series.color), series.strokeWidth, series.dash, series.capRound);
        if (series.gradient)
            pen.setBrush(DecorationItem::gradientBrush(*series.gradient, box));
        // The shadow uses the same pen with the shadow's colour, drawn first at its offset, and is
        // skipped when fully transparent.
        if (series.shadow && series.shadow->color.alpha() > 0) {
            QPen shadowPen = pen;
            shadowPen.setBrush(toQColor(series.shadow->color));
            painter.save();
            painter.translate(series.shadow->offset.x, series.shadow->offset.y);
            painter.strokePath(linePath(series, pts), shadowPen);
            painter.restore();
        }
        if (series.curved) {
            painter.strokePath(linePath(series, pts), pen);
        } else {
            painter.setPen(pen);
            painter.drawPolyline(pts.data(), int(pts.size()));
        }
    }
    // Dots, indicators, border, axis numbers and tooltips below are drawn without the plot clip.
    painter.restore(); // the plot clip

    // Pass 5: dots, then the indicators of shown spots with their dots.
    for (std::size_t s = 0; s < m_to.series.size(); ++s) {
        const LineChartSeries& series = *m_to.series[s];
        // The series' lowest and highest x are passed to pointColor; an empty series uses 0 for
        // both.
        const double lo = series.points.empty() ? 0 : std::min_element(series.points.begin(), series.points.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
        const double hi = series.points.empty() ? 0 : std::max_element(series.points.begin(), series.points.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            // A point's own dot replaces the series' dot.
            const auto& dot = series.points[i].dot ? series.points[i].dot : series.dot;
            if (dot && dot->kind != ChartDot::Kind::none)
                drawDot(painter, *dot, spots[s][i], toQColor(series.pointColor(i, lo, hi)));
        }
    }
    for (const auto& [s, i] : shownSpots()) {
        const LineChartSeries& series = *m_to.series[s];
        const LineChartPoint& point = series.points[i];
        // The series is not empty here: every shown spot names an existing point.
        const double lo = std::min_element(series.points.begin(), series.points.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
        const double hi = std::max_element(series.points.begin(), series.points.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
        const QColor pointColor = toQColor(series.pointColor(i, lo, hi));
        const QPointF at = spots[s][i];
        // The point's indicator line is preferred over the series', and a default line is used
        // when neither has one.
        const ChartSelectedLine line =
            point.selectedBelowLine.value_or(series.selectedBelowLine.value_or(ChartSelectedLine{}));
        if (line.width > 0) {
            // The indicator runs from pointLineStart, or else the plot bottom, to pointLineEnd, or
            // else the spot itself.
            const double from = c.pointLineStart ? f.py(*c.pointLineStart) : f.plot.bottom();
            const double to = c.pointLineEnd ? f.py(*c.pointLineEnd) : at.y();
            painter.setPen(chartPen(line.color ? toQColor(*line.color) : pointColor, line.width, line.dash));
            painter.drawLine(QPointF(at.x(), from), QPointF(at.x(), to));
        }
        // When neither the point nor the series sets a selected dot, a circle of radius 8 with a
        // stroke of 2 is used.
        ChartDot dot;
        dot.kind = ChartDot::Kind::circle;
        dot.size = 8;
        dot.strokeWidth = 2;
        drawDot(painter, point.selectedDot.value_or(series.selectedDot.value_or(dot)), at, pointColor);
    }

    // Pass 6: border, axis numbers, tooltips on top of everything.
    drawBorder(painter, f, c);
    drawAxisNumbers(painter, f, c.axes, palette(), fontOf(palette().labelStyle), bounds, {});
    std::vector<ChartTooltip> tooltips;
    for (const auto& group : tooltipGroups()) {
        ChartTooltip tip;
        // The anchor's x is that of the group's last spot; its top and anchorBottom span the
        // highest and lowest spots.
        double top = std::numeric_limits<double>::infinity(), bottom = -top;
        for (const auto& [s, i] : group) {
            const QPointF at = spots[s][i];
            top = std::min(top, at.y());
            bottom = std::max(bottom, at.y());
            tip.anchor.setX(at.x());
            tip.items.push_back(m_to.series[s]->points[i].tooltip);
        }
        tip.anchor.setY(top);
        tip.anchorBottom = bottom;
        tooltips.push_back(std::move(tip));
    }
    drawTooltips(painter, tooltips, c.tooltip, bounds, f.plot, palette(), false);
}

// Axis elements are placed by the frame at rest, not the one being animated.
void LineChartItem::placeElements() { placeAxisElements(placements(), frame(), m_to.common.axes, boundingRect(), {}); }

void LineChartItem::touched(const std::string& kind, std::optional<QPointF> position)
{
    if (!m_to.common.interactive)
        return;
    // An ending kind or a touch without a position hides everything; any other kind replaces the
    // touched spots with those reached now.
    if (endsTouch(kind) || !position)
        m_touched.clear();
    else
        m_touched = spotsAt(*position);
}

std::vector<double> LineChartItem::distinctXs() const
{
    std::vector<double> xs;
    for (const auto& s : m_to.series)
        for (const LineChartPoint& p : s->points)
            xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    // Only exactly equal values count as one, so 1.0 and 1.0000001 are two cursor stops.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

void LineChartItem::touchAtKeyCursor(const std::string& kind)
{
    const auto xs = distinctXs();
    // A cursor left past the end by a smaller model does nothing until it is stepped again.
    if (m_keyCursor < 0 || m_keyCursor >= int(xs.size()))
        return;
    const AxisFrame f = frame();
    // The spot's height: the first series' point at that x, else the middle of the plot.
    const double y = [&] {
        // Series are searched in order, so the spot sits on the first series that has a point at
        // that x.
        for (const auto& s : m_to.series)
            for (const LineChartPoint& p : s->points)
                if (p.x == xs[m_keyCursor])
                    return f.py(p.y);
        return f.plot.center().y();
    }();
    touch(kind, QPointF(f.px(xs[m_keyCursor]), y));
}

void LineChartItem::keyStep(int step)
{
    const int n = int(distinctXs().size());
    if (n == 0)
        return;
    // Without a cursor, stepping forward starts at the first x and stepping back at the last;
    // otherwise the cursor stops at the ends, so with 5 values, 4 plus 1 stays 4.
    m_keyCursor = m_keyCursor < 0 ? (step > 0 ? 0 : n - 1) : std::clamp(m_keyCursor + step, 0, n - 1);
    touchAtKeyCursor("PointerHoverEvent");
}

void LineChartItem::keyChoose()
{
    // Choosing with no cursor first moves to the first x, so the tap lands on a spot.
    if (m_keyCursor < 0)
        keyStep(1);
    touchAtKeyCursor("TapDownEvent");
    touchAtKeyCursor("TapUpEvent");
    touchAtKeyCursor("PointerHoverEvent"); // the cursor's tooltip stays while the keyboard is on it
}

void LineChartItem::keyClear()
{
    if (m_keyCursor < 0)
        return;
    // The cursor is reset before the exit, which carries no position.
    m_keyCursor = -1;
    touch("PointerExitEvent", std::nullopt);
}

} // namespace kelvane::ui
