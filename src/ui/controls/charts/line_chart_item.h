#pragma once
// The line chart's drawing: series as straight or curved lines with their areas, dots, indicators of touched
// or selected points and tooltips, over the grid and between the axes. A touch reaches, in each series, the
// point nearest along x within 10 pixels.

#include "ui/controls/charts/chart_item.h"

namespace kelvane::ui {

class LineChartItem final : public ChartItem {
    Q_OBJECT
public:
    // How far along x a touch reaches a spot.
    static constexpr double kTouchReach = 10;

    explicit LineChartItem(QQuickItem* parent = nullptr);

    // Shows `model`, animating from what is shown now by the model's "animate". O(points).
    void setModel(LineChartModel model);
    [[nodiscard]] const LineChartModel& model() const { return m_to; }
    // The frame of the model at rest, at the item's size.
    [[nodiscard]] AxisFrame frame() const;
    // Where point `index` of series `series` stands at rest, in item coordinates.
    [[nodiscard]] QPointF spotPosition(int series, int index) const;
    // The spots a touch at `position` reaches: (series, point) pairs in series order. O(log points) per series
    // when the points are in x order, O(points) otherwise.
    [[nodiscard]] std::vector<std::pair<int, int>> spotsAt(QPointF position) const;
    // The spots the built-in touch handling shows now.
    [[nodiscard]] const std::vector<std::pair<int, int>>& touchedSpots() const { return m_touched; }
    // How many tooltips the chart shows now, with their texts (for tests).
    [[nodiscard]] std::vector<std::vector<std::string>> shownTooltips() const;

protected:
    void drawChart(QPainter& painter) override;
    void placeElements() override;
    void touched(const std::string& kind, std::optional<QPointF> position) override;
    void keyStep(int step) override;
    void keyChoose() override;
    void keyClear() override;

private:
    struct Ranges {
        double minX, maxX, minY, maxY;
    };
    [[nodiscard]] Ranges rangesOf(const LineChartModel& model) const;
    [[nodiscard]] AxisFrame frameFor(const Ranges& ranges) const;
    // The spots shown with indicators and tooltips: touched ones, or the selected ones of a chart that is
    // not interactive. Grouped into tooltips by x.
    [[nodiscard]] std::vector<std::pair<int, int>> shownSpots() const;
    [[nodiscard]] std::vector<std::vector<std::pair<int, int>>> tooltipGroups() const;
    // The x values of all points, sorted and distinct (for the keyboard).
    [[nodiscard]] std::vector<double> distinctXs() const;
    void touchAtKeyCursor(const std::string& kind);

    LineChartModel m_from, m_to;
    std::vector<std::pair<int, int>> m_touched;
    int m_keyCursor = -1; // index into distinctXs(), -1: none
};

} // namespace kelvane::ui
