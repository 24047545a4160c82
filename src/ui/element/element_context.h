#pragma once
// What every element of one app shell shares: the store it observes, the backend it sends
// through, the QML engine its items come from, and the scheduler that applies changed elements
// once per event-loop pass, parents before children.

#include "core/store/store.h"
#include "core/theme/theme.h"
#include "net/control_backend.h"

#include <QHash>
#include <QVariantMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

namespace kelvane::net {
class Session;
}

namespace kelvane::ui {

class ControlElement;
class ElementContext;
class ThemeObject;
class AppServices;

// What an extension factory is given to build a control.
struct CreateControlArgs {
    ElementContext& context;
    const Control& control;
    ControlElement* parent;       // nullptr for the page
    bool parentDisabled;
    std::optional<bool> parentAdaptive;
    net::ControlBackend& backend;
};
// Builds the element for a control it knows (not mounted), or returns nullptr to pass.
using ControlFactory = std::function<std::unique_ptr<ControlElement>(const CreateControlArgs&)>;

class ElementContext : public QObject {
    Q_OBJECT
public:
    ElementContext(Store& store, net::ControlBackend& backend, QQmlEngine& engine, QObject* parent = nullptr);
    ~ElementContext() override;

    [[nodiscard]] Store& store() const { return m_store; }
    [[nodiscard]] net::ControlBackend& backend() const { return m_backend; }
    [[nodiscard]] QQmlEngine& engine() const { return m_engine; }

    // The theme at the root of the tree (the page's); elements may override it for their subtree.
    [[nodiscard]] const ThemePtr& rootTheme() const { return m_rootTheme; }
    void setRootTheme(ThemePtr theme);
    // The root theme as QML reads it; it follows setRootTheme.
    [[nodiscard]] ThemeObject* rootThemeObject() const { return m_rootThemeObject; }

    // An item from one of the style's QML files ("TextSkin", "ElevatedButton", …), parented to
    // `parent`. The component is compiled once per name. nullptr (and a logged error) on failure.
    // An item that declares a `theme` property gets the theme object in force for the element
    // being built (the shell's outside any), before its bindings first run, and follows that
    // element's theme from then on. `initialProperties` are set before the bindings run too: they
    // meet the skin's `required` properties; a name the skin does not declare is reported.
    [[nodiscard]] QQuickItem* createStyleItem(const QString& name, QQuickItem* parent,
                                              QVariantMap initialProperties = {});

    // The element whose items are being created or applied; ControlElement sets it around its
    // builds and restores the previous one after. Returns the previous one.
    ControlElement* setBuildingElement(ControlElement* element) { return std::exchange(m_building, element); }

    // Elements whose view model changed are applied on the next pass of the event loop, once each.
    void scheduleApply(ControlElement* element);
    void cancelApply(ControlElement* element);
    // `parent` takes its children's layout hints again at the end of the pass, once.
    void scheduleChildHints(ControlElement* parent);
    // Applies what is pending now (the scheduled pass calls it; tests may too).
    void flush();

    // Whether a loading page covers the views while connecting or after an error, and its message.
    struct StartupScreen {
        bool enabled = false;
        std::string message;
    };
    [[nodiscard]] const StartupScreen& startupScreen() const { return m_startupScreen; }
    void setStartupScreen(StartupScreen screen) { m_startupScreen = std::move(screen); }

    // "key" attribute → element, for scroll-to-key; refilled as elements build.
    std::unordered_map<std::string, ControlElement*> globalKeys;

    // Asked in order before the built-in kinds; the first element returned wins.
    std::vector<ControlFactory> controlFactories;

    // Runs on the session of every app nested here as it is made, before it connects: the seam
    // through which tests give nested sessions a hand-driven clock.
    std::function<void(net::Session&)> configureNestedSession;

    // The shell whose elements these are; nullptr for a tree built without one (tests).
    [[nodiscard]] AppServices* services() const { return m_services; }
    void setServices(AppServices* services) { m_services = services; }

private:
    Store& m_store;
    net::ControlBackend& m_backend;
    QQmlEngine& m_engine;
    ThemePtr m_rootTheme;
    ThemeObject* m_rootThemeObject; // a child of this context
    ControlElement* m_building = nullptr;
    StartupScreen m_startupScreen;
    QHash<QString, QQmlComponent*> m_components;
    std::unordered_set<ControlElement*> m_pending;
    std::unordered_set<ControlElement*> m_hintsPending;
    AppServices* m_services = nullptr;
    bool m_flushPosted = false;
};

} // namespace kelvane::ui
