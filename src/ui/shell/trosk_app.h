#pragma once
// The app shell: per page address, the services of one connection (store, session, method
// handlers, element context) and the element tree rooted at "page", shown in a host item.

#include "element/control_element.h"
#include "element/element_context.h"
#include "net/trosk_server.h"
#include "shell/platform_services.h"
#include "shell/trosk_app_errors_handler.h"
#include "store/store.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QQmlEngine;

namespace kelvane::ui {

// The configuration of one shell.
struct TroskAppConfig {
    std::string pageAddress;
    std::string assetsDir;
    bool showAppStartupScreen = false;
    std::string appStartupScreenMessage;
    std::optional<std::string> controlId; // the hosting "troskapp" control of a nested app
    QPointer<TroskAppErrorsHandler> errorsHandler; // told when reconnecting gave up; may be none
    std::optional<long long> reconnectIntervalMs;
    std::optional<long long> reconnectTimeoutMs;
    std::vector<ControlFactory> createControlFactories; // asked before the built-in kinds
};

// Everything one connection needs; lives as long as the shell shows that address.
class TroskAppServices {
public:
    // `enclosing`: the element context the shell is nested in (nullptr at top level). Its
    // services are the parent services, and its backend carries the nested app's errors.
    TroskAppServices(const TroskAppConfig& config, QQmlEngine& engine, QQuickWindow* window,
                     ElementContext* enclosing = nullptr);
    ~TroskAppServices();

    [[nodiscard]] const TroskAppConfig& config() const { return m_config; }
    [[nodiscard]] Store& store() { return m_store; }
    [[nodiscard]] net::TroskServer& server() { return *m_server; }
    [[nodiscard]] ElementContext& elements() { return *m_elements; }
    [[nodiscard]] net::MethodHandlerMap& controlMethods() { return m_methods; }
    [[nodiscard]] std::unordered_map<std::string, ControlElement*>& globalKeys() { return m_elements->globalKeys; }
    [[nodiscard]] TroskAppServices* parentServices() const { return m_parent; }

    // Disconnects the session for good.
    void close();

private:
    void listenToErrors(ElementContext* enclosing);

    TroskAppConfig m_config;
    TroskAppServices* m_parent = nullptr;
    Store m_store;
    net::MethodHandlerMap m_methods;
    std::unique_ptr<net::TroskServer> m_server;
    std::unique_ptr<ElementContext> m_elements;
    QtWindowService m_window;
    QtClipboardService m_clipboard;
    QtUrlLauncher m_urlLauncher;
    QtPreferences m_preferences;
    QMetaObject::Connection m_errorsListener;
};

// The services' fixed child: the element built for "page" (no parent, not disabled), filling the host.
class TroskAppMain final : public QObject {
    Q_OBJECT
public:
    TroskAppMain(TroskAppServices& services, QQuickItem* host);
    ~TroskAppMain() override;

    [[nodiscard]] ControlElement* pageElement() const { return m_page.get(); }

private:
    void fit();

    TroskAppServices& m_services;
    QPointer<QQuickItem> m_host;
    std::unique_ptr<ControlElement> m_page;
};

class TroskApp : public QObject {
    Q_OBJECT
public:
    // Shows the app inside `host` (sized by its owner). `enclosing`: the element context of the
    // page a nested app is shown in, nullptr at top level.
    TroskApp(TroskAppConfig config, QQmlEngine& engine, QQuickItem* host, ElementContext* enclosing = nullptr,
             QObject* parent = nullptr);
    // Leaving: the elements go, then the services, which disconnect the session.
    ~TroskApp() override;

    // Builds the services for the configured address and the page; the page reports its size and
    // first route, and the session then connects and registers.
    void start();
    // A new configuration: a different address makes new services (and closes the old ones);
    // the same address keeps the store and the session.
    void update(TroskAppConfig config);

    [[nodiscard]] TroskAppServices* services() const { return m_services.get(); }
    [[nodiscard]] ControlElement* pageElement() const { return m_main ? m_main->pageElement() : nullptr; }

private:
    void leave();

    TroskAppConfig m_config;
    QQmlEngine& m_engine;
    QPointer<QQuickItem> m_host;
    ElementContext* m_enclosing;
    std::optional<std::string> m_builtFor; // the address the services were made for
    std::unique_ptr<TroskAppServices> m_services;
    std::unique_ptr<TroskAppMain> m_main;
};

} // namespace kelvane::ui
