#pragma once
// "menuitembutton": a menu entry that runs a command: a press (or Space/Enter) sends "click" while
// "onClick" is set and the item is enabled, then closes the menu it stands in ("closeOnClick",
// true). Hovering focuses it ("focusOnHover", true). Placed outside a menu bar or sub-menu it still
// works as a plain button, and that is logged once.

#include "ui/controls/navigation/menu_button_base.h"

namespace kelvane::ui {

class MenuItemButtonControl final : public MenuButtonBase {
public:
    using MenuButtonBase::MenuButtonBase;

protected:
    void applyKind(const Control& c) override;
    void pressed() override;
    void hovered(bool in) override;

private:
    bool m_reportedOutside = false;
};

} // namespace kelvane::ui
