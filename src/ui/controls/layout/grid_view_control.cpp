#include "ui/controls/layout/grid_view_control.h"

namespace kelvane::ui {

void GridViewControl::configure(const Control& c, LazyListLayoutItem& layout, bool)
{
    // "spacing" runs along the scroll direction, "runSpacing" across it.
    layout.setSpacing(c.attrDouble("spacing", 10), c.attrDouble("runSpacing", 10));
    layout.setGrid(int(c.attrInt("runsCount").value_or(1)), c.attrDouble("maxExtent"),
                   c.attrDouble("childAspectRatio", 1.0));
}

} // namespace kelvane::ui
