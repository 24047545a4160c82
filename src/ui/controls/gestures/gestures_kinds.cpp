// The gestures family's entries in the control factory.
#include "ui/controls/gestures/dismissible_control.h"
#include "ui/controls/gestures/drag_target_control.h"
#include "ui/controls/gestures/draggable_control.h"
#include "ui/controls/gestures/gesture_detector_control.h"
#include "ui/controls/gestures/interactive_viewer_control.h"
#include "ui/controls/gestures/reorderable_draggable_control.h"
#include "ui/controls/gestures/semantics_control.h"
#include "ui/controls/gestures/transparent_pointer_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

// Adds each gesture-family kind name to the factory table, bound to its control's constructor.
// Elements whose kind is one of these names are built by the matching class. "semantics" and
// "mergesemantics" go to two different classes.
void registerGestureKinds(ControlKindTable& table)
{
    // "gesturedetector" is the kind name the gesture detector's attributes and events are looked
    // up under.
    table.emplace("gesturedetector", constructorOf<GestureDetectorControl>());
    table.emplace("draggable", constructorOf<DraggableControl>());
    table.emplace("dragtarget", constructorOf<DragTargetControl>());
    table.emplace("dismissible", constructorOf<DismissibleControl>());
    table.emplace("interactiveviewer", constructorOf<InteractiveViewerControl>());
    table.emplace("transparentpointer", constructorOf<TransparentPointerControl>());
    table.emplace("reorderabledraggable", constructorOf<ReorderableDraggableControl>());
    table.emplace("semantics", constructorOf<SemanticsControl>());
    table.emplace("mergesemantics", constructorOf<MergeSemanticsControl>());
}

} // namespace kelvane::ui
