#pragma once
// Border radii, border sides, borders and outlined shapes. JSON null gives nullopt; malformed
// JSON and a wrong JSON kind raise DecodeError. O(size of the value).

#include "core/decode/json.h"
#include "core/value/decoration.h"
#include "core/value/theme_lookup.h"

#include <optional>
#include <string_view>

namespace kelvane {

class Control;

// A number gives circular corners of that radius; an object gives "tl", "tr", "bl", "br" (default 0).
[[nodiscard]] std::optional<BorderRadius> borderRadiusFromJson(json::Element value);
[[nodiscard]] std::optional<BorderRadius> parseBorderRadius(const Control& control, std::string_view attribute);

// "c" (colour; absent or no colour: `defaultColor`, else black), "w" (default 1), "sa" (default -1, inside).
[[nodiscard]] std::optional<BorderSide> borderSideFromJson(const ThemeLookup* theme, json::Element value,
                                                           std::optional<Color> defaultColor = std::nullopt);
[[nodiscard]] std::optional<BorderSide> parseBorderSide(const ThemeLookup* theme, const Control& control,
                                                        std::string_view attribute,
                                                        std::optional<Color> defaultColor = std::nullopt);

// "t", "r", "b", "l", each a border side; a missing side is no border on that edge.
[[nodiscard]] std::optional<Border> borderFromJson(const ThemeLookup* theme, json::Element value,
                                                   std::optional<Color> defaultColor = std::nullopt);
// Reads the attribute "border".
[[nodiscard]] std::optional<Border> parseBorder(const ThemeLookup* theme, const Control& control,
                                                std::optional<Color> defaultColor = std::nullopt);

// "type" compared exactly ("roundedRectangle", "stadium", "circle", "beveledRectangle",
// "continuousRectangle") and, for the rectangles, "radius"; any other type gives nullopt.
[[nodiscard]] std::optional<OutlinedBorderShape> outlinedBorderFromJson(json::Element value);
[[nodiscard]] std::optional<OutlinedBorderShape> parseOutlinedBorder(const Control& control, std::string_view attribute);

} // namespace kelvane
