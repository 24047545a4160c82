#pragma once
// "popupmenubutton": an icon (or a content child) that opens a menu of its other children in the
// page's overlay layer. It sends "open", then "select" with the chosen item's id after the item's
// own "click" (with the new checked state for a checkable item), or "cancel" when the menu closes
// without a choice (a press outside, Escape). A closed menu fades and rolls up on its way out,
// taking nothing meanwhile; a press on the button opens it again at once. An item shows its own "content" control when it has
// one; the items' content controls are children of this element, built with the face's.

#include "ui/controls/buttons/material_button_control.h"

#include <QPointer>
#include <QVariantAnimation>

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
    void wireReveal();
    // Rolls the closed menu up over `ms`, then calls `gone`.
    void leave(int ms, const QEasingCurve& curve, std::function<void()> gone);

    std::vector<ControlPtr> m_items; // the visible items, in order
    std::vector<QPointer<QQuickItem>> m_itemContents; // each item's content control's item, or null
    QQuickItem* m_stash = nullptr; // holds the items' content while no menu entry shows it
    QVariantAnimation m_reveal;     // the menu unrolling as it opens, and rolling up as it leaves
    bool m_revealWired = false;
    std::function<void()> m_gone;   // tells the overlay the leaving menu is gone
    bool m_leaveAnimated = true;    // false as the element goes: the menu leaves at once
    QPointer<QQuickItem> m_menu;
    QPointer<OverlayLayer> m_layer;
    int m_menuHandle = 0;
};

} // namespace kelvane::ui
