/*
 * Shared base of menu entries: builds the MenuButton skin with leading, content and trailing
 * holders, relays the skin's click, hover and arrow-key signals, and moves focus between sibling
 * entries. apply reconciles the three named children and any extra records a subclass adds into
 * one hidden stash, then moves the three into their holders and hands the extras to placeExtra.
 * Keyboard handling depends on the parent: in a menu bar the arrows run left and right, in a
 * sub-menu up and down, and arrow uses siblings to cycle, openByKey to open and closeMenu to go
 * back.
 */
#include "ui/controls/navigation/menu_button_base.h"

#include "ui/controls/navigation/navigation_support.h"
#include "ui/controls/navigation/sub_menu_button_control.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

namespace kelvane::ui {

MenuButtonBase::~MenuButtonBase()
{
    // The focus helper was built on the skin and is released first.
    m_focus.reset();
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

QQuickItem* MenuButtonBase::createItems(QQuickItem* parentItem)
{
    m_skin = context().createStyleItem(QStringLiteral("MenuButton"), parentItem);
    if (!m_skin)
        return new QQuickItem(parentItem);
    // Children are reconciled into this hidden stash; apply then reparents the named three into
    // their holders.
    m_stash = new QQuickItem(m_skin);
    m_stash->setVisible(false);
    m_leading = fillingBox(m_skin->property("leadingHolder").value<QQuickItem*>());
    m_content = fillingBox(m_skin->property("contentHolder").value<QQuickItem*>());
    m_content->setAlignment(BoxLayoutItem::Align{-1, 0});
    m_trailing = fillingBox(m_skin->property("trailingHolder").value<QQuickItem*>());
    SignalRelay::connect(m_skin, "clicked()", [this] {
        if (!isDisabled())
            pressed();
    });
    SignalRelay::connect(m_skin, "hoveredChanged()", [this] {
        if (isDisabled() || !control())
            return;
        const bool in = m_skin->property("hovered").toBool();
        // The hover event goes out only when onHover is set; hovered() is called either way.
        if (control()->attrBool("onHover", false))
            sendEvent("hover", in ? "true" : "false");
        hovered(in);
    });
    SignalRelay::connect(m_skin, "upPressed()", [this] { arrow(Qt::Key_Up); });
    SignalRelay::connect(m_skin, "downPressed()", [this] { arrow(Qt::Key_Down); });
    SignalRelay::connect(m_skin, "leftPressed()", [this] { arrow(Qt::Key_Left); });
    SignalRelay::connect(m_skin, "rightPressed()", [this] { arrow(Qt::Key_Right); });
    m_focus = std::make_unique<ControlFocus>(m_skin, [this](bool focused) { sendEvent(focused ? "focus" : "blur"); });
    return m_skin;
}

void MenuButtonBase::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const ControlPtr leading = visibleChildNamed(viewModel.children, "leading");
    const ControlPtr content = visibleChildNamed(viewModel.children, "content");
    const ControlPtr trailing = visibleChildNamed(viewModel.children, "trailing");
    std::vector<ControlPtr> records;
    for (const auto& r : {leading, content, trailing})
        if (r)
            records.push_back(r);
    // own counts the named records so the loop can tell them from extras: with leading and content
    // but no trailing, own is 2 and elements from index 2 on are extras.
    const std::size_t own = records.size();
    for (auto& extra : extraRecords(viewModel))
        records.push_back(std::move(extra));
    // Emptied before reconciling, so a slot whose child has gone ends up empty.
    m_leading->setChild(nullptr);
    m_content->setChild(nullptr);
    m_trailing->setChild(nullptr);
    const auto& elements = reconcileChildren(records, m_stash);
    std::vector<ControlElement*> extras;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        ControlElement* element = elements[i].get();
        if (i >= own) {
            extras.push_back(element);
            continue;
        }
        // Matched by id; an own element that is neither leading nor content is the trailing one.
        BoxLayoutItem* box = leading && element->id() == leading->id   ? m_leading
                             : content && element->id() == content->id ? m_content
                                                                       : m_trailing;
        element->item()->setParentItem(box);
        box->setChild(element->item());
    }
    placeExtra(extras);
    setSkinProperty(m_skin, "hasLeading", leading != nullptr);
    setSkinProperty(m_skin, "hasTrailing", trailing != nullptr);
    setSkinProperty(m_skin, "inBar", inMenuBar());
    m_skin->setEnabled(!isDisabled());
    applyKind(c);
    m_focus->apply(c);
}

