#pragma once
// What the sub-menu button and the menu item button share: a MenuButton skin with the "leading",
// "content" and "trailing" elements in its slots, keyboard focus ("focus"/"blur" on every change,
// the "focus" request attribute, "autofocus"), "hover" while "onHover" is set, and the keyboard
// paths of a menu: Left/Right along a menu bar, Up/Down through a menu, Right into a sub-menu and
// Left back out of it.

#include "ui/element/control_element.h"
#include "ui/interaction/control_focus.h"

#include <QPointer>

#include <memory>

namespace kelvane::ui {

class BoxLayoutItem;
class SubMenuButtonControl;

class MenuButtonBase : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~MenuButtonBase() override;

    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    // The sub-menu this entry stands in, or nullptr when it stands in a menu bar (or elsewhere).
    [[nodiscard]] SubMenuButtonControl* owningMenu() const;
    // Whether the entry stands directly in a menu bar.
    [[nodiscard]] bool inMenuBar() const;
    // The entries beside this one (in the same bar or menu), in order, itself included.
    [[nodiscard]] std::vector<MenuButtonBase*> siblings() const;
    void takeFocus();

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

    // The records reconciled with the slots' (a sub-menu's entries); placed by placeExtra.
    [[nodiscard]] virtual std::vector<ControlPtr> extraRecords(const ControlViewModel&) const { return {}; }
    virtual void placeExtra(const std::vector<ControlElement*>&) {}
    virtual void applyKind(const Control& c) = 0;
    virtual void pressed() = 0;
    virtual void hovered(bool) {}
    // Right (in a menu) or Down (in a bar): opens a sub-menu; false when there is none.
    virtual bool openByKey() { return false; }
    [[nodiscard]] QQuickItem* stash() const { return m_stash; }

private:
    void arrow(Qt::Key key);

    QPointer<QQuickItem> m_skin;
    QQuickItem* m_stash = nullptr;
    BoxLayoutItem* m_leading = nullptr;
    BoxLayoutItem* m_content = nullptr;
    BoxLayoutItem* m_trailing = nullptr;
    std::unique_ptr<ControlFocus> m_focus;
};

} // namespace kelvane::ui
