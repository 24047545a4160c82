// The page family: the root page, its views and the pagelet.
#include "ui/element/control_factory.h"
#include "ui/page/page_control.h"
#include "ui/page/pagelet_control.h"
#include "ui/page/view_control.h"

namespace kelvane::ui {

void registerPageKinds(ControlKindTable& table)
{
    table.emplace("page", constructorOf<PageControl>());
    // The page builds its views; a view record placed anywhere else still shows as a view.
    table.emplace("view", constructorOf<ViewControl>());
    table.emplace("pagelet", constructorOf<PageletControl>());
}

} // namespace kelvane::ui
