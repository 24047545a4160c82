/*
 * Builds, per page address, the services of one connection and the element tree shown in a host
 * item. AppShell::start makes AppServices, which creates the session, sets the store's effect
 * context and the element context, and dispatches the page load. It then makes AppShellMain, which
 * mounts the "page" element in the host and keeps it sized to the host. update rebuilds only when
 * the address changes, and leave destroys the main part before the services. Errors from a
 * given-up reconnection go to the top-level program or, for a nested app, to the enclosing page's
 * control.
 */
#include "ui/shell/app_shell.h"

#include "core/util/log.h"
#include "ui/element/control_factory.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace kelvane::ui {

AppServices::AppServices(const AppShellConfig& config, QQmlEngine& engine, QQuickWindow* window,
                                   ElementContext* enclosing)
    : m_config(config), m_parent(enclosing ? enclosing->services() : nullptr), m_window(window),
      m_preferences(openClientStorage(QString::fromStdString(config.clientStorageFile)))
{
    net::SessionOptions options;
    options.reconnectIntervalMs = config.reconnectIntervalMs;
    options.reconnectTimeoutMs = config.reconnectTimeoutMs;
    // Captures the QPointer, so the callback sees null if the handler is gone by then.
    options.onGiveUp = [handler = config.errorsHandler] {
        if (handler)
            handler->onError();
    };
    m_server = std::make_unique<net::Session>(m_store, m_methods, std::move(options));
    // Runs once the session exists, before the store's effects point at it and before the page
    // load is dispatched.
    if (config.configureSession)
        config.configureSession(*m_server);
    m_store.setEffectContext({m_server.get(), &m_window, &m_clipboard, &m_urlLauncher, m_preferences.get()});
    m_elements = std::make_unique<ElementContext>(m_store, *m_server, engine);
    m_elements->setServices(this);
    m_elements->setStartupScreen({config.showAppStartupScreen, config.appStartupScreenMessage});
    m_elements->controlFactories = config.createControlFactories;
    listenToErrors(enclosing);
    // Dispatched last, once effects and elements can reach the session.
    m_store.dispatch(PageLoadAction{config.pageAddress, config.assetsDir});
}

AppServices::~AppServices()
{
    // Disconnected first, so no error notice reaches this object while it is being destroyed.
    QObject::disconnect(m_errorsListener);
    close();
    m_store.setEffectContext({});
}

void AppServices::listenToErrors(ElementContext* enclosing)
{
    AppShellErrorsHandler* handler = m_config.errorsHandler;
    if (!handler)
        return;
    if (!m_config.controlId) {
        // A top-level shell tells its own Python program, if it ever registered.
        m_errorsListener = QObject::connect(handler, &AppShellErrorsHandler::changed, handler, [this, handler] {
            // Forwarded only once the store records registration; an error before that is not
            // sent.
            if (m_store.state().isRegistered && handler->error())
                m_server->sendPageEvent("page", "error", *handler->error());
        });
        return;
    }
    if (!enclosing)
        return; // nested without an enclosing page: nobody to tell
    // A nested app tells the Python program of the page that hosts it, as an event of its control.
    m_errorsListener =
        QObject::connect(handler, &AppShellErrorsHandler::changed, handler, [this, enclosing, handler] {
            if (handler->error())
                enclosing->backend().triggerControlEvent(*m_config.controlId, "error", *handler->error());
        });
}

void AppServices::close()
{
    if (m_server && !m_server->isClosed())
        m_server->disconnect();
}

AppShellMain::AppShellMain(AppServices& services, QQuickItem* host) : m_services(services), m_host(host)
{
    ElementContext& elements = services.elements();
    // Dereferences the "page" record, so the store must already hold one when this runs.
    m_page = createControlElement(elements, *services.store().state().get("page"), nullptr);
    m_page->mount(host);
    connect(host, &QQuickItem::widthChanged, this, &AppShellMain::fit);
    connect(host, &QQuickItem::heightChanged, this, &AppShellMain::fit);
    fit();
}

AppShellMain::~AppShellMain() = default;

void AppShellMain::fit()
{
    if (m_host && m_page && m_page->item())
        m_page->item()->setSize(m_host->size());
}

AppShell::AppShell(AppShellConfig config, QQmlEngine& engine, QQuickItem* host, ElementContext* enclosing,
                   QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_engine(engine), m_host(host), m_enclosing(enclosing)
{
    // The host going away takes the shell out of the tree.
    if (host)
        connect(host, &QObject::destroyed, this, [this] { leave(); });
}

AppShell::~AppShell()
{
    leave();
}

void AppShell::leave()
{
    m_main.reset(); // elements unsubscribe from the store before the services go
    m_services.reset();
}

void AppShell::start()
{
    if (!m_host)
        return;
    m_builtFor = m_config.pageAddress;
    m_services = std::make_unique<AppServices>(m_config, m_engine, m_host->window(), m_enclosing);
    // The page reports its size and then its first route: the reducer registers and the session connects.
    m_main = std::make_unique<AppShellMain>(*m_services, m_host);
}

void AppShell::update(AppShellConfig config)
{
    // A shell never started has no address, so its first update always leaves and starts. Example:
    // started for A, an update with A keeps the services, while an update with B rebuilds them.
    const bool sameAddress = m_builtFor && *m_builtFor == config.pageAddress;
    m_config = std::move(config);
    if (sameAddress)
        return;
    leave();
    start();
}

} // namespace kelvane::ui
