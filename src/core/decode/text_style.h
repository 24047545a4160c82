#pragma once
// Text styles from JSON or from the theme's named styles, font weights and the text enumerations.

#include "core/decode/json.h"
#include "core/value/text_style.h"
#include "core/value/theme_lookup.h"

#include <optional>
#include <string_view>

namespace kelvane {

class Control;

// Each key read independently; missing keys leave the member unset (inherited). JSON null gives
// nullopt. A "weight" that is not a string or a "foreground" that is not an object raises DecodeError.
[[nodiscard]] std::optional<TextStyle> textStyleFromJson(const ThemeLookup* theme, json::Element value);
[[nodiscard]] std::optional<TextStyle> parseTextStyle(const ThemeLookup* theme, const Control& control,
                                                      std::string_view attribute);

// One of the theme's 15 text styles by name, any case ("bodySmall", "BODYSMALL"); nullopt otherwise.
[[nodiscard]] std::optional<TextStyle> getTextStyle(const ThemeLookup* theme, std::string_view name);
[[nodiscard]] std::optional<TextStyleRole> textStyleRoleFromName(std::string_view name);

// "normal" 400, "bold" 700, "w100" … "w900", any case; nullopt otherwise.
[[nodiscard]] std::optional<int> getFontWeight(std::string_view name);

enum class TextAlign { left, right, center, justify, start, end };
enum class TextCapitalization { words, sentences, characters, none };

[[nodiscard]] TextAlign parseTextAlign(std::optional<std::string_view> text, TextAlign defaultValue);
[[nodiscard]] TextOverflow parseTextOverflow(std::optional<std::string_view> text, TextOverflow defaultValue);
[[nodiscard]] std::optional<TextOverflow> parseTextOverflow(std::optional<std::string_view> text);
[[nodiscard]] std::optional<TextBaseline> parseTextBaseline(std::optional<std::string_view> text);
[[nodiscard]] TextCapitalization parseTextCapitalization(std::optional<std::string_view> text); // default none
[[nodiscard]] std::optional<TextDecorationStyle> parseTextDecorationStyle(std::optional<std::string_view> text);

} // namespace kelvane
