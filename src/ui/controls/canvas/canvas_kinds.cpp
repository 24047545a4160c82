// The canvas family's entries in the control factory. Its shapes are not built by the factory: the canvas
// reads their records.
#include "ui/controls/canvas/canvas_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

void registerCanvasKinds(ControlKindTable& table) { table.emplace("canvas", constructorOf<CanvasControl>()); }

} // namespace kelvane::ui
