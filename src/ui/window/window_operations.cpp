/*
 * Carries out window commands on a QWindow: title, background colour, size limits, states, flags,
 * visibility, focus and placement on screen, each logged at debug level before it acts. Every
 * command reaches the window through window(), which throws when there is none. A size or position
 * asked for while the window is maximized, full screen or minimized is stored and applied by
 * applyDeferredGeometry once a windowStateChanged signal finds it normal again. Flags and states
 * are written only when they differ from the current ones. getWindowMediaData reads the window's
 * state back into a snapshot.
 */
#include "ui/window/window_operations.h"

#include "core/util/log.h"
#include "core/util/text.h"

#include <QQuickWindow>
#include <QScreen>

#include <stdexcept>
#include <utility>

namespace kelvane::ui {
namespace {

// Formats an optional for the log; an absent value prints as "null".
std::string num(std::optional<double> v) { return v ? text::formatDouble(*v) : std::string("null"); }
std::string flag(bool on) { return on ? "true" : "false"; }

// The decoration hints that make individual title-bar buttons removable on X11 and Windows.
constexpr Qt::WindowFlags kCustomTitleBar =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

constexpr int kNoLimit = (1 << 24) - 1; // what Qt takes for "no maximum"

} // namespace

// m_connections serves as the connection context, so the lambda capturing this is disconnected
// when m_connections is destroyed together with this object.
WindowOperations::WindowOperations(QWindow* window) : m_window(window), m_connections(std::make_unique<QObject>())
{
    if (window)
        QObject::connect(window, &QWindow::windowStateChanged, m_connections.get(),
                         [this] { applyDeferredGeometry(); });
}

WindowOperations::~WindowOperations() = default;

bool WindowOperations::isNormal()
{
    // A window counts as normal when none of the maximized, full screen and minimized states is
    // set.
    return !(window().windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void WindowOperations::applyDeferredGeometry()
{
    // Runs on every state change; while the window is still not normal (maximized, then minimized,
    // say) the deferred request is kept for a later change.
    if (!m_window || !isNormal())
        return;
    // std::exchange clears the flag as it reads it, so each deferred request is applied once. An
    // absent side keeps the current one: width 800 deferred with no height, on a 640x480 window,
    // gives 800x480.
    if (std::exchange(m_sizeDeferred, false)) {
        const QSize current = m_window->size();
        m_window->resize(m_deferredWidth ? int(*m_deferredWidth) : current.width(),
                         m_deferredHeight ? int(*m_deferredHeight) : current.height());
    }
    if (std::exchange(m_positionDeferred, false)) {
        const QPoint current = m_window->position();
        m_window->setPosition(m_deferredLeft ? int(*m_deferredLeft) : current.x(),
                              m_deferredTop ? int(*m_deferredTop) : current.y());
    }
}

QWindow& WindowOperations::window()
{
    // Callers do not check for a missing window; this throw is what ends their command.
    if (!m_window)
        throw std::runtime_error("the window is gone");
    return *m_window;
}

void WindowOperations::setFlag(Qt::WindowType flag, bool on)
{
    QWindow& w = window();
    // Writes only on a change, so a repeated command leaves the flags as they are.
    if (w.flags().testFlag(flag) != on)
        w.setFlag(flag, on);
}

void WindowOperations::setWindowTitle(const std::string& title)
{
    log::debug("setWindowTitle(" + title + ")");
    window().setTitle(QString::fromStdString(title));
}

void WindowOperations::setWindowBackgroundColor(Color color)
{
    log::debug("setWindowBackgroundColor(" + std::to_string(color.argb) + ")");
    // Only a QQuickWindow has a background colour to set; on any other window the colour is
    // dropped.
    if (auto* quick = qobject_cast<QQuickWindow*>(&window()))
        quick->setColor(QColor::fromRgba(color.argb));
}

void WindowOperations::setWindowSize(std::optional<double> width, std::optional<double> height)
{
    log::debug("setWindowSize(" + num(width) + ", " + num(height) + ")");
    QWindow& w = window();
    if (!isNormal()) {
        // The latest request replaces any earlier deferred one, absent sides included: (800, none)
        // and then (none, 600) while maximized applies only the height 600.
        m_sizeDeferred = true;
        m_deferredWidth = width;
        m_deferredHeight = height;
        return;
    }
    const QSize current = w.size();
    w.resize(width ? int(*width) : current.width(), height ? int(*height) : current.height());
}

void WindowOperations::setWindowMinSize(std::optional<double> width, std::optional<double> height)
{
    log::debug("setWindowMinSize(" + num(width) + ", " + num(height) + ")");
    // An absent side has no minimum, 0.
    window().setMinimumSize(QSize(width ? int(*width) : 0, height ? int(*height) : 0));
}

void WindowOperations::setWindowMaxSize(std::optional<double> width, std::optional<double> height)
{
    log::debug("setWindowMaxSize(" + num(width) + ", " + num(height) + ")");
    // Absent, negative or too large values become Qt's "no maximum": 1200 stays 1200, -5 and 1e9
    // become kNoLimit.
    auto limit = [](std::optional<double> v) { return v && *v >= 0 && *v < kNoLimit ? int(*v) : kNoLimit; };
    window().setMaximumSize(QSize(limit(width), limit(height)));
}

void WindowOperations::setWindowPosition(std::optional<double> top, std::optional<double> left)
{
    log::debug("setWindowPosition(" + num(top) + ", " + num(left) + ")");
    QWindow& w = window();
    if (!isNormal()) {
        m_positionDeferred = true;
        m_deferredTop = top;
        m_deferredLeft = left;
        return;
    }
    const QPoint current = w.position();
    // The arguments come as top, left; setPosition takes x from left and y from top.
    w.setPosition(left ? int(*left) : current.x(), top ? int(*top) : current.y());
}

void WindowOperations::setWindowOpacity(double opacity)
{
    log::debug("setWindowOpacity(" + text::formatDouble(opacity) + ")");
    window().setOpacity(opacity);
}

void WindowOperations::setWindowMinimizability(bool on)
{
    log::debug("setWindowMinimizability(" + flag(on) + ")");
    // The custom title-bar hints go on first, so that the button hint set next is honoured.
    window().setFlags(window().flags() | kCustomTitleBar);
    setFlag(Qt::WindowMinimizeButtonHint, on);
}

void WindowOperations::setWindowMaximizability(bool on)
{
    log::debug("setWindowMaximizability(" + flag(on) + ")");
    window().setFlags(window().flags() | kCustomTitleBar);
    setFlag(Qt::WindowMaximizeButtonHint, on);
}

void WindowOperations::setWindowResizability(bool on)
{
    log::debug("setWindowResizability(" + flag(on) + ")");
    QWindow& w = window();
    // m_limitsBeforeFixed being set marks the window as fixed; the check keeps a second call with
    // false from overwriting the saved limits with the fixed ones.
    if (!on && !m_limitsBeforeFixed) {
        // A window of fixed size: both limits at the current size, the old limits kept for later.
        m_limitsBeforeFixed = {w.minimumSize(), w.maximumSize()};
        w.setMinimumSize(w.size());
        w.setMaximumSize(w.size());
    } else if (on && m_limitsBeforeFixed) {
        w.setMinimumSize(m_limitsBeforeFixed->first);
        w.setMaximumSize(m_limitsBeforeFixed->second);
        m_limitsBeforeFixed.reset();
    }
}

void WindowOperations::setWindowMovability(bool on) { log::debug("setWindowMovability(" + flag(on) + ")"); }

void WindowOperations::minimizeWindow()
{
    log::debug("minimizeWindow()");
    QWindow& w = window();
    // Minimizing adds to the other states, so a maximized window keeps its maximized state and
    // returns to it when restored.
    if (!w.windowStates().testFlag(Qt::WindowMinimized))
        w.setWindowStates(w.windowStates() | Qt::WindowMinimized);
}

void WindowOperations::restoreWindow()
{
    log::debug("restoreWindow()");
    QWindow& w = window();
    // Restoring clears only the minimized state, so a window that was maximized before comes back
    // maximized.
    if (w.windowStates().testFlag(Qt::WindowMinimized))
        w.setWindowStates(w.windowStates() & ~Qt::WindowMinimized);
}

void WindowOperations::maximizeWindow()
{
    log::debug("maximizeWindow()");
    QWindow& w = window();
    if (!w.windowStates().testFlag(Qt::WindowMaximized))
        w.setWindowStates((w.windowStates() | Qt::WindowMaximized) & ~Qt::WindowMinimized);
}

void WindowOperations::unmaximizeWindow()
{
    log::debug("unmaximizeWindow()");
    QWindow& w = window();
    if (w.windowStates().testFlag(Qt::WindowMaximized))
        w.setWindowStates(w.windowStates() & ~Qt::WindowMaximized);
}

void WindowOperations::setWindowFullScreen(bool on)
{
    log::debug("setWindowFullScreen(" + flag(on) + ")");
    QWindow& w = window();
    if (w.windowStates().testFlag(Qt::WindowFullScreen) != on)
        w.setWindowStates(on ? (w.windowStates() | Qt::WindowFullScreen) : (w.windowStates() & ~Qt::WindowFullScreen));
}

void WindowOperations::setWindowAlwaysOnTop(bool on)
{
    log::debug("setWindowAlwaysOnTop(" + flag(on) + ")");
    setFlag(Qt::WindowStaysOnTopHint, on);
}

void WindowOperations::setWindowAlwaysOnBottom(bool on)
{
    log::debug("setWindowAlwaysOnBottom(" + flag(on) + ")");
    setFlag(Qt::WindowStaysOnBottomHint, on);
}

// Places the outer frame, matching frameGeometry, which setWindowAlignment measures.
void WindowOperations::moveInsideScreen(QPoint topLeft) { window().setFramePosition(topLeft); }

void WindowOperations::setWindowAlignment(Alignment alignment)
{
    log::debug("setWindowAlignment(" + text::formatDouble(alignment.x) + ", " + text::formatDouble(alignment.y) + ")");
    QWindow& w = window();
    QScreen* screen = w.screen();
    // Without a screen there is no available area to align against.
    if (!screen)
        throw std::runtime_error("the window has no screen");
    const QRect area = screen->availableGeometry();
    const QSize frame = w.frameGeometry().size();
    // Maps alignment from -1..1 to 0..1: on a 1920-wide area at x 0 with an 800-wide frame, x = 0
    // gives 0 + 1120 * 0.5 = 560.
    const double fx = (alignment.x + 1) / 2, fy = (alignment.y + 1) / 2;
    moveInsideScreen(QPoint(area.x() + int((area.width() - frame.width()) * fx),
                            area.y() + int((area.height() - frame.height()) * fy)));
}

void WindowOperations::setWindowBadgeLabel(const std::string& label)
{
    log::debug("setWindowBadgeLabel(" + label + ")");
}

void WindowOperations::setWindowIcon(const std::string& path) { log::debug("setWindowIcon(" + path + ")"); }

void WindowOperations::setWindowShadow(bool on) { log::debug("setWindowShadow(" + flag(on) + ")"); }

void WindowOperations::setWindowPreventClose(bool on)
{
    log::debug("setWindowPreventClose(" + flag(on) + ")");
    m_preventClose = on;
}

void WindowOperations::setWindowTitleBarVisibility(bool hidden, bool buttonsHidden)
{
    log::debug("setWindowTitleBarVisibility(" + flag(hidden) + ", " + flag(buttonsHidden) + ")");
}

void WindowOperations::showWindow()
{
    log::debug("showWindow()");
    if (!window().isVisible())
        window().show();
}

void WindowOperations::hideWindow()
{
    log::debug("hideWindow()");
    if (window().isVisible())
        window().hide();
}

void WindowOperations::focusWindow()
{
    log::debug("focusWindow()");
    QWindow& w = window();
    // Activation is not requested for a window that is already active or is minimized.
    if (!w.isActive() && !w.windowStates().testFlag(Qt::WindowMinimized))
        w.requestActivate();
}

// X11 has no request to give the focus away; another window has to take it.
void WindowOperations::blurWindow() { log::debug("blurWindow()"); }

void WindowOperations::centerWindow()
{
    log::debug("centerWindow()");
    // Goes through the same placement as setWindowAlignment, within the screen's available area.
    setWindowAlignment(Alignment::center());
}

void WindowOperations::setWindowFrameless()
{
    log::debug("setWindowFrameless()");
    setFlag(Qt::FramelessWindowHint, true);
}

void WindowOperations::setWindowProgressBar(double value)
{
    log::debug("setWindowProgressBar(" + text::formatDouble(value) + ")");
}

void WindowOperations::setWindowSkipTaskBar(bool on)
{
    log::debug("setWindowSkipTaskBar(" + flag(on) + ")");
    // Tool windows are left out of task bars and pagers.
    QWindow& w = window();
    // The window type is a field within the flags, not a single bit, so it is masked and compared
    // as a whole; turning Tool off sets the plain Window type.
    const bool isTool = (w.flags() & Qt::WindowType_Mask) == Qt::Tool;
    if (isTool != on)
        w.setFlags((w.flags() & ~Qt::WindowType_Mask) | (on ? Qt::Tool : Qt::Window));
}

void WindowOperations::closeWindow()
{
    log::debug("closeWindow()");
    window().close();
}

void WindowOperations::destroyWindow()
{
    log::debug("destroyWindow()");
    QWindow& w = window();
    // Hides first, then releases the native window; the QWindow object itself stays.
    w.hide();
    w.destroy();
}

void WindowOperations::waitUntilReadyToShow() { log::debug("waitUntilReadyToShow()"); }

void WindowOperations::setIgnoreMouseEvents(bool on)
{
    log::debug("setIgnoreMouseEvents(" + flag(on) + ")");
    // A window transparent for input lets mouse events pass through to what lies below it.
    setFlag(Qt::WindowTransparentForInput, on);
}

WindowMediaData getWindowMediaData(const QWindow& window)
{
    WindowMediaData media;
    const auto state = window.windowStates();
    // Each state is read on its own, so a maximized window that is minimized reports both as true.
    media.maximized = state.testFlag(Qt::WindowMaximized);
    media.minimized = state.testFlag(Qt::WindowMinimized);
    media.focused = window.isActive();
    media.fullScreen = state.testFlag(Qt::WindowFullScreen);
    media.width = window.width();
    media.height = window.height();
    // y() and x() give the window's position without its frame, unlike the frame position that
    // setWindowAlignment sets.
    media.top = window.y();
    media.left = window.x();
    return media;
}

} // namespace kelvane::ui
