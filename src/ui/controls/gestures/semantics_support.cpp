/*
 * Fills an item's Qt Quick accessibility attached object with a role, name, description and
 * actions wired to callbacks, and clears it again. setAccessible first disconnects every
 * connection from the node to the item, so calling it on each rebuild replaces the actions instead
 * of adding to them. Only the actions given are connected, and clearAccessible empties the node
 * without creating one.
 */
#include "ui/controls/gestures/semantics_support.h"

#include <QQuickItem>
#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace kelvane::ui::gestures {

QQuickAccessibleAttached* accessibleOf(QQuickItem* item)
{
    // Passing true creates the attached object on first use; the cast gives null if what comes
    // back is not of this type.
    return qobject_cast<QQuickAccessibleAttached*>(qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, true));
}

QQuickAccessibleAttached* setAccessible(QQuickItem* item, QAccessible::Role role, const QString& name,
                                        const QString& description, AccessibleActions actions)
{
    QQuickAccessibleAttached* node = accessibleOf(item);
    if (!node)
        return nullptr;
    // Actions are answered only while connected: drop the earlier build's, connect this one's.
    QObject::disconnect(node, nullptr, item, nullptr);
    node->setRole(role);
    // Name and description are compared first, so an unchanged value is not set again.
    if (node->name() != name)
        node->setName(name);
    if (node->description() != description)
        node->setDescription(description);
    // A node ignored earlier, for example by a merge, counts again.
    node->setIgnored(false);
    auto connect = [&](auto signal, std::function<void()> action) {
        if (action)
            QObject::connect(node, signal, item, [action = std::move(action)] { action(); });
    };
    connect(&QQuickAccessibleAttached::pressAction, std::move(actions.press));
    connect(&QQuickAccessibleAttached::toggleAction, std::move(actions.toggle));
    connect(&QQuickAccessibleAttached::increaseAction, std::move(actions.increase));
    connect(&QQuickAccessibleAttached::decreaseAction, std::move(actions.decrease));
    connect(&QQuickAccessibleAttached::scrollUpAction, std::move(actions.scrollUp));
    connect(&QQuickAccessibleAttached::scrollDownAction, std::move(actions.scrollDown));
    connect(&QQuickAccessibleAttached::scrollLeftAction, std::move(actions.scrollLeft));
    connect(&QQuickAccessibleAttached::scrollRightAction, std::move(actions.scrollRight));
    return node;
}

void clearAccessible(QQuickItem* item)
{
    // Reads the node without creating it, so an item that never had one is left alone.
    auto* node = QQuickAccessibleAttached::attachedProperties(item);
    if (!node)
        return;
    QObject::disconnect(node, nullptr, item, nullptr);
    node->setRole(QAccessible::NoRole);
    node->setName({});
    node->setDescription({});
}

} // namespace kelvane::ui::gestures
