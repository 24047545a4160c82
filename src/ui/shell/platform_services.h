/*
 * Declares the Qt implementations of the effect ports: a window service bound to one QQuickWindow,
 * a clipboard service over the application clipboard, and a URL launcher over the desktop
 * services. The clipboard service and the launcher hold no state. The launcher's in-app web view
 * and context-menu calls do nothing and report no error.
 */
#pragma once
// The desktop services the reducer's effects reach: the window, the clipboard, the URL launcher
// and the preferences store, on Qt.

#include "core/store/effects.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>

namespace kelvane::ui {

class QtWindowService final : public WindowPort {
public:
    explicit QtWindowService(QQuickWindow* window) : m_window(window) {}
    void readWindowMedia(std::function<void(WindowMediaData)> done) override;
    void toFront() override;
    void startDragging() override;

private:
    // The QPointer becomes null when the window is destroyed, and the null checks in every method
    // depend on that.
    QPointer<QQuickWindow> m_window;
};

class QtClipboardService final : public ClipboardPort {
public:
    std::optional<std::string> setText(const std::string& text) override;
    void getText(std::function<void(std::optional<std::string>, std::optional<std::string>)> done) override;
};

class QtUrlLauncher final : public UrlLauncherPort {
public:
    void open(const std::string& url, const std::optional<std::string>& windowName) override;
    void canOpen(const std::string& url, std::function<void(bool)> done) override;
    void closeInAppWebView() override {}
    // nullopt means no error, the same convention as the clipboard's setText.
    std::optional<std::string> setBrowserContextMenuEnabled(bool) override { return std::nullopt; }
};


} // namespace kelvane::ui
