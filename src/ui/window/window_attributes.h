#pragma once
// The page attributes that describe the desktop window, read in one place.

#include "core/control.h"
#include "core/value/color.h"
#include "core/value/geometry.h"

#include <optional>
#include <string>

namespace kelvane {
struct ThemeLookup;
}

namespace kelvane::ui {

struct WindowAttributes {
    std::string title;
    std::optional<Color> bgcolor;
    std::optional<double> width, height;
    std::optional<double> minWidth, minHeight;
    std::optional<double> maxWidth, maxHeight;
    std::optional<double> top, left;
    std::optional<std::string> center; // a new text asks for centring
    std::optional<std::string> close;  // a new text asks for closing
    std::optional<bool> fullScreen, minimized, maximized;
    std::optional<Alignment> alignment;
    std::optional<std::string> badgeLabel;
    std::optional<std::string> icon;
    std::optional<bool> shadow, minimizable, maximizable, alwaysOnTop, alwaysOnBottom, resizable, movable,
        preventClose, titleBarHidden, visible, focused, destroy, waitUntilReadyToShow, skipTaskBar, frameless,
        ignoreMouseEvents;
    bool titleBarButtonsHidden = false;
    std::optional<double> opacity, progressBar;
};

// Reads every window attribute of the page; a value that does not decode counts as absent. O(1).
[[nodiscard]] WindowAttributes readWindowAttributes(const Control& page, const ThemeLookup* theme);

} // namespace kelvane::ui
