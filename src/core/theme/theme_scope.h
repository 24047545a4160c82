#pragma once
// Which theme a page or a control with its own theme puts in scope for its subtree.

#include "core/theme/theme_json.h"

#include <optional>

namespace kelvane {

class Control;

struct PageThemes {
    ThemePtr light; // "theme" in light
    ThemePtr dark;  // "darkTheme" in dark, else "theme" in dark
};

// The page's two themes; which one applies depends on its theme mode and the platform brightness.
[[nodiscard]] PageThemes parsePageThemes(const Control& page);

// The theme a control's "theme"/"darkTheme"/"themeMode" attributes put over its subtree, or nullopt
// when it sets neither theme nor mode (and for the page, whose themes go to the application
// frame). Without a mode the control builds on `surrounding` in its brightness; with a mode it
// starts from the default theme in that mode's brightness ("system": `platformBrightness`).
[[nodiscard]] std::optional<ThemePtr> parseControlTheme(const Control& control, const Theme& surrounding,
                                                        Brightness platformBrightness);

} // namespace kelvane
