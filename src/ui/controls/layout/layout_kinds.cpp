// The layout family's entries in the control factory.
#include "element/control_factory.h"

namespace kelvane::ui {

void registerLayoutKinds(ControlKindTable& table)
{
    (void)table;
}

} // namespace kelvane::ui
