#pragma once
// The app shell: per page address, the services of one connection (store, session, method
// handlers, element context) and the element tree rooted at "page", shown in a host item.

#include "element/control_element.h"
#include "element/element_context.h"
#include "net/trosk_server.h"
#include "shell/platform_services.h"
#include "store/store.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QQmlEngine;

namespace kelvane::ui {

struct TroskAppConfig {
    std::string pageAddress;
    std::string assetsDir;
    bool showAppStartupScreen = false;
    std::string appStartupScreenMessage;
    std::optional<std::string> controlId; // the hosting "troskapp" control of a nested app
    std::optional<long long> reconnectIntervalMs;
    std::optional<long long> reconnectTimeoutMs;
    // A nested app's way to tell the enclosing page that reconnecting gave up.
    std::function<void(const std::string& error)> onNestedError;
};

// The text the errors handler sets when reconnecting gave up.
inline constexpr const char* kTimelyConnectionError = "Error connecting to a Trosk service in a timely manner.";

// Everything one connection needs; lives as long as the shell shows that address.
class TroskAppServices {
public:
    TroskAppServices(const TroskAppConfig& config, QQmlEngine& engine, QQuickWindow* window);
    ~TroskAppServices();

    [[nodiscard]] Store& store() { return m_store; }
    [[nodiscard]] net::TroskServer& server() { return *m_server; }
    [[nodiscard]] ElementContext& elements() { return *m_elements; }
    [[nodiscard]] net::MethodHandlerMap& controlMethods() { return m_methods; }
    [[nodiscard]] const std::optional<std::string>& error() const { return m_error; }

    // Disconnects the session for good.
    void close();

private:
    void onGiveUp();

    TroskAppConfig m_config;
    Store m_store;
    net::MethodHandlerMap m_methods;
    std::unique_ptr<net::TroskServer> m_server;
    std::unique_ptr<ElementContext> m_elements;
    QtWindowService m_window;
    QtClipboardService m_clipboard;
    QtUrlLauncher m_urlLauncher;
    QtPreferences m_preferences;
    std::optional<std::string> m_error;
};

class TroskApp : public QObject {
    Q_OBJECT
public:
    // Shows the app inside `host` (sized by its owner); `window` gives the page its size and media.
    TroskApp(TroskAppConfig config, QQmlEngine& engine, QQuickItem* host, QObject* parent = nullptr);
    ~TroskApp() override;

    // Builds the services and the page; the page reports its size and first route, and the
    // session then connects and registers.
    void start();

    [[nodiscard]] TroskAppServices* services() const { return m_services.get(); }
    [[nodiscard]] ControlElement* pageElement() const { return m_page.get(); }

private:
    TroskAppConfig m_config;
    QQmlEngine& m_engine;
    QPointer<QQuickItem> m_host;
    std::unique_ptr<TroskAppServices> m_services;
    std::unique_ptr<ControlElement> m_page;
};

} // namespace kelvane::ui
