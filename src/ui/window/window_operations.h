#pragma once
// The requests the page makes of its desktop window, on a QWindow. Each logs its name and
// arguments to the debug log. Requests that mean nothing to the window managers of this platform
// (badge label, icon, progress bar, shadow, movability, title bar style, prevent-close is kept for
// the close handler) only log. A request on a window that is gone throws std::runtime_error.

#include "core/app_state.h"
#include "core/value/color.h"
#include "core/value/geometry.h"

#include <QPointer>
#include <QWindow>

#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

class WindowOperations {
public:
    explicit WindowOperations(QWindow* window);
    ~WindowOperations();

    [[nodiscard]] QWindow* window() const { return m_window; }

    void setWindowTitle(const std::string& title);
    void setWindowBackgroundColor(Color color);
    // A missing dimension keeps its current value. A maximised or full-screen window takes the
    // size (and the position below) once it is back to normal: the window manager would put its
    // old geometry back over one set now.
    void setWindowSize(std::optional<double> width, std::optional<double> height);
    // A missing minimum counts as 0, a missing maximum as no limit.
    void setWindowMinSize(std::optional<double> width, std::optional<double> height);
    void setWindowMaxSize(std::optional<double> width, std::optional<double> height);
    // A missing coordinate keeps its current value.
    void setWindowPosition(std::optional<double> top, std::optional<double> left);
    void setWindowOpacity(double opacity);
    void setWindowMinimizability(bool on);
    void setWindowMaximizability(bool on);
    void setWindowResizability(bool on);
    void setWindowMovability(bool on);
    void minimizeWindow();
    void restoreWindow();
    void maximizeWindow();
    void unmaximizeWindow();
    void setWindowFullScreen(bool on);
    void setWindowAlwaysOnTop(bool on);
    void setWindowAlwaysOnBottom(bool on);
    // Places the window at that point of the screen's available area (-1 … 1 on each axis).
    void setWindowAlignment(Alignment alignment);
    void setWindowBadgeLabel(const std::string& label);
    void setWindowIcon(const std::string& path);
    void setWindowShadow(bool on);
    void setWindowPreventClose(bool on);
    void setWindowTitleBarVisibility(bool hidden, bool buttonsHidden);
    void showWindow();
    void hideWindow();
    void focusWindow();
    void blurWindow();
    void centerWindow();
    void setWindowFrameless();
    void setWindowProgressBar(double value);
    void setWindowSkipTaskBar(bool on);
    void closeWindow();
    void destroyWindow();
    void waitUntilReadyToShow();
    void setIgnoreMouseEvents(bool on);

    // Whether a close request should be refused (the window stays and reports "close").
    [[nodiscard]] bool preventClose() const { return m_preventClose; }

private:
    QWindow& window(); // throws when the window is gone
    void setFlag(Qt::WindowType flag, bool on);
    void moveInsideScreen(QPoint topLeft);

    void applyDeferredGeometry();
    [[nodiscard]] bool isNormal();

    QPointer<QWindow> m_window;
    std::unique_ptr<QObject> m_connections; // lives as long as these operations, not the window
    // Requested while the window was not in its normal state; a missing part is taken when it is.
    std::optional<double> m_deferredWidth, m_deferredHeight, m_deferredTop, m_deferredLeft;
    bool m_sizeDeferred = false, m_positionDeferred = false;
    bool m_preventClose = false;
    // What the limits were before the window was made not resizable.
    std::optional<std::pair<QSize, QSize>> m_limitsBeforeFixed;
};

// Maximised, minimised, focused, full screen, size and position, read in that order.
[[nodiscard]] WindowMediaData getWindowMediaData(const QWindow& window);

} // namespace kelvane::ui