SubMenuButtonControl* MenuButtonBase::owningMenu() const
{
    return dynamic_cast<SubMenuButtonControl*>(parentElement());
}

bool MenuButtonBase::inMenuBar() const
{
    // Only a parent of type "menubar" with a control counts.
    return parentElement() && parentElement()->control() && parentElement()->type() == "menubar";
}

std::vector<MenuButtonBase*> MenuButtonBase::siblings() const
{
    std::vector<MenuButtonBase*> out;
    const ControlElement* parent = parentElement();
    if (!parent)
        return out;
    // Inside a sub-menu only entries named "controls" or unnamed are siblings; elsewhere every
    // MenuButtonBase child is.
    const bool inMenu = owningMenu() != nullptr;
    for (const auto& child : parent->children())
        if (auto* entry = dynamic_cast<MenuButtonBase*>(child.get()))
            if (!inMenu || (entry->control() && (entry->control()->name == "controls" || !entry->control()->name ||
                                                 entry->control()->name->empty())))
                out.push_back(entry);
    return out;
}

void MenuButtonBase::takeFocus()
{
    if (m_skin)
        m_skin->forceActiveFocus(Qt::TabFocusReason);
}

// The arrows along a bar (Left/Right, Down opens) or through a menu (Up/Down, Right opens,
// Left closes the menu and goes back to its button).
void MenuButtonBase::arrow(Qt::Key key)
{
    const bool bar = inMenuBar();
    const Qt::Key next = bar ? Qt::Key_Right : Qt::Key_Down;
    const Qt::Key previous = bar ? Qt::Key_Left : Qt::Key_Up;
    if (key == next || key == previous) {
        const auto entries = siblings();
        const auto self = std::find(entries.begin(), entries.end(), this);
        // An entry not among the siblings, such as a named child inside a sub-menu, does not move
        // focus.
        if (self == entries.end())
            return;
        const int count = int(entries.size());
        const int at = int(self - entries.begin());
        // Walks at most count − 1 steps, wrapping and skipping disabled entries. Example: 4
        // entries, self at 3; next gives (3 + 1) % 4 = 0, previous gives (3 + 3) % 4 = 2.
        for (int step = 1; step < count; ++step) {
            MenuButtonBase* entry = entries[std::size_t((at + (key == next ? step : count - step)) % count)];
            if (entry->isDisabled())
                continue;
            entry->takeFocus();
            // Moving along a bar with a menu open opens the neighbour's instead.
            if (bar)
                if (auto* open = dynamic_cast<SubMenuButtonControl*>(this); open && open->isOpen()) {
                    open->closeMenu();
                    entry->openByKey();
                }
            return;
        }
        // Every other entry is disabled, so focus stays here.
        return;
    }
    // Down in a bar, Right in a menu: the direction across the entries opens this one.
    if ((bar && key == Qt::Key_Down) || (!bar && key == Qt::Key_Right)) {
        openByKey();
        return;
    }
    // Left inside a menu closes the owning sub-menu and returns focus to its button; in a bar Left
    // was already handled as previous.
    if (!bar && key == Qt::Key_Left)
        if (SubMenuButtonControl* menu = owningMenu()) {
            menu->closeMenu();
            menu->takeFocus();
        }
}

} // namespace kelvane::ui
