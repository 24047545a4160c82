#pragma once
// Colour strings → colours: "#RRGGBB", "#AARRGGBB", "0x…", theme roles ("primary"), plain
// colours ("white54"), Material swatches and accents with shades ("red100", "blueaccent"),
// iOS system colours ("systemgrey2"), each optionally followed by ",opacity".

#include "core/decode/json.h"
#include "core/decode/material_palette.h"
#include "core/value/color.h"
#include "core/value/theme_lookup.h"

#include <optional>
#include <string_view>

namespace kelvane {

class Control;

// The colour named by `text`, or nullopt when it is empty or names no colour. `theme` may be null:
// then role names are not colours. A hexadecimal part with a non-hex character raises DecodeError.
// O(length), no allocation.
[[nodiscard]] std::optional<Color> parseColor(const ThemeLookup* theme, std::string_view text);
[[nodiscard]] Color parseColor(const ThemeLookup* theme, std::string_view text, Color defaultColor);
// The attribute form: nullopt when absent or no colour.
[[nodiscard]] std::optional<Color> parseColor(const ThemeLookup* theme, const Control& control, std::string_view attribute);
// A JSON colour string; JSON null gives nullopt, any other kind is its text.
[[nodiscard]] std::optional<Color> colorFromJson(const ThemeLookup* theme, json::Element value);

// The scheme role that a lower-case role name ("onsurfacevariant") reads, with its documented fallbacks applied.
[[nodiscard]] std::optional<Color> themeRoleColor(const ThemeLookup& theme, std::string_view lowerCaseName);
[[nodiscard]] bool isThemeRoleName(std::string_view lowerCaseName);

// An iOS system colour: its light and dark values.
struct AdaptiveColor {
    Color light;
    Color dark;
    friend constexpr bool operator==(const AdaptiveColor&, const AdaptiveColor&) = default;
};
// By lower-case name ("systemgrey2", "label"); nullopt for other names.
[[nodiscard]] std::optional<AdaptiveColor> cupertinoSystemColor(std::string_view lowerCaseName);

// A Material swatch or accent swatch by name, matched case-insensitively.
[[nodiscard]] const MaterialSwatch* findMaterialSwatch(std::string_view name);
[[nodiscard]] const MaterialSwatch* findMaterialAccent(std::string_view name);

} // namespace kelvane
