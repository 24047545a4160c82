/*
 * Connects the "barchart" control to its BarChartItem: makeItem creates the item and keeps it in
 * m_bar, applyModel decodes the control's record into a model and hands it to the item, and
 * touched turns the item's touches into "chart_event" records. makeItem must run before applyModel
 * or touched, since both use m_bar.
 */
#include "ui/controls/charts/bar_chart_control.h"

#include "core/store/store.h"
#include "ui/controls/charts/line_chart_control.h"

namespace kelvane::ui {

ChartItem* BarChartControl::makeItem(QQuickItem* parentItem)
{
    m_bar = new BarChartItem(parentItem);
    return m_bar;
}

std::vector<std::pair<ControlPtr, ChartPlacement>> BarChartControl::applyModel(const Control& chart)
{
    BarChartModel model = decodeBarChart(&theme(), context().store().state(), chart);
    m_sendsEvents = model.common.sendsEvents;
    m_bar->setTouchEnabled(model.common.interactive);
    // Read before the model is moved into the item on the next line.
    auto placements = axisPlacements(model.common.axes);
    m_bar->setModel(std::move(model));
    return placements;
}

void BarChartControl::touched(const std::string& kind, std::optional<QPointF> position)
{
    if (!m_sendsEvents)
        return;
    BarChartEventData record{kind, std::nullopt, std::nullopt, std::nullopt};
    // A pointer exit keeps all three indices null even when a position comes with it.
    if (position && kind != "PointerExitEvent")
        if (const auto hit = m_bar->rodAt(*position)) {
            record.groupIndex = hit->group;
            record.rodIndex = hit->rod;
            record.stackItemIndex = hit->stackItem;
        }
    sendRecord(record.toJson());
}

QString BarChartControl::accessibleName() const
{
    std::size_t rods = 0;
    for (const auto& g : m_bar->model().groups)
        rods += g.rods.size();
    return QStringLiteral("Bar chart, %1 groups, %2 bars").arg(m_bar->model().groups.size()).arg(rods);
}

} // namespace kelvane::ui
