#pragma once
// Code themes: a map from highlight class ("keyword", "title.class_", "root" for the block
// itself) to the text style its code is drawn in. Named themes come from the highlighter's own
// catalogue, converted from its CSS when the program is built.

#include "core/decode/json.h"
#include "core/value/text_style.h"
#include "core/value/theme_lookup.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvane::ui {

using CodeTheme = std::unordered_map<std::string, TextStyle>;

// The catalogue's theme of that name (lower-cased first); empty for a name it does not know.
// The first call reads the catalogue (about 250 themes); each theme is decoded once. O(theme size).
[[nodiscard]] const CodeTheme& namedCodeTheme(std::string_view name);

// A "codeTheme" value: a string names a catalogue theme; an object maps class names to text
// styles ("class_name" means "class", "built_in" stays, other keys read "_" as "-"), dropping
// styles that decode to nothing; anything else gives an empty theme.
[[nodiscard]] CodeTheme codeThemeFromJson(const ThemeLookup* theme, json::Element value);

// The style of a class: the exact class, else its first part ("title" for "title.function_").
[[nodiscard]] const TextStyle* codeStyleOf(const CodeTheme& theme, std::string_view className);

} // namespace kelvane::ui
