// The layout family's entries in the control factory.
#include "element/control_factory.h"

#include "controls/layout/stack_control.h"

namespace kelvane::ui {

void registerLayoutKinds(ControlKindTable& table)
{
    table.emplace("stack", constructorOf<StackControl>());
}

} // namespace kelvane::ui
