#pragma once
// Applies the page's window attributes to the window: each setting only when it differs from
// the value applied last, in a fixed order. A failing step ends the pass ("ERROR updating window: "
// in the error log); the next pass starts again from the first step with what was remembered.

#include "ui/window/window_attributes.h"
#include "ui/window/window_operations.h"

#include <functional>
#include <optional>
#include <string>

namespace kelvane::ui {

class WindowUpdater {
public:
    // Turns a "windowIcon" source into a path (the page's asset resolution); may be empty.
    using IconResolver = std::function<std::string(const std::string& source)>;

    // One pass over the attributes. O(1) plus the window requests it makes.
    void apply(const WindowAttributes& attributes, WindowOperations& window, const IconResolver& resolveIcon = {});
    // The window's own report of its state, which is about to be written into the page's
    // attributes: those values describe the window already, so they ask nothing of it. Without
    // this, a report that was on its way while a request was made would undo the request.
    void noteReportedState(const WindowMediaData& window);

private:
    void applySteps(const WindowAttributes& a, WindowOperations& w, const IconResolver& resolveIcon);

    // The values applied last; none until a pass applied them.
    std::optional<std::string> m_title;
    std::optional<Color> m_bgcolor;
    std::optional<double> m_width, m_height, m_minWidth, m_minHeight, m_maxWidth, m_maxHeight, m_top, m_left;
    std::optional<double> m_opacity, m_progressBar;
    std::optional<bool> m_minimizable, m_maximizable, m_fullScreen, m_movable, m_resizable, m_alwaysOnTop,
        m_alwaysOnBottom, m_preventClose, m_minimized, m_maximized, m_shadow, m_visible, m_focused, m_frameless,
        m_titleBarHidden, m_skipTaskBar, m_ignoreMouseEvents;
    std::optional<Alignment> m_alignment;
    std::optional<std::string> m_badgeLabel, m_icon, m_center, m_close;
};

} // namespace kelvane::ui
