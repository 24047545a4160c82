#pragma once
// "barchart": groups ("group" children) of rods with their stack items and background rods, between the
// axes, with the tooltips of touched rods — or of the "selected" ones when the chart is not "interactive" —
// and the touches sent as "chart_event": {"type", "group_index", "rod_index", "stack_item_index"} (null
// when no rod is touched; "stack_item_index" -1 when the touch is on the rod but on none of its stack items).

#include "ui/controls/charts/bar_chart_item.h"
#include "ui/controls/charts/chart_control.h"

namespace kelvane::ui {

class BarChartControl final : public ChartControl {
public:
    using ChartControl::ChartControl;

    [[nodiscard]] BarChartItem* barItem() const { return m_bar; }

protected:
    ChartItem* makeItem(QQuickItem* parentItem) override;
    std::vector<std::pair<ControlPtr, ChartPlacement>> applyModel(const Control& chart) override;
    void touched(const std::string& kind, std::optional<QPointF> position) override;
    [[nodiscard]] QString accessibleName() const override;

private:
    BarChartItem* m_bar = nullptr;
    bool m_sendsEvents = false;
};

} // namespace kelvane::ui
