#pragma once
// The system overlay style: colours and icon brightness of the status and navigation bars.

#include "core/decode/json.h"
#include "core/theme/color_scheme.h"
#include "core/value/theme_lookup.h"

#include <optional>

namespace kelvane {

struct SystemOverlayStyle {
    std::optional<Color> statusBarColor;
    std::optional<Color> systemNavigationBarColor;
    std::optional<Color> systemNavigationBarDividerColor;
    std::optional<bool> enforceSystemStatusBarContrast;
    std::optional<bool> enforceSystemNavigationBarContrast;
    Brightness statusBarBrightness = Brightness::light;
    Brightness statusBarIconBrightness = Brightness::dark;
    Brightness systemNavigationBarIconBrightness = Brightness::dark;

    friend bool operator==(const SystemOverlayStyle&, const SystemOverlayStyle&) = default;
};

// "light" or "dark" in any case; anything else gives `defaultBrightness`.
[[nodiscard]] Brightness parseBrightness(std::optional<std::string_view> name, Brightness defaultBrightness);

// The status bar's brightness defaults to the theme's, the icons' to the opposite. Colours resolve
// against `theme`. A non-object raises DecodeError.
[[nodiscard]] SystemOverlayStyle overlayStyleFromJson(const ThemeLookup* theme, json::Element value, Brightness brightness);

} // namespace kelvane
