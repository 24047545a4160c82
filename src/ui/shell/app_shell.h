#pragma once
// The app shell: per page address, the services of one connection (store, session, method
// handlers, element context) and the element tree rooted at "page", shown in a host item.

#include "core/store/store.h"
#include "net/session.h"
#include "ui/element/control_element.h"
#include "ui/element/element_context.h"
#include "ui/shell/app_shell_errors_handler.h"
#include "ui/shell/client_storage.h"
#include "ui/shell/platform_services.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QQmlEngine;

namespace kelvane::ui {

// The configuration of one shell.
struct AppShellConfig {
    std::string pageAddress;
    std::string assetsDir;
    bool showAppStartupScreen = false;
    std::string appStartupScreenMessage;
    std::optional<std::string> controlId; // the hosting "troskapp" control of a nested app
    QPointer<AppShellErrorsHandler> errorsHandler; // told when reconnecting gave up; may be none
    std::optional<long long> reconnectIntervalMs;
    std::optional<long long> reconnectTimeoutMs;
    std::vector<ControlFactory> createControlFactories; // asked before the built-in kinds
    std::function<void(net::Session&)> configureSession; // runs on the session before it connects
    // The app's client storage file (ui/shell/client_storage.h); empty: kept in memory only.
    std::string clientStorageFile;
};

// Everything one connection needs; lives as long as the shell shows that address.
class AppServices {
public:
    // `enclosing`: the element context the shell is nested in (nullptr at top level). Its
    // services are the parent services, and its backend carries the nested app's errors.
    AppServices(const AppShellConfig& config, QQmlEngine& engine, QQuickWindow* window,
                     ElementContext* enclosing = nullptr);
    ~AppServices();

    [[nodiscard]] const AppShellConfig& config() const { return m_config; }
    [[nodiscard]] Store& store() { return m_store; }
    [[nodiscard]] net::Session& server() { return *m_server; }
    [[nodiscard]] ElementContext& elements() { return *m_elements; }
    [[nodiscard]] net::MethodHandlerMap& controlMethods() { return m_methods; }
    [[nodiscard]] std::unordered_map<std::string, ControlElement*>& globalKeys() { return m_elements->globalKeys; }
    [[nodiscard]] AppServices* parentServices() const { return m_parent; }

    // Disconnects the session for good.
    void close();

private:
    void listenToErrors(ElementContext* enclosing);

    AppShellConfig m_config;
    AppServices* m_parent = nullptr;
    Store m_store;
    net::MethodHandlerMap m_methods;
    std::unique_ptr<net::Session> m_server;
    std::unique_ptr<ElementContext> m_elements;
    QtWindowService m_window;
    QtClipboardService m_clipboard;
    QtUrlLauncher m_urlLauncher;
    std::shared_ptr<ClientStorage> m_preferences;
    QMetaObject::Connection m_errorsListener;
};

// The services' fixed child: the element built for "page" (no parent, not disabled), filling the host.
class AppShellMain final : public QObject {
    Q_OBJECT
public:
    AppShellMain(AppServices& services, QQuickItem* host);
    ~AppShellMain() override;

    [[nodiscard]] ControlElement* pageElement() const { return m_page.get(); }

private:
    void fit();

    AppServices& m_services;
    QPointer<QQuickItem> m_host;
    std::unique_ptr<ControlElement> m_page;
};

class AppShell : public QObject {
    Q_OBJECT
public:
    // Shows the app inside `host` (sized by its owner). `enclosing`: the element context of the
    // page a nested app is shown in, nullptr at top level.
    AppShell(AppShellConfig config, QQmlEngine& engine, QQuickItem* host, ElementContext* enclosing = nullptr,
             QObject* parent = nullptr);
    // Leaving: the elements go, then the services, which disconnect the session.
    ~AppShell() override;

    // Builds the services for the configured address and the page; the page reports its size and
    // first route, and the session then connects and registers.
    void start();
    // A new configuration: a different address makes new services (and closes the old ones);
    // the same address keeps the store and the session.
    void update(AppShellConfig config);

    [[nodiscard]] AppServices* services() const { return m_services.get(); }
    [[nodiscard]] ControlElement* pageElement() const { return m_main ? m_main->pageElement() : nullptr; }

private:
    void leave();

    AppShellConfig m_config;
    QQmlEngine& m_engine;
    QPointer<QQuickItem> m_host;
    ElementContext* m_enclosing;
    std::optional<std::string> m_builtFor; // the address the services were made for
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<AppShellMain> m_main;
};

} // namespace kelvane::ui
