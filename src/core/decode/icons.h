#pragma once
// Icon names → glyphs: the Material set in four styles ("home", "home_outlined", "home_rounded",
// "home_sharp"), then the iOS-style set ("cupertino_" + name).

#include "core/value/icon.h"

#include <optional>
#include <span>
#include <string_view>

namespace kelvane {

class Control;

// Lower-cases `name`, looks it up in the Material table, then in the iOS-style table.
// nullopt for an unknown name. O(log n), no allocation.
[[nodiscard]] std::optional<IconGlyph> parseIcon(std::string_view name);
// The attribute form: nullopt when the attribute is absent or names no icon.
[[nodiscard]] std::optional<IconGlyph> parseIcon(const Control& control, std::string_view attribute);

// The font that draws `font`'s glyphs: its family name and its file below the npm packages directory.
[[nodiscard]] std::string_view iconFontFamily(IconFont font);
[[nodiscard]] std::string_view iconFontFile(IconFont font);

struct IconTableEntry {
    std::string_view key;
    IconGlyph glyph;
};
// Every entry of both tables, for checks against the fonts. O(n).
[[nodiscard]] std::size_t iconCount();
[[nodiscard]] IconTableEntry iconAt(std::size_t index);

} // namespace kelvane
