#pragma once
// The responsive row's layout: a grid of `columns` equal columns across the row's width, each
// child as wide as its span of columns (gaps included). Children whose spans add up to more
// than the columns wrap into runs; otherwise they share one row. O(children) per layout.

#include "ui/layout/flex_layout.h"

#include <vector>

namespace kelvane::ui {

class ResponsiveLayoutItem : public FlexLayoutItem {
    Q_OBJECT
public:
    explicit ResponsiveLayoutItem(QQuickItem* parent = nullptr);

    // Column count, gap between children and between runs, and each entry's span, in entry order.
    void setGrid(double columns, double spacing, double runSpacing, std::vector<double> spans);

    // The width of a child spanning `span` of `columns` in `width` with `spacing` between columns.
    [[nodiscard]] static double spanWidth(double width, double columns, double spacing, double span);

    // Children are a hair narrower than their gaps suggest, so rounding never pushes the last
    // one of a full row into a run of its own.
    static constexpr double kSpacingSlack = 0.1;

protected:
    void updatePolish() override;

private:
    double m_columns = 12;
    double m_spacing = 10;
    double m_runSpacing = 10;
    std::vector<double> m_spans;
};

} // namespace kelvane::ui
