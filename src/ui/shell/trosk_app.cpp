#include "shell/trosk_app.h"

#include "element/control_factory.h"
#include "util/log.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace kelvane::ui {

TroskAppServices::TroskAppServices(const TroskAppConfig& config, QQmlEngine& engine, QQuickWindow* window)
    : m_config(config), m_window(window)
{
    net::SessionOptions options;
    options.reconnectIntervalMs = config.reconnectIntervalMs;
    options.reconnectTimeoutMs = config.reconnectTimeoutMs;
    options.onGiveUp = [this] { onGiveUp(); };
    m_server = std::make_unique<net::TroskServer>(m_store, m_methods, std::move(options));
    m_store.setEffectContext({m_server.get(), &m_window, &m_clipboard, &m_urlLauncher, &m_preferences});
    m_elements = std::make_unique<ElementContext>(m_store, *m_server, engine);
    m_elements->setStartupScreen({config.showAppStartupScreen, config.appStartupScreenMessage});
    m_store.dispatch(PageLoadAction{config.pageAddress, config.assetsDir});
}

TroskAppServices::~TroskAppServices()
{
    close();
    m_store.setEffectContext({});
}

void TroskAppServices::close()
{
    if (m_server && !m_server->isClosed())
        m_server->disconnect();
}

void TroskAppServices::onGiveUp()
{
    m_error = kTimelyConnectionError;
    // A top-level shell tells its own Python program, if it ever registered.
    if (!m_config.controlId && m_store.state().isRegistered)
        m_server->sendPageEvent("page", "error", *m_error);
    // A nested app tells the Python program of the page that hosts it, as an event of its control.
    if (m_config.controlId && m_config.onNestedError)
        m_config.onNestedError(*m_error);
}

TroskApp::TroskApp(TroskAppConfig config, QQmlEngine& engine, QQuickItem* host, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_engine(engine), m_host(host)
{
}

TroskApp::~TroskApp()
{
    m_page.reset(); // elements unsubscribe from the store before the services go
    m_services.reset();
}

void TroskApp::start()
{
    m_services = std::make_unique<TroskAppServices>(m_config, m_engine, m_host ? m_host->window() : nullptr);
    ElementContext& elements = m_services->elements();
    const auto root = m_services->store().state().get("page");
    m_page = createControlElement(elements, *root, nullptr);
    m_page->mount(m_host);
    // The page reports its size and then its first route: the reducer registers and the session connects.
    auto fit = [this] {
        if (m_host && m_page && m_page->item())
            m_page->item()->setSize(m_host->size());
    };
    connect(m_host, &QQuickItem::widthChanged, this, fit);
    connect(m_host, &QQuickItem::heightChanged, this, fit);
    fit();
}

} // namespace kelvane::ui
