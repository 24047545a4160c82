#pragma once
// The decoders of state-dependent attributes. Every attribute text is JSON (a single colour comes
// as a JSON string); an absent attribute gives nullopt; text that is not JSON raises DecodeError.

#include "style/mouse_cursor.h"
#include "style/raw_json.h"
#include "style/state_value.h"
#include "value/color.h"
#include "value/icon.h"
#include "value/theme_lookup.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class Control;

using StateColor = StateValue<Color>;
using StateDouble = StateValue<double>;
using StateBool = StateValue<bool>;
using StateCursor = StateValue<MouseCursor>;
using StateIcon = StateValue<IconGlyph>;
// Insets, outlined shapes, text styles, sizes and border sides per state, as JSON for their decoders.
using StateRaw = StateValue<RawJson>;

// The JSON forms, one per item kind.
[[nodiscard]] std::optional<StateColor> stateColorFromJson(const ThemeLookup* theme, json::Element value,
                                                           std::optional<Color> fallback = std::nullopt);
// A missing or non-numeric number is `missingNumber` (0 for elevations).
[[nodiscard]] std::optional<StateDouble> stateDoubleFromJson(json::Element value, std::optional<double> missingNumber = std::nullopt,
                                                             std::optional<double> fallback = std::nullopt);
[[nodiscard]] std::optional<StateBool> stateBoolFromJson(json::Element value);
[[nodiscard]] std::optional<StateCursor> stateCursorFromJson(json::Element value);
[[nodiscard]] std::optional<StateIcon> stateIconFromJson(json::Element value);
[[nodiscard]] std::optional<StateRaw> stateRawFromJson(json::Element value, std::optional<RawJson> fallback = std::nullopt);

// Border sides: an object with "w" or "c" is one side for every state; any other object maps
// states to sides. A side without "c" is given `defaultColor` (black unless the caller says).
[[nodiscard]] std::optional<StateRaw> stateBorderSideFromJson(json::Element value, Color defaultColor = Color::fromArgb(0xFF000000u),
                                                              std::optional<RawJson> fallback = std::nullopt);

// The attribute forms.
[[nodiscard]] std::optional<StateColor> parseStateColor(const ThemeLookup* theme, const Control& control, std::string_view attribute);
[[nodiscard]] std::optional<StateDouble> parseStateDouble(const Control& control, std::string_view attribute);
[[nodiscard]] std::optional<StateRaw> parseStateTextStyle(const Control& control, std::string_view attribute);
[[nodiscard]] std::optional<StateRaw> parseStateBorderSide(const Control& control, std::string_view attribute);
[[nodiscard]] std::optional<StateRaw> parseStateOutlinedBorder(const Control& control); // "barShape"
[[nodiscard]] std::optional<StateRaw> parseStateEdgeInsets(const Control& control);     // "barPadding"
[[nodiscard]] std::optional<StateCursor> parseStateMouseCursor(const Control& control); // "mouseCursor"
[[nodiscard]] std::optional<StateIcon> parseStateIcon(const Control& control);      // "thumbIcon"

// "#AARRGGBB", the form colours take inside JSON texts kept for later decoding.
[[nodiscard]] std::string colorText(Color color);

} // namespace kelvane
