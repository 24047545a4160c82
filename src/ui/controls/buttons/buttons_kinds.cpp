// The buttons family's entries in the control factory.
#include "ui/controls/buttons/chip_control.h"
#include "ui/controls/buttons/cupertino_button_control.h"
#include "ui/controls/buttons/cupertino_segmented_button_control.h"
#include "ui/controls/buttons/cupertino_sliding_segmented_button_control.h"
#include "ui/controls/buttons/elevated_button_control.h"
#include "ui/controls/buttons/floating_action_button_control.h"
#include "ui/controls/buttons/icon_button_control.h"
#include "ui/controls/buttons/outlined_button_control.h"
#include "ui/controls/buttons/popup_menu_button_control.h"
#include "ui/controls/buttons/segmented_button_control.h"
#include "ui/controls/buttons/text_button_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

// Adds one entry per lower-case kind name, each mapping to the constructor of the element class
// that builds controls of that kind; several names may share one class.
void registerButtonKinds(ControlKindTable& table)
{
    // filledbutton and filledtonalbutton map to the same constructor as elevatedbutton, so the
    // table itself does not tell these three kinds apart.
    table.emplace("elevatedbutton", constructorOf<ElevatedButtonControl>());
    table.emplace("filledbutton", constructorOf<ElevatedButtonControl>());
    table.emplace("filledtonalbutton", constructorOf<ElevatedButtonControl>());
    table.emplace("textbutton", constructorOf<TextButtonControl>());
    table.emplace("outlinedbutton", constructorOf<OutlinedButtonControl>());
    table.emplace("iconbutton", constructorOf<IconButtonControl>());
    table.emplace("floatingactionbutton", constructorOf<FloatingActionButtonControl>());
    table.emplace("cupertinobutton", constructorOf<CupertinoButtonControl>());
    table.emplace("popupmenubutton", constructorOf<PopupMenuButtonControl>());
    // chip maps to ChipControl, which handles selection, click and delete events on top of the
    // shared Material button.
    table.emplace("chip", constructorOf<ChipControl>());
    table.emplace("segmentedbutton", constructorOf<SegmentedButtonControl>());
    table.emplace("cupertinosegmentedbutton", constructorOf<CupertinoSegmentedButtonControl>());
    table.emplace("cupertinoslidingsegmentedbutton", constructorOf<CupertinoSlidingSegmentedButtonControl>());
}

} // namespace kelvane::ui
