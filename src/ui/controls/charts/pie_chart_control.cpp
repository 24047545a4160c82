/*
 * Connects the pie chart control to its drawing item. makeItem creates the PieChartItem and keeps
 * a pointer to it. applyModel decodes the control against the theme and store state, hands the
 * model to the item, and returns each section's badge as a placement. touched turns touches into
 * chart_event records, but only while the last model asked for events.
 */
#include "ui/controls/charts/pie_chart_control.h"

#include "core/store/store.h"

namespace kelvane::ui {

ChartItem* PieChartControl::makeItem(QQuickItem* parentItem)
{
    m_pie = new PieChartItem(parentItem);
    return m_pie;
}

std::vector<std::pair<ControlPtr, ChartPlacement>> PieChartControl::applyModel(const Control& chart)
{
    PieChartModel model = decodePieChart(&theme(), context().store().state(), chart);
    m_sendsEvents = model.sendsEvents;
    std::vector<std::pair<ControlPtr, ChartPlacement>> placements;
    // Each badge's placement carries its section index as the value, and
    // PieChartItem::placeElements reads it back to find the section.
    for (std::size_t i = 0; i < model.sections.size(); ++i)
        if (model.sections[i].badge)
            placements.push_back({model.sections[i].badge, {nullptr, ChartPlacement::Role::badge, kLeft, double(i)}});
    // The model is moved into the item only after the event flag and the badges have been read
    // from it.
    m_pie->setModel(std::move(model));
    return placements;
}

void PieChartControl::touched(const std::string& kind, std::optional<QPointF> position)
{
    if (!m_sendsEvents)
        return;
    PieChartEventData record{pieTouchType(kind), std::nullopt, std::nullopt, std::nullopt};
    if (position) {
        // sectionAt gives -1 for a point in the centre space or outside every section.
        record.sectionIndex = m_pie->sectionAt(*position);
        record.lx = position->x();
        record.ly = position->y();
    }
    sendRecord(record.toJson());
}

QString PieChartControl::accessibleName() const
{
    return QStringLiteral("Pie chart, %1 sections").arg(m_pie->model().sections.size());
}

} // namespace kelvane::ui
