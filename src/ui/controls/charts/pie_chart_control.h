#pragma once
// "piechart": sections ("section" children) around the centre with their titles and badges, and the
// touches sent as "chart_event": {"type" ("tapDown", "pointerHover" …), "section_index" (-1 outside every
// section), "lx", "ly" (the touch's local position; null for a touch without one)}.

#include "ui/controls/charts/chart_control.h"
#include "ui/controls/charts/pie_chart_item.h"

namespace kelvane::ui {

class PieChartControl final : public ChartControl {
public:
    using ChartControl::ChartControl;

    [[nodiscard]] PieChartItem* pieItem() const { return m_pie; }

protected:
    ChartItem* makeItem(QQuickItem* parentItem) override;
    std::vector<std::pair<ControlPtr, ChartPlacement>> applyModel(const Control& chart) override;
    void touched(const std::string& kind, std::optional<QPointF> position) override;
    [[nodiscard]] QString accessibleName() const override;

private:
    PieChartItem* m_pie = nullptr;
    bool m_sendsEvents = false;
};

} // namespace kelvane::ui
