#include "controls/trosk_app_control.h"

#include "shell/trosk_app.h"

#include <QQmlEngine>

namespace kelvane::ui {

TroskAppControl::TroskAppControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

TroskAppControl::~TroskAppControl()
{
    // Leaving the tree closes the nested session (its services disconnect when destroyed).
    m_app.reset();
}

QQuickItem* TroskAppControl::createItems(QQuickItem* parentItem)
{
    m_host = new QQuickItem(parentItem);
    m_host->setClip(true);
    return m_host;
}

void TroskAppControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const std::string address = c.attrString("url", "");
    if (m_app && address == m_address)
        return; // same address: same store and session
    m_address = address;
    TroskAppConfig config;
    config.pageAddress = address;
    config.assetsDir = "";
    config.showAppStartupScreen = c.attrBool("showAppStartupScreen", false);
    config.appStartupScreenMessage = c.attrString("appStartupScreenMessage", "");
    config.controlId = id();
    // Zero or negative values would make the session retry without a pause or never: ignored.
    auto positive = [&c](std::string_view name) -> std::optional<long long> {
        auto value = c.attrInt(name);
        return value && *value > 0 ? value : std::nullopt;
    };
    config.reconnectIntervalMs = positive("reconnectIntervalMs");
    config.reconnectTimeoutMs = positive("reconnectTimeoutMs");
    config.onNestedError = [this](const std::string& error) { sendEvent("error", error); };
    m_app.reset();
    m_app = std::make_unique<TroskApp>(std::move(config), context().engine(), m_host);
    m_app->start();
}

} // namespace kelvane::ui
