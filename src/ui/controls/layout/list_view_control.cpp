#include "controls/layout/list_view_control.h"

namespace kelvane::ui {

void ListViewControl::configure(const Control& c, LazyListLayoutItem& layout)
{
    layout.setSpacing(c.attrDouble("spacing", 0));
    layout.setItemExtent(c.attrDouble("itemExtent"));
}

} // namespace kelvane::ui
