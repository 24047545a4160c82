// The text inputs family's entries in the control factory.
#include "ui/controls/textinputs/auto_complete_control.h"
#include "ui/controls/textinputs/autofill_group_control.h"
#include "ui/controls/textinputs/cupertino_text_field_control.h"
#include "ui/controls/textinputs/search_anchor_control.h"
#include "ui/controls/textinputs/selection_area_control.h"
#include "ui/controls/textinputs/text_field_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

// Binds six kind names to the constructors of their element classes in the factory table; a
// control whose kind equals one of these names is built by that class, and kinds outside this list
// are not handled here.
void registerTextInputKinds(ControlKindTable& table)
{
    table.emplace("textfield", constructorOf<TextFieldControl>());
    table.emplace("cupertinotextfield", constructorOf<CupertinoTextFieldControl>());
    table.emplace("autocomplete", constructorOf<AutoCompleteControl>());
    // The kind name "searchbar" is served by SearchAnchorControl, so the kind string and the class
    // name do not match each other.
    table.emplace("searchbar", constructorOf<SearchAnchorControl>());
    table.emplace("autofillgroup", constructorOf<AutofillGroupControl>());
    table.emplace("selectionarea", constructorOf<SelectionAreaControl>());
}

} // namespace kelvane::ui
