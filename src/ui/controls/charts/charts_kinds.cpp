// The charts family's entries in the control factory. Their series, points, axes, groups, rods, stack items
// and sections are not built by the factory: the chart reads their records.
#include "ui/controls/charts/bar_chart_control.h"
#include "ui/controls/charts/line_chart_control.h"
#include "ui/controls/charts/pie_chart_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

void registerChartKinds(ControlKindTable& table)
{
    table.emplace("linechart", constructorOf<LineChartControl>());
    table.emplace("barchart", constructorOf<BarChartControl>());
    table.emplace("piechart", constructorOf<PieChartControl>());
}

} // namespace kelvane::ui
