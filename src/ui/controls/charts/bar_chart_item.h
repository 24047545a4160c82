#pragma once
// The bar chart's drawing: groups of rods (side by side, or on each other with "groupVertically"), each with
// its background rod and stack items, over the grid and between the axes, with the tooltips of touched or
// selected rods. A touch reaches the rod under it (a few pixels of slack around the rod).

#include "ui/controls/charts/chart_item.h"

namespace kelvane::ui {

class BarChartItem final : public ChartItem {
    Q_OBJECT
public:
    static constexpr double kDefaultRodWidth = 8;
    static constexpr double kDefaultBarsSpace = 2;
    static constexpr double kTouchSlack = 4; // how far outside a rod a touch still reaches it

    explicit BarChartItem(QQuickItem* parent = nullptr);

    void setModel(BarChartModel model);
    [[nodiscard]] const BarChartModel& model() const { return m_to; }
    [[nodiscard]] AxisFrame frame() const;

    struct RodHit {
        int group = -1, rod = -1, stackItem = -1;
        friend bool operator==(const RodHit&, const RodHit&) = default;
    };
    // The rod a touch at `position` reaches, with the stack item under it (-1: none). O(rods).
    [[nodiscard]] std::optional<RodHit> rodAt(QPointF position) const;
    // The rectangle rod `rod` of group `group` fills at rest.
    [[nodiscard]] QRectF rodRect(int group, int rod) const;
    [[nodiscard]] std::vector<std::vector<std::string>> shownTooltips() const;

protected:
    void drawChart(QPainter& painter) override;
    void placeElements() override;
    void touched(const std::string& kind, std::optional<QPointF> position) override;
    void keyStep(int step) override;
    void keyChoose() override;
    void keyClear() override;

private:
    struct Layout {
        AxisFrame frame;
        std::vector<double> groupCenters;
        std::vector<std::vector<QRectF>> rods; // by group, by rod; from fromY to toY
    };
    [[nodiscard]] Layout layoutOf(const BarChartModel& model, double t, const BarChartModel* from) const;
    [[nodiscard]] std::vector<std::pair<int, int>> shownRods() const;
    [[nodiscard]] std::vector<std::pair<int, int>> allRods() const;
    void touchAtKeyCursor(const std::string& kind);

    BarChartModel m_from, m_to;
    std::optional<RodHit> m_touched;
    int m_keyCursor = -1; // index into allRods()
};

} // namespace kelvane::ui
