/*
 * Connects the "linechart" element to its LineChartItem. makeItem creates the item and keeps a
 * pointer to it. Each applyModel call decodes the chart's current state into a model, hands it to
 * the item and returns where the axis titles and labels go. touched turns the item's touches into
 * records.
 */
#include "ui/controls/charts/line_chart_control.h"

#include "core/store/store.h"

namespace kelvane::ui {

std::vector<std::pair<ControlPtr, ChartPlacement>> axisPlacements(const std::array<ChartAxis, 4>& axes)
{
    std::vector<std::pair<ControlPtr, ChartPlacement>> out;
    // Sides are taken in index order 0 to 3 as ChartSide; titles get the value 0 and labels their
    // own axis value.
    for (int side = 0; side < 4; ++side) {
        const ChartAxis& axis = axes[side];
        if (!axis.present)
            continue;
        if (axis.title)
            out.push_back({axis.title, {nullptr, ChartPlacement::Role::axisTitle, ChartSide(side), 0}});
        for (const auto& [value, content] : axis.labels)
            out.push_back({content, {nullptr, ChartPlacement::Role::axisLabel, ChartSide(side), value}});
    }
    return out;
}

ChartItem* LineChartControl::makeItem(QQuickItem* parentItem)
{
    m_line = new LineChartItem(parentItem);
    return m_line;
}

std::vector<std::pair<ControlPtr, ChartPlacement>> LineChartControl::applyModel(const Control& chart)
{
    const Theme& t = theme();
    // Having no theme yet counts as a change, so the first call starts from an empty cache.
    if (!m_theme || !(*m_theme == t)) {
        m_theme = t;
        m_cache.clear(); // colours come from the theme
    }
    LineChartModel model = decodeLineChart(&t, context().store().state(), chart, &m_cache);
    m_sendsEvents = model.common.sendsEvents;
    m_line->setTouchEnabled(model.common.interactive);
    // Read before the model is moved into the item on the next line.
    auto placements = axisPlacements(model.common.axes);
    m_line->setModel(std::move(model));
    return placements;
}

void LineChartControl::touched(const std::string& kind, std::optional<QPointF> position)
{
    if (!m_sendsEvents)
        return;
    LineChartEventData record{kind, {}};
    // An exit sends an empty spot list even when it carries a position.
    if (position && kind != "PointerExitEvent")
        record.spots = m_line->spotsAt(*position);
    sendRecord(record.toJson());
}

QString LineChartControl::accessibleName() const
{
    std::size_t points = 0;
    for (const auto& s : m_line->model().series)
        points += s->points.size();
    return QStringLiteral("Line chart, %1 series, %2 points").arg(m_line->model().series.size()).arg(points);
}

} // namespace kelvane::ui
