// The text-and-display family's entries in the control factory.
#include "element/control_factory.h"

namespace kelvane::ui {

void registerDisplayKinds(ControlKindTable& table)
{
    (void)table;
}

} // namespace kelvane::ui
