#pragma once
// A complete visual theme: what every control reads for its colours, text and component look.
// Built by themeFromJson (theme_json.h); immutable once built and shared as ThemePtr.

#include "core/decode/material_palette.h"
#include "core/style/button_style.h"
#include "core/style/visual_density.h"
#include "core/theme/color_scheme.h"
#include "core/theme/component_theme.h"
#include "core/theme/overlay_style.h"
#include "core/theme/page_transitions.h"
#include "core/theme/text_theme.h"
#include "core/value/theme_lookup.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kelvane {

// Colours outside the scheme that older components and the page read.
struct GeneralColors {
    Color primary;
    Color primaryLight;
    Color primaryDark;
    Color canvas;
    Color scaffoldBackground; // the page background
    Color card;
    Color divider;
    Color dialogBackground;
    Color indicator;
    Color hint;
    Color shadow;
    Color secondaryHeader;
    Color splash;
    Color highlight;
    Color hover;
    Color focus;
    Color unselectedControl;
    Color disabled;

    friend bool operator==(const GeneralColors&, const GeneralColors&) = default;
};

// The iOS-style theme derived from a Material theme, for the iOS-style components.
struct CupertinoTheme {
    Brightness brightness = Brightness::light;
    Color primaryColor;
    Color barBackgroundColor;
    TextStyle navTitleTextStyle;
    bool applyThemeToAll = true;

    friend bool operator==(const CupertinoTheme&, const CupertinoTheme&) = default;
};

class Theme final : public ThemeLookup {
public:
    Brightness brightness = Brightness::light;
    bool useMaterial3 = true;
    std::optional<std::string> fontFamily;
    ColorScheme colorScheme;
    GeneralColors colors;
    TextTheme textTheme;
    TextTheme primaryTextTheme; // for text drawn on the primary colour
    VisualDensity visualDensity;
    PageTransitions pageTransitions;
    std::optional<SystemOverlayStyle> systemOverlayStyle; // the extension slot
    std::map<std::string, ComponentTheme, std::less<>> componentThemes; // by JSON key, "appbar_theme"
    std::map<std::string, ButtonStyle, std::less<>> buttonThemes;       // "elevated_button_theme" …
    CupertinoTheme cupertino;

    // The component theme of that key; null when the theme sets nothing for it. O(log n).
    [[nodiscard]] const ComponentTheme* component(std::string_view key) const;
    [[nodiscard]] const ButtonStyle* buttonTheme(std::string_view key) const;

    [[nodiscard]] std::optional<Color> color(ColorRole role) const override { return colorScheme.get(role); }
    [[nodiscard]] std::optional<TextStyle> textStyle(TextStyleRole role) const override { return textTheme.get(role); }
    [[nodiscard]] bool isDark() const override { return brightness == Brightness::dark; }

    friend bool operator==(const Theme& a, const Theme& b);
};

using ThemePtr = std::shared_ptr<const Theme>;

// The theme a seed colour generates (Material 3 tonal spot scheme).
[[nodiscard]] Theme baseThemeFromSeed(Color seed, Brightness brightness, bool useMaterial3,
                                      std::optional<std::string> fontFamily);
// The theme of a Material 2 colour swatch: the classic roles only.
[[nodiscard]] Theme baseThemeFromSwatch(const MaterialSwatch& swatch, Brightness brightness, bool useMaterial3,
                                        std::optional<std::string> fontFamily);

// The iOS-style theme of a Material theme: bars on the surface colour, the navigation title in
// the on-surface colour, applied to every iOS-style component.
[[nodiscard]] CupertinoTheme fixCupertinoTheme(const Theme& theme);

} // namespace kelvane
