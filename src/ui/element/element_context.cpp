/*
 * Holds what every element of a shell shares and schedules their updates. Style items are built
 * from cached QML components, and each themed item is handed the theme object of the element being
 * built. Elements whose view model changed are queued and applied in one pass per event-loop turn,
 * parents before children. After that, layouts are told their children's hints changed.
 */
#include "ui/element/element_context.h"

#include "core/util/log.h"
#include "ui/element/control_element.h"
#include "ui/element/skin_property.h"
#include "ui/style/theme_object.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>
#include <vector>

namespace kelvane::ui {

ElementContext::ElementContext(Store& store, net::ControlBackend& backend, QQmlEngine& engine, QObject* parent)
    : QObject(parent), m_store(store), m_backend(backend), m_engine(engine)
{
    // Built from a fixed seed in light brightness. It is the theme in force until setRootTheme is
    // called.
    m_rootTheme = std::make_shared<Theme>(baseThemeFromSeed(Color::fromArgb(0xFF2196F3), Brightness::light, true, {}));
    m_rootThemeObject = new ThemeObject(m_rootTheme, this);
}

void ElementContext::setRootTheme(ThemePtr theme)
{
    m_rootTheme = std::move(theme);
    // The same ThemeObject is updated in place, so QML items already bound to the root object
    // follow the new theme.
    m_rootThemeObject->setTheme(m_rootTheme);
}

ElementContext::~ElementContext() = default;

QQuickItem* ElementContext::createStyleItem(const QString& name, QQuickItem* parent, QVariantMap initialProperties)
{
    // A failed component also stays cached. Later calls for that name return nullptr at the
    // readiness check without compiling again.
    QQmlComponent*& component = m_components[name];
    if (!component) {
        component = new QQmlComponent(&m_engine, QUrl(QStringLiteral("qrc:/Kelvane/Style/qml/%1.qml").arg(name)),
                                      QQmlComponent::PreferSynchronous, this);
        if (component->isError())
            log::error("Style item " + name.toStdString() + ": " + component->errorString().toStdString());
    }
    if (!component->isReady())
        return nullptr;
    // Creation is split into beginCreate and completeCreate so that parents, the theme and initial
    // properties are in place before any binding runs.
    QObject* object = component->beginCreate(m_engine.rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        return nullptr;
    }
    item->setParentItem(parent);
    // QObject ownership follows the visual parent, so the item is deleted with `parent`.
    item->setParent(parent);
    // Before completeCreate, so that no binding ever reads a null theme. Initial properties are
    // how a skin's required properties are met; a missing one fails the creation, loudly.
    const bool themed = skinHasProperty(item, "theme");
    if (themed)
        initialProperties.insert(QStringLiteral("theme"),
                                 QVariant::fromValue<QObject*>(m_building ? m_building->themeObject() : m_rootThemeObject));
    for (auto it = initialProperties.cbegin(); it != initialProperties.cend(); ++it)
        if (!skinHasProperty(item, it.key().toUtf8().constData()))
            qWarning("Skin %s has no property \"%s\"", qPrintable(name), qPrintable(it.key()));
    if (!initialProperties.isEmpty())
        component->setInitialProperties(item, initialProperties);
    component->completeCreate();
    if (component->isError())
        log::error("Style item " + name.toStdString() + ": " + component->errorString().toStdString());
    // Only an element being built is told about the item. Items made outside a build keep the root
    // theme and do not follow any override.
    if (themed && m_building)
        m_building->adoptStyleItem(item);
    return item;
}

void ElementContext::scheduleApply(ControlElement* element)
{
    // The set makes repeated schedules of one element within a pass count once.
    m_pending.insert(element);
    if (m_flushPosted)
        return;
    m_flushPosted = true;
    // One queued flush serves both queues; scheduleChildHints shares the flag.
    QMetaObject::invokeMethod(this, &ElementContext::flush, Qt::QueuedConnection);
}

void ElementContext::cancelApply(ControlElement* element)
{
    m_pending.erase(element);
    m_hintsPending.erase(element);
}

void ElementContext::scheduleChildHints(ControlElement* parent)
{
    m_hintsPending.insert(parent);
    if (m_flushPosted)
        return;
    m_flushPosted = true;
    QMetaObject::invokeMethod(this, &ElementContext::flush, Qt::QueuedConnection);
}

void ElementContext::flush()
{
    // Cleared first, so anything scheduled while flushing posts a fresh pass. The loop below
    // usually empties the queue already, leaving that pass nothing to do.
    m_flushPosted = false;
    while (!m_pending.empty()) {
        // Parents first: a parent's apply may drop a pending child (its destructor cancels it)
        // or rebuild it anyway.
        std::vector<ControlElement*> batch(m_pending.begin(), m_pending.end());
        std::stable_sort(batch.begin(), batch.end(),
                         [](ControlElement* a, ControlElement* b) { return a->depth() < b->depth(); });
        for (auto* element : batch)
            if (m_pending.erase(element))
                element->applyPending();
    }
    // Then the layouts whose children changed their hints after being placed.
    while (!m_hintsPending.empty()) {
        auto* parent = *m_hintsPending.begin();
        // Removed before the call, so a parent that schedules itself again from childHintsChanged
        // runs once more.
        m_hintsPending.erase(m_hintsPending.begin());
        parent->childHintsChanged();
    }
}

} // namespace kelvane::ui
