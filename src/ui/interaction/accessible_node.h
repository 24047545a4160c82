#pragma once
// What screen readers hear: giving an item a node for assistive technology (its role, name,
// description and states, and the actions a screen reader can perform on it: press, increase,
// scroll …), and the nodes Qt builds for our items.

#include <QAccessible>
#include <QString>

#include <functional>

class QQuickItem;
class QQuickAccessibleAttached;

namespace kelvane::ui {

struct AccessibleActions {
    std::function<void()> press, toggle, increase, decrease, scrollUp, scrollDown, scrollLeft, scrollRight;
};

// The item's node (made on first use). O(1).
[[nodiscard]] QQuickAccessibleAttached* accessibleOf(QQuickItem* item);
// Makes the item a node of `role` with `name` and `description`, and connects the actions given
// (replacing earlier ones). O(1).
QQuickAccessibleAttached* setAccessible(QQuickItem* item, QAccessible::Role role, const QString& name,
                                        const QString& description, AccessibleActions actions);
// The item is no node of its own any more (its children's still count).
void clearAccessible(QQuickItem* item);
// The item is left out of the tree, as decoration. O(1).
void hideAccessible(QQuickItem* item);

// The object name of the tooltip item the common wrappers put on a control: the control's node
// takes its message as its description (or as its name, when nothing else names it).
inline constexpr const char* kTooltipObjectName = "kelvaneTooltip";

// Makes Qt build our nodes for Qt Quick items: a node that says what a screen reader expects of
// a control where Qt's own stays silent — a button, tab, tile or menu item with no name of its
// own is named by the texts and labelled images inside it (which then are no nodes of their own),
// else by its tooltip; a tooltip is the description of a node named otherwise; a disabled item
// is no enabled node; progress indicators and sliders report their value, minimum and maximum;
// a skin's `screenReaderRole` property, when it declares one, is the role (Qt's text inputs reset
// theirs to an editable text when accessibility starts).
// Call once, before the first QML engine is made: Qt asks the factories in the order installed.
void installAccessibleNodes();

} // namespace kelvane::ui
