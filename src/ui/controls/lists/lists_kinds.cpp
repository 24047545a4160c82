// The lists family's entries in the control factory.
#include "ui/controls/lists/cupertino_list_tile_control.h"
#include "ui/controls/lists/data_table_control.h"
#include "ui/controls/lists/expansion_panel_list_control.h"
#include "ui/controls/lists/expansion_tile_control.h"
#include "ui/controls/lists/list_tile_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

// Registers the five list control classes in the factory table. Each goes under the lower-case
// type name its control records carry, and constructorOf supplies the matching element class's
// constructor.
void registerListKinds(ControlKindTable& table)
{
    table.emplace("listtile", constructorOf<ListTileControl>());
    table.emplace("cupertinolisttile", constructorOf<CupertinoListTileControl>());
    table.emplace("expansiontile", constructorOf<ExpansionTileControl>());
    table.emplace("expansionpanellist", constructorOf<ExpansionPanelListControl>());
    table.emplace("datatable", constructorOf<DataTableControl>());
}

} // namespace kelvane::ui
