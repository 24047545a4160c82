// The layout family's entries in the control factory.
#include "element/control_factory.h"

#include "controls/layout/grid_view_control.h"
#include "controls/layout/list_view_control.h"
#include "controls/layout/stack_control.h"

namespace kelvane::ui {

void registerLayoutKinds(ControlKindTable& table)
{
    table.emplace("stack", constructorOf<StackControl>());
    table.emplace("listview", constructorOf<ListViewControl>());
    table.emplace("gridview", constructorOf<GridViewControl>());
}

} // namespace kelvane::ui
