/*
 * Implements the Qt side of the window, clipboard and URL-launcher ports. Each call goes straight
 * to the Qt object and answers through its return value or through `done`, which is called before
 * the method returns. The window service reaches its window through a QPointer, so once the window
 * is gone every call does nothing, and readWindowMedia reports default media data.
 */
#include "ui/shell/platform_services.h"

#include "ui/window/window_operations.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace kelvane::ui {

void QtWindowService::readWindowMedia(std::function<void(WindowMediaData)> done)
{
    // With no window, the callback still runs, with a default-constructed WindowMediaData, so a
    // caller waiting on it always gets an answer.
    done(m_window ? getWindowMediaData(*m_window) : WindowMediaData{});
}

void QtWindowService::toFront()
{
    if (!m_window)
        return;
    // The window is shown first, so that a hidden window can then be raised and asked for focus.
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void QtWindowService::startDragging()
{
    if (m_window)
        m_window->startSystemMove();
}

std::optional<std::string> QtClipboardService::setText(const std::string& text)
{
    auto* clipboard = QGuiApplication::clipboard();
    // Without a clipboard (for example, no QGuiApplication), the error comes back as a string;
    // nullopt means the text was set.
    if (!clipboard)
        return std::string("no clipboard");
    clipboard->setText(QString::fromStdString(text));
    return std::nullopt;
}

void QtClipboardService::getText(std::function<void(std::optional<std::string>, std::optional<std::string>)> done)
{
    auto* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        done(std::nullopt, std::string("no clipboard"));
        return;
    }
    const QString text = clipboard->text();
    // A null QString becomes "no text", while an empty but non-null text stays an empty string;
    // the error argument is nullopt on this path.
    done(text.isNull() ? std::nullopt : std::optional(text.toStdString()), std::nullopt);
}

void QtUrlLauncher::open(const std::string& url, const std::optional<std::string>&)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtUrlLauncher::canOpen(const std::string& url, std::function<void(bool)> done)
{
    const QUrl parsed(QString::fromStdString(url));
    // This checks only the URL's form, not whether anything can handle it: "mailto:x" gives true,
    // "example" has no scheme and gives false.
    done(parsed.isValid() && !parsed.scheme().isEmpty());
}

} // namespace kelvane::ui
