/*
 * Remembers the last value applied for each window attribute, and on each pass turns only the
 * differences into WindowOperations requests, in a fixed order. Most attributes go through
 * whenChanged, which ignores an absent value. Minimised, maximised, visible, focused and the
 * one-shot center and close texts are compared directly, so a change to absent is remembered
 * without making a request. noteReportedState writes the window's own report into the same memory,
 * and those values then count as already applied. An exception from any step is caught and logged
 * in apply, and the values remembered by earlier steps of that pass stay.
 */
#include "ui/window/window_updater.h"

#include "core/util/log.h"
#include "core/util/text.h"

namespace kelvane::ui {
namespace {

// Formats a value for the debug log, writing "null" for an absent one.
std::string num(std::optional<double> v) { return v ? text::formatDouble(*v) : std::string("null"); }

// Runs `request` when `value` is present and differs from `last`, then remembers it.
template <typename T, typename Request>
void whenChanged(const std::optional<T>& value, std::optional<T>& last, Request request)
{
    // An absent value never resets last. For example, opacity 0.5, then absent, then 0.5 again
    // makes a request only on the first pass.
    if (value && value != last) {
        request(*value);
        last = value;
    }
}

} // namespace

void WindowUpdater::apply(const WindowAttributes& attributes, WindowOperations& window, const IconResolver& resolveIcon)
{
    // Catching here keeps a failing request, such as one on a window that is gone, from escaping
    // apply.
    try {
        applySteps(attributes, window, resolveIcon);
    } catch (const std::exception& e) {
        log::error(std::string("ERROR updating window: ") + e.what());
    }
}

void WindowUpdater::noteReportedState(const WindowMediaData& window)
{
    // Overwrites the memory without touching the window. A later pass whose attributes equal this
    // report then makes no request.
    m_width = window.width;
    m_height = window.height;
    m_top = window.top;
    m_left = window.left;
    m_minimized = window.minimized;
    m_maximized = window.maximized;
    m_fullScreen = window.fullScreen;
    m_focused = window.focused;
}

void WindowUpdater::applySteps(const WindowAttributes& a, WindowOperations& w, const IconResolver& resolveIcon)
{
    // Absent counts as false for these guards.
    const bool fullScreen = a.fullScreen == true;
    const bool maximized = a.maximized == true;
    const bool minimized = a.minimized == true;

    // 1–2. Title and background.
    if (a.title != m_title) {
        w.setWindowTitle(a.title);
        m_title = a.title;
    }
    whenChanged(a.bgcolor, m_bgcolor, [&](Color c) { w.setWindowBackgroundColor(c); });

    // 3. Size: a maximised, minimised or full-screen window keeps it until it is normal again.
    if ((a.width || a.height) && (a.width != m_width || a.height != m_height) && !fullScreen && !maximized &&
        !minimized) {
        // Both dimensions are sent and remembered together, absent ones included. If the window is
        // not normal, the step is skipped and nothing is remembered. So width 800 set while
        // maximised is sent on the first pass where maximized is no longer true. That is still
        // before the unmaximize step later in the same pass.
        log::debug("setWindowSize: " + num(a.width) + ", " + num(a.height));
        w.setWindowSize(a.width, a.height);
        m_width = a.width;
        m_height = a.height;
    }
    // 4–5. Limits.
    if ((a.minWidth || a.minHeight) && (a.minWidth != m_minWidth || a.minHeight != m_minHeight)) {
        log::debug("setWindowMinSize: " + num(a.minWidth) + ", " + num(a.minHeight));
        w.setWindowMinSize(a.minWidth, a.minHeight);
        m_minWidth = a.minWidth;
        m_minHeight = a.minHeight;
    }
    if ((a.maxWidth || a.maxHeight) && (a.maxWidth != m_maxWidth || a.maxHeight != m_maxHeight)) {
        log::debug("setWindowMaxSize: " + num(a.maxWidth) + ", " + num(a.maxHeight));
        w.setWindowMaxSize(a.maxWidth, a.maxHeight);
        m_maxWidth = a.maxWidth;
        m_maxHeight = a.maxHeight;
    }
    // 6. Position: not while a centring request stands or the window is not in its normal state.
    const bool centring = a.center && !a.center->empty();
    if ((a.top || a.left) && (a.top != m_top || a.left != m_left) && !fullScreen && !centring && !maximized &&
        !minimized) {
        // Holding the position back while centring is requested lets step 19 decide where the
        // window goes.
        log::debug("setWindowPosition: " + num(a.top) + ", " + num(a.left));
        w.setWindowPosition(a.top, a.left);
        m_top = a.top;
        m_left = a.left;
    }
    // 7–8.
    whenChanged(a.opacity, m_opacity, [&](double v) { w.setWindowOpacity(v); });
    whenChanged(a.minimizable, m_minimizable, [&](bool v) { w.setWindowMinimizability(v); });
    // 9. Minimised; an absent value counts as a change. Restoring waits for an explicit "not maximised".
    if (a.minimized != m_minimized) {
        // Minimized changing to false with maximized true or absent makes no request, but is still
        // remembered as applied.
        if (a.minimized == true)
            w.minimizeWindow();
        else if (a.minimized == false && a.maximized == false)
            w.restoreWindow();
        m_minimized = a.minimized;
    }
    // 10–11.
    whenChanged(a.maximizable, m_maximizable, [&](bool v) { w.setWindowMaximizability(v); });
    // Unlike restoring, unmaximizing needs only maximized to be false. A change to absent only
    // updates the memory.
    if (a.maximized != m_maximized) {
        if (a.maximized == true)
            w.maximizeWindow();
        else if (a.maximized == false)
            w.unmaximizeWindow();
        m_maximized = a.maximized;
    }
    // 12–14.
    whenChanged(a.alignment, m_alignment, [&](Alignment v) { w.setWindowAlignment(v); });
    whenChanged(a.badgeLabel, m_badgeLabel, [&](const std::string& v) { w.setWindowBadgeLabel(v); });
    // The source text is remembered rather than the resolved path, so a source that later resolves
    // to a different path is not applied again.
    whenChanged(a.icon, m_icon, [&](const std::string& v) { w.setWindowIcon(resolveIcon ? resolveIcon(v) : v); });
    // 15.
    whenChanged(a.shadow, m_shadow, [&](bool v) { w.setWindowShadow(v); });
    whenChanged(a.resizable, m_resizable, [&](bool v) { w.setWindowResizability(v); });
    whenChanged(a.movable, m_movable, [&](bool v) { w.setWindowMovability(v); });
    whenChanged(a.fullScreen, m_fullScreen, [&](bool v) { w.setWindowFullScreen(v); });
    whenChanged(a.alwaysOnTop, m_alwaysOnTop, [&](bool v) { w.setWindowAlwaysOnTop(v); });
    whenChanged(a.alwaysOnBottom, m_alwaysOnBottom, [&](bool v) { w.setWindowAlwaysOnBottom(v); });
    whenChanged(a.preventClose, m_preventClose, [&](bool v) { w.setWindowPreventClose(v); });
    // 16.
    whenChanged(a.titleBarHidden, m_titleBarHidden,
                [&](bool v) { w.setWindowTitleBarVisibility(v, a.titleBarButtonsHidden); });
    // 17–18. Visibility and focus; an absent value changes nothing on the window.
    if (a.visible != m_visible) {
        if (a.visible == true)
            w.showWindow();
        else if (a.visible == false)
            w.hideWindow();
        m_visible = a.visible;
    }
    if (a.focused != m_focused) {
        if (a.focused == true)
            w.focusWindow();
        else if (a.focused == false)
            w.blurWindow();
        m_focused = a.focused;
    }
    // 19. Every new centring text centres once.
    if (a.center != m_center && !fullScreen) {
        // While full screen, a new text is not remembered, so it centres once full screen is left.
        // The same text given twice in a row centres only once.
        if (centring)
            w.centerWindow();
        m_center = a.center;
    }
    // 20. Frameless only one way: a window does not get its frame back.
    if (a.frameless == true && m_frameless != true) {
        w.setWindowFrameless();
        m_frameless = true;
    }
    // 21–22.
    whenChanged(a.progressBar, m_progressBar, [&](double v) { w.setWindowProgressBar(v); });
    whenChanged(a.skipTaskBar, m_skipTaskBar, [&](bool v) { w.setWindowSkipTaskBar(v); });
    // 23. Every new closing text closes.
    if (a.close != m_close) {
        // An empty text is remembered but closes nothing. Closing again needs a text different
        // from the last one.
        if (a.close && !a.close->empty())
            w.closeWindow();
        m_close = a.close;
    }
    // 24–25. On every pass, not only on a change.
    if (a.destroy == true)
        w.destroyWindow();
    if (a.waitUntilReadyToShow == true)
        w.waitUntilReadyToShow();
    // 26.
    whenChanged(a.ignoreMouseEvents, m_ignoreMouseEvents, [&](bool v) { w.setIgnoreMouseEvents(v); });
}

} // namespace kelvane::ui
