/*
 * Lays children out on a breakpoint grid. The constructor binds the page size so each change
 * schedules a new apply. apply resolves the column count, spacing, run spacing and each visible
 * child's span against the current page width, hands them to the ResponsiveLayoutItem, then places
 * the reconciled children.
 */
#include "ui/controls/layout/responsive_row_control.h"

#include "core/decode/responsive.h"
#include "ui/controls/layout/flex_control.h"
#include "ui/layout/responsive_layout.h"

namespace kelvane::ui {

namespace {
constexpr double kDefaultColumns = 12;
constexpr double kDefaultSpacing = 10;
} // namespace

ResponsiveRowControl::ResponsiveRowControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
    // Every page size change reapplies the row, even one that crosses no breakpoint.
    m_pageSize = withState<PageSizeViewModel>(context.store(),
                                              [this](const PageSizeViewModel&) { this->context().scheduleApply(this); });
}

ResponsiveRowControl::~ResponsiveRowControl() = default;

QQuickItem* ResponsiveRowControl::createItems(QQuickItem* parentItem)
{
    m_layout = new ResponsiveLayoutItem(parentItem);
    return m_layout;
}

void ResponsiveRowControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const double pageWidth = m_pageSize->viewModel().size.width;
    // Resolved against the page width; a breakpoint name that is none raises, and the row keeps
    // its previous layout.
    const double columns = getBreakpointNumber(parseResponsiveNumber(c, "columns", kDefaultColumns), pageWidth);
    const double spacing = getBreakpointNumber(parseResponsiveNumber(c, "spacing", kDefaultSpacing), pageWidth);
    // The gap between runs defaults to 10, the same as the gap between columns.
    const double runSpacing = getBreakpointNumber(parseResponsiveNumber(c, "runSpacing", kDefaultSpacing), pageWidth);
    std::vector<double> spans;
    for (const auto& child : viewModel.children)
        if (child->isVisible())
            spans.push_back(getBreakpointNumber(parseResponsiveNumber(*child, "col", kDefaultColumns), pageWidth));

    m_layout->setMainAlignment(parseMainAxisAlignment(c, "alignment"));
    m_layout->setCrossAlignment(parseCrossAxisAlignment(c, "verticalAlignment"));
    m_layout->setGrid(columns, spacing, runSpacing, std::move(spans));
    placeChildren(*m_layout, reconcileChildren(viewModel.children, m_layout));
}

} // namespace kelvane::ui
