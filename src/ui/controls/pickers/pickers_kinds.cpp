// The pickers family's entries in the control factory.
#include "ui/element/control_factory.h"

#include "ui/controls/pickers/cupertino_date_picker_control.h"
#include "ui/controls/pickers/cupertino_picker_control.h"
#include "ui/controls/pickers/cupertino_timer_picker_control.h"
#include "ui/controls/pickers/date_picker_control.h"
#include "ui/controls/pickers/time_picker_control.h"

namespace kelvane::ui {

// Each type name a control record can carry maps to its kind's constructor; "datepicker" and
// "timepicker" are the modal dialogs built on PickerDialogControl.
void registerPickerKinds(ControlKindTable& table)
{
    table.emplace("datepicker", constructorOf<DatePickerControl>());
    table.emplace("timepicker", constructorOf<TimePickerControl>());
    table.emplace("cupertinodatepicker", constructorOf<CupertinoDatePickerControl>());
    table.emplace("cupertinotimerpicker", constructorOf<CupertinoTimerPickerControl>());
    table.emplace("cupertinopicker", constructorOf<CupertinoPickerControl>());
}

} // namespace kelvane::ui
