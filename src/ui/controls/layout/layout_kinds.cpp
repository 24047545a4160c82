// The layout family's entries in the control factory.
#include "ui/element/control_factory.h"

#include "ui/controls/layout/animated_switcher_control.h"
#include "ui/controls/layout/card_control.h"
#include "ui/controls/layout/column_control.h"
#include "ui/controls/layout/container_control.h"
#include "ui/controls/layout/grid_view_control.h"
#include "ui/controls/layout/list_view_control.h"
#include "ui/controls/layout/reorderable_list_view_control.h"
#include "ui/controls/layout/responsive_row_control.h"
#include "ui/controls/layout/row_control.h"
#include "ui/controls/layout/safe_area_control.h"
#include "ui/controls/layout/shader_mask_control.h"
#include "ui/controls/layout/stack_control.h"

namespace kelvane::ui {

// Keys are one lowercase word each, with no separators (responsiverow, reorderablelistview), so a
// record's type must be spelled exactly this way to be built by one of these constructors.
void registerLayoutKinds(ControlKindTable& table)
{
    table.emplace("column", constructorOf<ColumnControl>());
    table.emplace("row", constructorOf<RowControl>());
    // Unlike the one-child kinds registered below, the container places its own content through
    // its own decoration, clip and shield wrappers.
    table.emplace("container", constructorOf<ContainerControl>());
    table.emplace("stack", constructorOf<StackControl>());
    table.emplace("responsiverow", constructorOf<ResponsiveRowControl>());
    table.emplace("listview", constructorOf<ListViewControl>());
    // The gridview's configure sets spacing along the scroll direction and runSpacing across it,
    // plus a grid of runsCount runs (default 1), maxExtent and childAspectRatio (default 1.0).
    table.emplace("gridview", constructorOf<GridViewControl>());
    table.emplace("reorderablelistview", constructorOf<ReorderableListViewControl>());
    // The safearea, card, animatedswitcher and shadermask kinds share ContentControl's placement
    // of one content child.
    table.emplace("safearea", constructorOf<SafeAreaControl>());
    table.emplace("card", constructorOf<CardControl>());
    table.emplace("animatedswitcher", constructorOf<AnimatedSwitcherControl>());
    table.emplace("shadermask", constructorOf<ShaderMaskControl>());
}

} // namespace kelvane::ui
