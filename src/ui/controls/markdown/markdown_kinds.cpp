// Markdown's entry in the control factory.
#include "ui/controls/markdown/markdown_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

void registerMarkdownKinds(ControlKindTable& table)
{
    table.emplace("markdown", constructorOf<MarkdownControl>());
}

} // namespace kelvane::ui
