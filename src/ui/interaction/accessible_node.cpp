#include "ui/interaction/accessible_node.h"

#include "ui/items/button_item.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qaccessiblequickview_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace kelvane::ui {

QQuickAccessibleAttached* accessibleOf(QQuickItem* item)
{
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
    if (node->name() != name)
        node->setName(name);
    if (node->description() != description)
        node->setDescription(description);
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
    auto* node = QQuickAccessibleAttached::attachedProperties(item);
    if (!node)
        return;
    QObject::disconnect(node, nullptr, item, nullptr);
    node->setRole(QAccessible::NoRole);
    node->setName({});
    node->setDescription({});
}

void hideAccessible(QQuickItem* item)
{
    if (auto* node = QQuickAccessibleAttached::attachedProperties(item))
        node->setIgnored(true);
}

namespace {

// Roles whose node speaks for the texts and images inside it, as one name.
bool namedByContent(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ListItem:
    case QAccessible::Cell:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// Roles that only say something: spoken as a part of a node named by its content.
bool spokenPart(QAccessible::Role role)
{
    return role == QAccessible::StaticText || role == QAccessible::Graphic || role == QAccessible::Heading;
}

// The message of the tooltip on the item, or on the items above it up to the next node.
QString tooltipOf(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        for (const QQuickItem* child : at->childItems())
            if (child->objectName() == QLatin1String(kTooltipObjectName))
                return child->property("message").toString();
        if (at != item && QQuickItemPrivate::get(at)->isAccessible)
            break;
    }
    return {};
}

// Whether the item is a node of the tree: a visible item with a node of its own that is neither
// ignored nor without a role. Qt 6.4 lists hidden and ignored items all the same; a screen reader
// must hear neither (an ignored item's children still count, in its place).
bool counts(const QQuickItem* item)
{
    if (!item->isVisible() || !QQuickItemPrivate::get(item)->isAccessible)
        return false;
    const auto* node = QQuickAccessibleAttached::attachedProperties(item);
    // A skin's declared role counts: Qt 6.4 resets the role of controls it knows no role for.
    return !node || (!node->ignored() && (node->role() != QAccessible::NoRole ||
                                          item->property("screenReaderRole").isValid()));
}

// The nodes directly below `item`, in the items' order.
void collectNodes(const QQuickItem* item, QList<QAccessibleInterface*>& out)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (counts(child)) {
            if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(child))
                out << node;
        } else {
            collectNodes(child, out);
        }
    }
}

QList<QAccessibleInterface*> nodesBelow(const QQuickItem* item)
{
    QList<QAccessibleInterface*> nodes;
    if (item)
        collectNodes(item, nodes);
    return nodes;
}

// Roles whose press acts on a Qt Quick button below the role Qt gives it (a tile, a tab, a row).
bool pressedLikeAButton(QAccessible::Role role)
{
    return role == QAccessible::ListItem || role == QAccessible::PageTab || role == QAccessible::ButtonMenu ||
           role == QAccessible::Row || role == QAccessible::ColumnHeader;
}

// A node whose children are the ones it lists, instead of Qt's.
template <typename Base>
class ListedChildren : public Base {
public:
    using Base::Base;

