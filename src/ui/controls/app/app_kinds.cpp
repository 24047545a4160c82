// The nested app's entry in the control factory.
#include "ui/controls/app/trosk_app_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

void registerAppKinds(ControlKindTable& table)
{
    table.emplace("troskapp", constructorOf<TroskAppControl>());
}

} // namespace kelvane::ui
