/*
 * Turns a QWindow's signals and its close event into named event reports for one listener.
 * Window-state changes are compared with the states seen last, so one change can yield several
 * names at once. The x, y, width and height signals only set flags and post one zero-delay flush,
 * which reports at most one "resized" and then one "moved" per event-loop pass. Close events are
 * caught by an event filter on the window; they are reported first and then refused when the
 * preventClose callback says so.
 */
#include "ui/window/window_probe.h"

#include "core/util/log.h"

#include <QCloseEvent>
#include <QTimer>

#include <utility>

namespace kelvane::ui {

// Only the exact names "resize" and "move" are filtered out; every other name passes, including
// "resized" and "moved".
bool isReportedWindowEvent(std::string_view name) { return name != "resize" && name != "move"; }

WindowProbe::WindowProbe(QWindow* window, Listener listener, std::function<bool()> preventClose)
    : m_window(window), m_listener(std::move(listener)), m_preventClose(std::move(preventClose))
{
    // With a null window nothing is connected and no filter is installed, so the probe never
    // reports anything.
    if (!window)
        return;
    // Seeding the last-seen states makes the first change compare against the window's real
    // starting states, not against an empty set.
    m_states = window->windowStates();
    connect(window, &QWindow::windowStateChanged, this, &WindowProbe::onStatesChanged);
    connect(window, &QWindow::activeChanged, this, [this] {
        if (m_window)
            report(m_window->isActive() ? "focus" : "blur");
    });
    auto moved = [this] {
        m_moved = true;
        flushGeometry();
    };
    auto resized = [this] {
        m_resized = true;
        flushGeometry();
    };
    connect(window, &QWindow::xChanged, this, moved);
    connect(window, &QWindow::yChanged, this, moved);
    connect(window, &QWindow::widthChanged, this, resized);
    connect(window, &QWindow::heightChanged, this, resized);
    window->installEventFilter(this);
}

WindowProbe::~WindowProbe()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void WindowProbe::report(const std::string& name)
{
    if (!isReportedWindowEvent(name))
        return;
    log::debug("[WindowManager] onWindowEvent: " + name);
    if (m_listener)
        m_listener(name);
}

void WindowProbe::onStatesChanged()
{
    if (!m_window)
        return;
    const Qt::WindowStates now = m_window->windowStates();
    const Qt::WindowStates before = m_states;
    m_states = now;
    // Each flag is compared across the two snapshots. From Maximized to FullScreen this reports
    // "unmaximize" and then "enter-full-screen". From Maximized to Minimized|Maximized it reports
    // only "minimize".
    auto gained = [&](Qt::WindowState s) { return now.testFlag(s) && !before.testFlag(s); };
    auto lost = [&](Qt::WindowState s) { return !now.testFlag(s) && before.testFlag(s); };
    if (gained(Qt::WindowMinimized))
        report("minimize");
    if (lost(Qt::WindowMinimized))
        report("restore");
    if (gained(Qt::WindowMaximized))
        report("maximize");
    if (lost(Qt::WindowMaximized))
        report("unmaximize");
    if (gained(Qt::WindowFullScreen))
        report("enter-full-screen");
    if (lost(Qt::WindowFullScreen))
        report("leave-full-screen");
}

// x, y, width and height change one at a time: what one pass of the event loop changed is one report each.
void WindowProbe::flushGeometry()
{
    // A flush already posted for this pass absorbs further changes. The posted call clears the
    // flag when it runs.
    if (m_geometryPosted)
        return;
    m_geometryPosted = true;
    // With the probe as context, the call is dropped if the probe is destroyed first. Width and
    // height changing together report "resized" once. A move plus a resize reports "resized" and
    // then "moved".
    QTimer::singleShot(0, this, [this] {
        m_geometryPosted = false;
        const bool moved = std::exchange(m_moved, false);
        const bool resized = std::exchange(m_resized, false);
        if (resized)
            report("resized");
        if (moved)
            report("moved");
    });
}

bool WindowProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Close) {
        report("close");
        // Ignoring the event and returning true stops it here, so the window stays open. An empty
        // preventClose callback never refuses.
        if (m_preventClose && m_preventClose()) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelvane::ui