    int childCount() const override { return int(listed().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto kids = listed();
        return index >= 0 && index < int(kids.size()) ? kids[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(listed().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

protected:
    [[nodiscard]] virtual QList<QAccessibleInterface*> listed() const = 0;
};

class ControlNode final : public ListedChildren<QAccessibleQuickItem> {
public:
    using ListedChildren::ListedChildren;

    QString text(QAccessible::Text type) const override
    {
        QString own = QAccessibleQuickItem::text(type);
        if (!own.isEmpty() || !item())
            return own;
        if (type == QAccessible::Name) {
            // Qt leaves a password field unnamed; the skin's name for it still holds.
            if (const QVariant declared = property("accessibleName"); declared.isValid() && !declared.toString().isEmpty())
                return declared.toString();
            if (namedByContent(role()))
                own = contentText(this).join(QLatin1Char(' '));
            else if (role() == QAccessible::Dialog) // a dialog is named by its title, its first text
                own = contentText(this).value(0);
            return own.isEmpty() ? tooltipOf(item()) : own;
        }
        if (type == QAccessible::Description) {
            const QString tooltip = tooltipOf(item());
            return tooltip == text(QAccessible::Name) ? QString() : tooltip;
        }
        return own;
    }

    QAccessible::Role role() const override
    {
        if (const QVariant declared = property("screenReaderRole"); declared.isValid())
            return QAccessible::Role(declared.toInt());
        return QAccessibleQuickItem::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleQuickItem::state();
        if (item() && !item()->isEnabled())
            s.disabled = true;
        if (role() == QAccessible::Dialog) // every dialog stands over a barrier that takes the page's input
            s.modal = true;
        return s;
    }

    QAccessibleInterface* parent() const override
    {
        for (QQuickItem* above = item() ? item()->parentItem() : nullptr; above; above = above->parentItem())
            if (counts(above))
                return QAccessible::queryAccessibleInterface(above);
        return item() && item()->window() ? QAccessible::queryAccessibleInterface(item()->window()) : nullptr;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleQuickItem::actionNames();
        if (pressedLikeAButton(role()) && !names.contains(pressAction()) && isButton())
            names.prepend(pressAction());
        return names;
    }

    // A screen reader's press or toggle is a click, as the elements hear it from their skins:
    // Qt's own would flip a check box's skin behind its element's back, and says nothing of it.
    void doAction(const QString& action) override
    {
        if ((action == pressAction() || action == toggleAction()) && isButton()) {
            if (auto* button = qobject_cast<ButtonItem*>(item()))
                button->activate();
            else if (item()->isEnabled())
                QMetaObject::invokeMethod(item(), "clicked");
            return;
        }
        QAccessibleQuickItem::doAction(action);
    }


    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && (role() == QAccessible::ProgressBar || role() == QAccessible::Slider))
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleQuickItem::interface_cast(type);
    }

    // Qt Quick's templates call the range "from" and "to"; a range slider's value is its first
    // thumb's.
    QVariant currentValue() const override
    {
        const QVariant value = property("value");
        if (value.isValid())
            return value;
        if (auto* first = item()->property("first").value<QObject*>())
            return first->property("value");
        return {};
    }
    QVariant minimumValue() const override { return either("minimumValue", "from"); }
    QVariant maximumValue() const override { return either("maximumValue", "to"); }

private:
    bool isButton() const
    {
        return item() && (item()->inherits("QQuickAbstractButton") || qobject_cast<ButtonItem*>(item()));
    }
    QVariant property(const char* name) const { return item() ? item()->property(name) : QVariant(); }
    QVariant either(const char* name, const char* other) const
    {
        const QVariant value = property(name);
        return value.isValid() ? value : property(other);
    }

    // A node named by its content keeps of its children only those that do something.
    QList<QAccessibleInterface*> listed() const override
    {
        QList<QAccessibleInterface*> kids = nodesBelow(item());
        if (namedByContent(role()) && QAccessibleQuickItem::text(QAccessible::Name).isEmpty())
            kids.removeIf([](QAccessibleInterface* kid) { return spokenPart(kid->role()); });
        return kids;
    }

    // The names of the texts and images below `node`, not looking into nodes that act.
    static QStringList contentText(const QAccessibleInterface* node)
    {
        QStringList texts;
        for (QAccessibleInterface* kid : nodesBelow(qobject_cast<const QQuickItem*>(node->object()))) {
            if (spokenPart(kid->role())) {
                if (const QString name = kid->text(QAccessible::Name).simplified(); !name.isEmpty())
                    texts << name;
            } else if (kid->role() == QAccessible::Grouping || kid->role() == QAccessible::Client) {
                texts << contentText(kid);
            }
        }
        return texts;
    }
};

// The window's node: the page's title is its name, and it lists the items shown.
class WindowNode final : public ListedChildren<QAccessibleQuickWindow> {
public:
    using ListedChildren::ListedChildren;


private:
    QList<QAccessibleInterface*> listed() const override
    {
        const auto* window = static_cast<const QQuickWindow*>(object());
        return nodesBelow(window ? window->contentItem() : nullptr);
    }
};

QAccessibleInterface* makeNode(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<QQuickWindow*>(object))
        return new WindowNode(window);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new ControlNode(item);
}

} // namespace

void installAccessibleNodes()
{
    static const bool installed = [] {
        QAccessible::installFactory(&makeNode);
        return true;
    }();
    (void)installed;
}

} // namespace kelvane::ui
