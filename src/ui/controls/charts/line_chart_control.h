#pragma once
// "linechart": series ("data" children of points) drawn as lines with their areas and dots, between the
// axes ("axis" children named "l", "t", "r", "b"), with tooltips and indicators of touched points — or of
// the "selected" ones when the chart is not "interactive" — and the touches sent as "chart_event":
// {"type": the touch kind, "spots": [{"bar_index", "spot_index"}, …]}.

#include "ui/controls/charts/chart_control.h"
#include "ui/controls/charts/line_chart_item.h"

namespace kelvane::ui {

class LineChartControl final : public ChartControl {
public:
    using ChartControl::ChartControl;

    [[nodiscard]] LineChartItem* lineItem() const { return m_line; }

protected:
    ChartItem* makeItem(QQuickItem* parentItem) override;
    std::vector<std::pair<ControlPtr, ChartPlacement>> applyModel(const Control& chart) override;
    void touched(const std::string& kind, std::optional<QPointF> position) override;
    [[nodiscard]] QString accessibleName() const override;

private:
    LineChartItem* m_line = nullptr;
    LineSeriesCache m_cache;
    std::optional<Theme> m_theme; // what the cached series were decoded with
    bool m_sendsEvents = false;
};

// The axis titles and labels of `axes` as element children and where they go (line and bar charts).
[[nodiscard]] std::vector<std::pair<ControlPtr, ChartPlacement>> axisPlacements(const std::array<ChartAxis, 4>& axes);

} // namespace kelvane::ui
