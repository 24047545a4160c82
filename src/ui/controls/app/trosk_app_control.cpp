#include "ui/controls/app/trosk_app_control.h"

#include "core/util/log.h"
#include "ui/shell/app_shell.h"

#include <QCryptographicHash>
#include <QFileInfo>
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
    if (log::debugEnabled())
        log::debug("TroskApp build: " + id());
    AppShellConfig config;
    config.pageAddress = c.attrString("url", "");
    config.assetsDir = "";
    config.showAppStartupScreen = c.attrBool("showAppStartupScreen", false);
    config.appStartupScreenMessage = c.attrString("appStartupScreenMessage", "");
    config.controlId = id();
    config.errorsHandler = &m_errors;
    // Zero or negative values would make the session retry without a pause or never: ignored.
    auto positive = [&c](std::string_view name) -> std::optional<long long> {
        auto value = c.attrInt(name);
        return value && *value > 0 ? value : std::nullopt;
    };
    config.reconnectIntervalMs = positive("reconnectIntervalMs");
    config.reconnectTimeoutMs = positive("reconnectTimeoutMs");
    config.createControlFactories = context().controlFactories;
    config.configureSession = context().configureNestedSession;
    // A nested app is an app of its own: its storage lies beside its host's, named after (a hash
    // of) its address, which may be longer than a file name can be.
    if (const AppServices* host = context().services(); host && !host->config().clientStorageFile.empty()) {
        const QFileInfo hostFile(QString::fromStdString(host->config().clientStorageFile));
        const QByteArray address = QCryptographicHash::hash(QByteArray::fromStdString(config.pageAddress),
                                                            QCryptographicHash::Sha1).toHex();
        config.clientStorageFile =
            (hostFile.absolutePath() + QStringLiteral("/nested/") + QString::fromLatin1(address) + ".json").toStdString();
    }
    if (!m_app) {
        m_app = std::make_unique<AppShell>(std::move(config), context().engine(), m_host, &context());
        m_app->start();
        return;
    }
    m_app->update(std::move(config)); // the same address keeps its store and session
}

} // namespace kelvane::ui
