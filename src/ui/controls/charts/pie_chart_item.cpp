/*
 * Draws a pie or ring chart and answers where its sections lie. geometryOf turns a model plus the
 * item's size into a start angle, sweep and outer radius for each section. Drawing uses a model
 * whose values are blended from the previous model toward the new one by the animation's progress.
 * Hit tests, badge positions and key navigation use the new model at rest. setModel keeps the
 * previous model for that blend, and the key cursor walks the sections, reporting synthetic
 * touches at each one's middle.
 */
#include "ui/controls/charts/pie_chart_item.h"

#include "ui/items/qt_values.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvane::ui {
namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

QPointF onCircle(QPointF center, double radius, double degrees)
{
    // Converts degrees to radians; because screen y grows downward, a growing angle turns
    // clockwise, with 0 at three o'clock.
    const double a = degrees * std::numbers::pi / 180;
    return center + QPointF(std::cos(a), std::sin(a)) * radius;
}

// The ring segment from `start` turning `sweep` degrees clockwise, between `inner` and `outer`.
QPainterPath sectionPath(QPointF center, double inner, double outer, double start, double sweep)
{
    QPainterPath path;
    const QRectF outerBox(center - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
    // A full turn can't be built from arcs, so it is drawn as a disc, with the inner disc
    // subtracted for a ring.
    if (sweep >= 360) {
        path.addEllipse(outerBox);
        if (inner > 0) {
            QPainterPath hole;
            hole.addEllipse(QRectF(center - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner)));
            path = path.subtracted(hole);
        }
        return path;
    }
    // Qt turns counter-clockwise for positive angles.
    path.arcMoveTo(outerBox, -start);
    // Negated angles make the arc turn clockwise on screen; for example, start 0 and sweep 90 run
    // from three o'clock down to six o'clock.
    path.arcTo(outerBox, -start, -sweep);
    if (inner > 0)
        path.arcTo(QRectF(center - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner)), -(start + sweep), sweep);
    else
        path.lineTo(center);
    path.closeSubpath();
    return path;
}

} // namespace

PieChartItem::PieChartItem(QQuickItem* parent) : ChartItem(parent) {}

void PieChartItem::setModel(PieChartModel model)
{
    // Only the very first model passes no animation to startAnimation; later models pass their own
    // animate setting.
    const bool first = m_to.sections.empty() && m_from.sections.empty();
    // The old target becomes the starting point of the blend that drawChart draws.
    m_from = std::move(m_to);
    m_to = std::move(model);
    startAnimation(first ? std::nullopt : m_to.animate);
}

PieChartItem::Geometry PieChartItem::geometryOf(const PieChartModel& model) const
{
    Geometry g;
    g.center = boundingRect().center();
    const double half = std::min(width(), height()) / 2;
    // The centre space is capped at half the shorter side; for example, a 200×100 item with
    // centreSpaceRadius 80 gives 50.
    g.centerSpace = std::min(half, model.centerSpaceRadius.value_or(0));
    double total = 0;
    for (const PieChartSection& s : model.sections)
        total += s.value;
    double angle = model.startDegreeOffset;
    for (const PieChartSection& s : model.sections) {
        // Each sweep is the section's share of 360; for example, values 1 and 3 give 90 and 270.
        // With a zero total every sweep is 0 and nothing is drawn.
        const double sweep = total > 0 ? s.value / total * 360 : 0;
        g.starts.push_back(angle);
        g.sweeps.push_back(sweep);
        // A section's radius is its thickness out of the centre space; without one it reaches the edge.
        g.outer.push_back(s.radius ? g.centerSpace + std::max(0.0, *s.radius) : half);
        angle += sweep;
    }
    return g;
}

std::pair<double, double> PieChartItem::sectionAngles(int index) const
{
    const Geometry g = geometryOf(m_to);
    // at() throws std::out_of_range for an index outside the sections.
    return {g.starts.at(index), g.sweeps.at(index)};
}

std::pair<double, double> PieChartItem::sectionRadii(int index) const
{
    const Geometry g = geometryOf(m_to);
    return {g.centerSpace, g.outer.at(index)};
}

QPointF PieChartItem::sectionPoint(int index, double fraction) const
{
    const Geometry g = geometryOf(m_to);
    // Fraction 0 is the centre space's edge and 1 is the section's outer edge, on the middle
    // angle; for example, centre space 20, outer 100 and fraction 0.5 give radius 60.
    const double r = g.centerSpace + (g.outer.at(index) - g.centerSpace) * fraction;
    return onCircle(g.center, r, g.starts.at(index) + g.sweeps.at(index) / 2);
}

int PieChartItem::sectionAt(QPointF position) const
{
    const Geometry g = geometryOf(m_to);
    const QPointF d = position - g.center;
    const double distance = std::hypot(d.x(), d.y());
    if (distance < g.centerSpace)
        return -1;
    double angle = std::atan2(d.y(), d.x()) * 180 / std::numbers::pi; // clockwise on screen, as the sections turn
    for (std::size_t i = 0; i < m_to.sections.size(); ++i) {
        if (g.sweeps[i] <= 0 || distance > g.outer[i])
            continue;
        // The double fmod folds the angle from the section's start into [0, 360), so sections that
        // cross three o'clock still match; for example, angle -30 with start 300 gives 30.
        const double from = std::fmod(std::fmod(angle - g.starts[i], 360) + 360, 360);
        // A point on a shared edge goes to the earlier section, because <= includes the end angle.
        if (from <= g.sweeps[i])
            return int(i);
    }
    return -1;
}

