// The navigation family's entries in the control factory: app bars, the bottom app bar, the
// navigation bar, rail and drawer, tabs, and the menu bar with its menu buttons.
#include "ui/controls/navigation/app_bar_control.h"
#include "ui/controls/navigation/bottom_app_bar_control.h"
#include "ui/controls/navigation/menu_bar_control.h"
#include "ui/controls/navigation/menu_item_button_control.h"
#include "ui/controls/navigation/navigation_bar_control.h"
#include "ui/controls/navigation/sub_menu_button_control.h"
#include "ui/controls/navigation/navigation_drawer_control.h"
#include "ui/controls/navigation/navigation_rail_control.h"
#include "ui/controls/navigation/tabs_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

void registerNavigationKinds(ControlKindTable& table)
{
    table.emplace("navigationbar", constructorOf<NavigationBarControl>());
    table.emplace("cupertinonavigationbar", constructorOf<CupertinoNavigationBarControl>());
    table.emplace("navigationrail", constructorOf<NavigationRailControl>());
    table.emplace("navigationdrawer", constructorOf<NavigationDrawerControl>());
    table.emplace("tabs", constructorOf<TabsControl>());
    table.emplace("appbar", constructorOf<AppBarControl>());
    table.emplace("cupertinoappbar", constructorOf<CupertinoAppBarControl>());
    table.emplace("bottomappbar", constructorOf<BottomAppBarControl>());
    table.emplace("menubar", constructorOf<MenuBarControl>());
    table.emplace("submenubutton", constructorOf<SubMenuButtonControl>());
    table.emplace("menuitembutton", constructorOf<MenuItemButtonControl>());
}

} // namespace kelvane::ui
