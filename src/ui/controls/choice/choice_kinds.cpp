// The choice family's entries in the control factory.
#include "ui/element/control_factory.h"

#include "ui/controls/choice/checkbox_control.h"
#include "ui/controls/choice/cupertino_checkbox_control.h"
#include "ui/controls/choice/cupertino_radio_control.h"
#include "ui/controls/choice/cupertino_slider_control.h"
#include "ui/controls/choice/cupertino_switch_control.h"
#include "ui/controls/choice/dropdown_control.h"
#include "ui/controls/choice/dropdown_m2_control.h"
#include "ui/controls/choice/radio_control.h"
#include "ui/controls/choice/radio_group_control.h"
#include "ui/controls/choice/range_slider_control.h"
#include "ui/controls/choice/slider_control.h"
#include "ui/controls/choice/switch_control.h"

namespace kelvane::ui {

// Adds each choice kind's name to the factory table together with the constructor of its control
// class.
void registerChoiceKinds(ControlKindTable& table)
{
    // Each iOS-style kind is its own entry; its class derives from the Material one and reuses
    // that class's value handling.
    table.emplace("checkbox", constructorOf<CheckboxControl>());
    table.emplace("cupertinocheckbox", constructorOf<CupertinoCheckboxControl>());
    table.emplace("switch", constructorOf<SwitchControl>());
    table.emplace("cupertinoswitch", constructorOf<CupertinoSwitchControl>());
    table.emplace("radiogroup", constructorOf<RadioGroupControl>());
    // radio and cupertinoradio are meant to sit inside a radiogroup control.
    table.emplace("radio", constructorOf<RadioControl>());
    table.emplace("cupertinoradio", constructorOf<CupertinoRadioControl>());
    table.emplace("slider", constructorOf<SliderControl>());
    table.emplace("cupertinoslider", constructorOf<CupertinoSliderControl>());
    table.emplace("rangeslider", constructorOf<RangeSliderControl>());
    table.emplace("dropdown", constructorOf<DropdownControl>());
    table.emplace("dropdownm2", constructorOf<DropdownM2Control>());
}

} // namespace kelvane::ui
