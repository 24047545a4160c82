#pragma once
// Giving an item a node for assistive technology: its role, name, description and states, and
// the actions a screen reader can perform on it (press, increase, scroll …).

#include <QAccessible>
#include <QString>

#include <functional>

class QQuickItem;
class QQuickAccessibleAttached;

namespace kelvane::ui::gestures {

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

} // namespace kelvane::ui::gestures