void PieChartItem::drawChart(QPainter& painter)
{
    const double t = progress();
    // Only values are blended; colours, radii and titles come from the new model at once, and
    // sections beyond the old model's count keep their new values.
    PieChartModel shown = m_to;
    if (t < 1)
        for (std::size_t i = 0; i < shown.sections.size() && i < m_from.sections.size(); ++i)
            shown.sections[i].value = lerp(m_from.sections[i].value, shown.sections[i].value, t);
    const Geometry g = geometryOf(shown);

    // Pass 1: the sections, with the gaps between them cut out along their edges.
    QPainterPath gaps;
    // Gaps are cut only when more than one section is visible, so a lone full disc stays whole.
    if (shown.sectionsSpace > 0 && std::count_if(g.sweeps.begin(), g.sweeps.end(), [](double s) { return s > 0; }) > 1) {
        // Each gap is a band centred on a section's start edge, reaching just past the longest
        // radius and rotated into place around the centre.
        const double reach = *std::max_element(g.outer.begin(), g.outer.end()) + 1;
        for (double start : g.starts) {
            QPainterPath ray;
            ray.addRect(QRectF(0, -shown.sectionsSpace / 2, reach, shown.sectionsSpace));
            QTransform turn;
            turn.translate(g.center.x(), g.center.y());
            turn.rotate(start);
            gaps.addPath(turn.map(ray));
        }
    }
    for (std::size_t i = 0; i < shown.sections.size(); ++i) {
        const PieChartSection& s = shown.sections[i];
        if (g.sweeps[i] <= 0)
            continue;
        QPainterPath path = sectionPath(g.center, g.centerSpace, g.outer[i], g.starts[i], g.sweeps[i]);
        if (!gaps.isEmpty())
            path = path.subtracted(gaps);
        painter.fillPath(path, toQColor(s.color));
        if (s.border && s.border->width > 0)
            painter.strokePath(path, QPen(toQColor(s.border->color), s.border->width));
    }
    if (shown.centerSpaceColor && g.centerSpace > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(*shown.centerSpaceColor));
        painter.drawEllipse(g.center, g.centerSpace, g.centerSpace);
    }

    // Pass 2: titles, at their fraction of the section's thickness on its middle.
    for (std::size_t i = 0; i < shown.sections.size(); ++i) {
        const PieChartSection& s = shown.sections[i];
        if (s.title.empty() || g.sweeps[i] <= 0)
            continue;
        // The palette's title style is merged with the section's own title style.
        const TextStyle style = palette().titleStyle.mergedWith(s.titleStyle);
        const QFont font = fontOf(style);
        painter.setFont(font);
        painter.setPen(style.color ? toQColor(*style.color) : palette().sectionTitle);
        const double r = g.centerSpace + (g.outer[i] - g.centerSpace) * s.titlePosition;
        const QPointF at = onCircle(g.center, r, g.starts[i] + g.sweeps[i] / 2);
        const QString text = QString::fromStdString(s.title);
        const QSizeF size = QFontMetricsF(font).size(0, text);
        // The text is centred on the point through a box of its measured size.
        painter.drawText(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter, text);
    }
}

void PieChartItem::placeElements()
{
    const Geometry g = geometryOf(m_to);
    for (const ChartPlacement& p : placements()) {
        // Placements without an item and placements of other roles are left alone.
        if (!p.item || p.role != ChartPlacement::Role::badge)
            continue;
        // The value holds the section index that PieChartControl::applyModel stored.
        const int i = int(p.value);
        if (i < 0 || i >= int(m_to.sections.size()))
            continue;
        const double w = p.item->implicitWidth(), h = p.item->implicitHeight();
        p.item->setSize({w, h});
        const QPointF at = sectionPoint(i, m_to.sections[i].badgePosition);
        p.item->setPosition(at - QPointF(w / 2, h / 2));
        // A badge on a zero-width section is still positioned but hidden.
        p.item->setVisible(g.sweeps[i] > 0);
    }
}

void PieChartItem::touchAtKeyCursor(const std::string& kind)
{
    if (m_keyCursor < 0 || m_keyCursor >= int(m_to.sections.size()))
        return;
    // The touch lands halfway through the section's thickness, on its middle angle.
    touch(kind, sectionPoint(m_keyCursor, 0.5));
}

void PieChartItem::keyStep(int step)
{
    const int n = int(m_to.sections.size());
    if (n == 0)
        return;
    // With no cursor, a forward step starts at the first section and a backward step at the last.
    // Otherwise the cursor stops at the ends rather than wrapping; for example, with 3 sections,
    // cursor 2 and step +1, it stays at 2.
    m_keyCursor = m_keyCursor < 0 ? (step > 0 ? 0 : n - 1) : std::clamp(m_keyCursor + step, 0, n - 1);
    touchAtKeyCursor("PointerHoverEvent");
}

void PieChartItem::keyChoose()
{
    // Choosing with no cursor first moves it to section 0, which also sends a hover; with no
    // sections the cursor stays -1 and nothing is sent.
    if (m_keyCursor < 0)
        keyStep(1);
    // A choice is reported as a tap down followed by a tap up at the same point.
    touchAtKeyCursor("TapDownEvent");
    touchAtKeyCursor("TapUpEvent");
}

void PieChartItem::keyClear()
{
    if (m_keyCursor < 0)
        return;
    m_keyCursor = -1;
    // The exit is sent without a position, and only when a cursor had been set.
    touch("PointerExitEvent", std::nullopt);
}

} // namespace kelvane::ui
