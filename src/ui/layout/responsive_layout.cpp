#include "ui/layout/responsive_layout.h"

#include <algorithm>
#include <numeric>

namespace kelvane::ui {

ResponsiveLayoutItem::ResponsiveLayoutItem(QQuickItem* parent) : FlexLayoutItem(parent)
{
    setAxis(Axis::horizontal);
    setFillsMainAxis(true);
    // Its width comes from the parent; the children's widths come from that.
    setReportsNaturalMain(false);
}

void ResponsiveLayoutItem::setGrid(double columns, double spacing, double runSpacing, std::vector<double> spans)
{
    m_columns = std::max(1.0, columns);
    m_spacing = spacing;
    m_runSpacing = runSpacing;
    m_spans = std::move(spans);
    // One row when the spans fit, runs otherwise.
    const double total = std::accumulate(m_spans.begin(), m_spans.end(), 0.0);
    setSpacing(m_spacing - kSpacingSlack);
    setWrap(total > m_columns, m_runSpacing, MainAxisAlignment::start);
    polish();
}

double ResponsiveLayoutItem::spanWidth(double width, double columns, double spacing, double span)
{
    return std::max(0.0, (width - (columns - 1) * spacing) / columns * span + (span - 1) * spacing);
}

void ResponsiveLayoutItem::updatePolish()
{
    // Pass 1: every child's width from its span and the row's width.
    auto& entries = mutableEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double span = i < m_spans.size() ? m_spans[i] : m_columns;
        entries[i].hints.width = spanWidth(width(), m_columns, m_spacing, span);
        entries[i].hints.expand.reset(); // the span decides the width
    }
    // Pass 2: the flex rules place them.
    FlexLayoutItem::updatePolish();
}

} // namespace kelvane::ui
