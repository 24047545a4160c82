// The buttons family's entries in the control factory.
#include "ui/controls/buttons/elevated_button_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

void registerButtonKinds(ControlKindTable& table)
{
    table.emplace("elevatedbutton", constructorOf<ElevatedButtonControl>());
    table.emplace("filledbutton", constructorOf<ElevatedButtonControl>());
    table.emplace("filledtonalbutton", constructorOf<ElevatedButtonControl>());
}

} // namespace kelvane::ui
