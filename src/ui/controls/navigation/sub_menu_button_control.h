#pragma once
// "submenubutton": a menu entry that opens its sub-menu — the children named "controls", in
// order — in the page's overlay layer: below it in a menu bar, beside it in a menu. A press
// toggles the sub-menu; once one menu of a bar or menu is open, hovering a sibling sub-menu
// button opens that one instead. "open" and "close" are sent while "onOpen" and "onClose" are set.

#include "ui/controls/navigation/menu_button_base.h"

namespace kelvane::ui {

class FlexLayoutItem;
class OverlayLayer;

class SubMenuButtonControl final : public MenuButtonBase {
public:
    using MenuButtonBase::MenuButtonBase;
    ~SubMenuButtonControl() override;

    [[nodiscard]] bool isOpen() const { return m_handle != 0; }
    // The open menu's panel, for tests; nullptr while closed.
    [[nodiscard]] QQuickItem* panel() const { return m_handle ? m_panel.data() : nullptr; }
    void openMenu();
    // Closes the sub-menu and every menu opened from it.
    void closeMenu();
    // Closes the whole chain of menus this entry stands in, from the outermost one down.
    void closeAll();

protected:
    [[nodiscard]] std::vector<ControlPtr> extraRecords(const ControlViewModel& viewModel) const override;
    void placeExtra(const std::vector<ControlElement*>& entries) override;
    void applyKind(const Control& c) override;
    void pressed() override;
    void hovered(bool in) override;
    bool openByKey() override;
    void childHintsChanged() override;

private:
    // Closes any sibling's open menu; true when one was open.
    bool closeOpenSiblings();

    QPointer<QQuickItem> m_panel;
    FlexLayoutItem* m_column = nullptr;
    QPointer<OverlayLayer> m_layer;
    int m_handle = 0;
    bool m_going = false; // the entry is being removed: its menu closes without "close"
    std::vector<ControlElement*> m_entries;
};

} // namespace kelvane::ui
