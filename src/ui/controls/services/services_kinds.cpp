// The service family's entries in the control factory.
#include "ui/controls/services/file_picker_control.h"
#include "ui/controls/services/haptic_feedback_control.h"
#include "ui/controls/services/semantics_service_control.h"
#include "ui/controls/services/shake_detector_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

// Maps each name the Python side uses to a constructor for its control class. For example,
// "hapticfeedback" builds a HapticFeedbackControl. The control factory looks these names up to
// build each service control.
void registerServiceKinds(ControlKindTable& table)
{
    table.emplace("filepicker", constructorOf<FilePickerControl>());
    table.emplace("hapticfeedback", constructorOf<HapticFeedbackControl>());
    table.emplace("shakedetector", constructorOf<ShakeDetectorControl>());
    table.emplace("semanticsservice", constructorOf<SemanticsServiceControl>());
}

} // namespace kelvane::ui
