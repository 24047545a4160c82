/*
 * Fills in the menu item's hooks from MenuButtonBase: applyKind clears the sub-menu icon and sets
 * the accessible name, pressed sends "click" and may close the owning sub-menu, and hovered hands
 * focus to the item.
 */
#include "ui/controls/navigation/menu_item_button_control.h"

#include "core/util/log.h"
#include "ui/controls/navigation/sub_menu_button_control.h"
#include "ui/element/skin_property.h"

namespace kelvane::ui {

void MenuItemButtonControl::applyKind(const Control& c)
{
    // applyKind runs on every update, so m_reportedOutside keeps this error to a single log line
    // per element.
    if (!owningMenu() && !inMenuBar() && !m_reportedOutside) {
        m_reportedOutside = true;
        log::error("MenuItemButton " + c.id + " stands outside a menu bar or sub-menu; it works as a plain button");
    }
    setSkinProperty(skin(), "submenuIconText", QString());
    setSkinProperty(skin(), "submenuIconFamily", QString());
    setSkinProperty(skin(), "accessibleName", QString::fromStdString(c.attrString("semanticsLabel", "")));
}

void MenuItemButtonControl::pressed()
{
    const Control* c = control().get();
    if (!c || !c->attrBool("onClick", false))
        return; // no press handler: nothing happens, the menu stays
    sendEvent("click");
    // In a menu bar owningMenu is nullptr, so a click there closes nothing even with
    // "closeOnClick" left at true.
    if (c->attrBool("closeOnClick", true))
        if (SubMenuButtonControl* menu = owningMenu())
            menu->closeAll();
}

void MenuItemButtonControl::hovered(bool in)
{
    // Focus follows the hover only inside a sub-menu; an entry directly in a menu bar or outside
    // any menu keeps its focus state.
    if (in && control() && control()->attrBool("focusOnHover", true) && owningMenu())
        takeFocus();
}

} // namespace kelvane::ui
