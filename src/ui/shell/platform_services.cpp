#include "ui/shell/platform_services.h"

#include "ui/window/window_operations.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace kelvane::ui {

void QtWindowService::readWindowMedia(std::function<void(WindowMediaData)> done)
{
    done(m_window ? getWindowMediaData(*m_window) : WindowMediaData{});
}

void QtWindowService::toFront()
{
    if (!m_window)
        return;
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
    done(text.isNull() ? std::nullopt : std::optional(text.toStdString()), std::nullopt);
}

void QtUrlLauncher::open(const std::string& url, const std::optional<std::string>&)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtUrlLauncher::canOpen(const std::string& url, std::function<void(bool)> done)
{
    const QUrl parsed(QString::fromStdString(url));
    done(parsed.isValid() && !parsed.scheme().isEmpty());
}

QtPreferences::QtPreferences() : m_settings(std::make_unique<QSettings>()) { m_settings->beginGroup("clientStorage"); }

bool QtPreferences::set(const std::string& key, const std::string& value)
{
    const QString name = QString::fromStdString(key);
    const QString text = QString::fromStdString(value);
    m_settings->setValue(name, text);
    m_settings->sync();
    // status() reports AccessError on some file systems even when the file was written: read it back.
    return m_settings->value(name).toString() == text;
}

std::optional<std::string> QtPreferences::get(const std::string& key) const
{
    const QVariant value = m_settings->value(QString::fromStdString(key));
    return value.isValid() ? std::optional(value.toString().toStdString()) : std::nullopt;
}

bool QtPreferences::containsKey(const std::string& key) const { return m_settings->contains(QString::fromStdString(key)); }

std::vector<std::string> QtPreferences::keys() const
{
    std::vector<std::string> out;
    for (const QString& key : m_settings->allKeys())
        out.push_back(key.toStdString());
    return out;
}

bool QtPreferences::remove(const std::string& key)
{
    const QString name = QString::fromStdString(key);
    if (!m_settings->contains(name))
        return false;
    m_settings->remove(name);
    m_settings->sync();
    return true;
}

bool QtPreferences::clear()
{
    for (const QString& key : m_settings->allKeys())
        m_settings->remove(key);
    m_settings->sync();
    return m_settings->allKeys().isEmpty();
}

} // namespace kelvane::ui
