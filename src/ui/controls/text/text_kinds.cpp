// The text family's entries in the control factory.
#include "ui/controls/text/text_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

void registerTextKinds(ControlKindTable& table)
{
    table.emplace("text", constructorOf<TextControl>());
}

} // namespace kelvane::ui
