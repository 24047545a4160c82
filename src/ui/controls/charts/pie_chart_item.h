#pragma once
// The pie chart's drawing: sections around the centre, clockwise from "startDegreeOffset" (0: three o'clock),
// each as wide as its share of the values, from the centre space out by its radius (without one: to the edge),
// with gaps of "sectionsSpace", titles and badges. A touch reaches the section under it.

#include "ui/controls/charts/chart_item.h"

namespace kelvane::ui {

class PieChartItem final : public ChartItem {
    Q_OBJECT
public:
    explicit PieChartItem(QQuickItem* parent = nullptr);

    void setModel(PieChartModel model);
    [[nodiscard]] const PieChartModel& model() const { return m_to; }
    // The section under `position`, -1 when none. O(sections).
    [[nodiscard]] int sectionAt(QPointF position) const;
    // Where section `index` starts and how far it turns, in degrees clockwise from three o'clock, at rest.
    [[nodiscard]] std::pair<double, double> sectionAngles(int index) const;
    // The centre space's radius and the outer radius of section `index`, at rest.
    [[nodiscard]] std::pair<double, double> sectionRadii(int index) const;
    // The position of the badge (or title, with `title`) of section `index`, at rest.
    [[nodiscard]] QPointF sectionPoint(int index, double fraction) const;

protected:
    void drawChart(QPainter& painter) override;
    void placeElements() override;
    void touched(const std::string&, std::optional<QPointF>) override {}
    void keyStep(int step) override;
    void keyChoose() override;
    void keyClear() override;

private:
    struct Geometry {
        QPointF center;
        double centerSpace = 0;
        std::vector<double> starts, sweeps, outer; // degrees; outer radius by section
    };
    [[nodiscard]] Geometry geometryOf(const PieChartModel& model) const;
    void touchAtKeyCursor(const std::string& kind);

    PieChartModel m_from, m_to;
    int m_keyCursor = -1;
};

} // namespace kelvane::ui
