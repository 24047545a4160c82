#pragma once
// "popupmenubutton": an icon (or a content child) that opens a menu of its other children in the
// page's overlay layer. It sends "open", then "select" with the chosen item's id after the item's
// own "click" (with the new checked state for a checkable item), or "cancel" when the menu closes
// without a choice (a press outside, Escape).

#include "ui/controls/buttons/material_button_control.h"

#include <QPointer>

namespace kelvane::ui {

class OverlayLayer;

class PopupMenuButtonControl final : public MaterialButtonControl {
public:
    using MaterialButtonControl::MaterialButtonControl;
    ~PopupMenuButtonControl() override;

    // The open menu's item, for tests; nullptr while closed.
    [[nodiscard]] QQuickItem* menu() const { return m_menuHandle ? m_menu.data() : nullptr; }
    // Opens the menu, as a press does.
    void openMenu();

protected:
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
    [[nodiscard]] Events events() const override { return {"long_press", false, false, false}; }
    void pressed() override;

private:
    void fillMenu();
    void chosen();

    std::vector<ControlPtr> m_items; // the visible items, in order
    QPointer<QQuickItem> m_menu;
    QPointer<OverlayLayer> m_layer;
    int m_menuHandle = 0;
};

} // namespace kelvane::ui
