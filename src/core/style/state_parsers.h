#pragma once
// The decoders of state-dependent attributes. Every attribute text is JSON (a single colour comes
// as a JSON string); an absent attribute gives nullopt; text that is not JSON raises DecodeError.

#include "core/style/mouse_cursor.h"
#include "core/style/state_value.h"
#include "core/value/color.h"
#include "core/value/decoration.h"
#include "core/value/geometry.h"
#include "core/value/icon.h"
#include "core/value/text_style.h"
#include "core/value/theme_lookup.h"

#include <optional>
#include <string_view>

namespace kelvane {

class Control;

using StateColor = StateValue<Color>;
using StateDouble = StateValue<double>;
using StateBool = StateValue<bool>;
using StateCursor = StateValue<MouseCursor>;
using StateIcon = StateValue<IconGlyph>;
using StateInsets = StateValue<EdgeInsets>;
using StateShape = StateValue<OutlinedBorderShape>;
using StateTextStyle = StateValue<TextStyle>;
using StateSize = StateValue<Size>;
using StateBorderSide = StateValue<BorderSide>;

// The JSON forms, one per item kind; `fallback` is the value when no key matches.
[[nodiscard]] std::optional<StateColor> stateColorFromJson(const ThemeLookup* theme, json::Element value,
                                                           std::optional<Color> fallback = std::nullopt);
// A missing or non-numeric number is `missingNumber` (0 for elevations).
[[nodiscard]] std::optional<StateDouble> stateDoubleFromJson(json::Element value, std::optional<double> missingNumber = std::nullopt,
                                                             std::optional<double> fallback = std::nullopt);
[[nodiscard]] std::optional<StateBool> stateBoolFromJson(json::Element value);
[[nodiscard]] std::optional<StateCursor> stateCursorFromJson(json::Element value);
[[nodiscard]] std::optional<StateIcon> stateIconFromJson(json::Element value);
[[nodiscard]] std::optional<StateInsets> stateInsetsFromJson(json::Element value, std::optional<EdgeInsets> fallback = std::nullopt);
[[nodiscard]] std::optional<StateShape> stateShapeFromJson(json::Element value,
                                                           std::optional<OutlinedBorderShape> fallback = std::nullopt);
[[nodiscard]] std::optional<StateTextStyle> stateTextStyleFromJson(const ThemeLookup* theme, json::Element value);
[[nodiscard]] std::optional<StateSize> stateSizeFromJson(json::Element value);

// Border sides: an object with "w" or "c" is one side for every state; any other object maps
// states to sides. A side without "c" is drawn in `defaultColor` (black unless the caller says).
[[nodiscard]] std::optional<StateBorderSide> stateBorderSideFromJson(const ThemeLookup* theme, json::Element value,
                                                                     Color defaultColor = Color::fromArgb(0xFF000000u),
                                                                     std::optional<BorderSide> fallback = std::nullopt);

// The attribute forms.
[[nodiscard]] std::optional<StateColor> parseStateColor(const ThemeLookup* theme, const Control& control, std::string_view attribute);
[[nodiscard]] std::optional<StateDouble> parseStateDouble(const Control& control, std::string_view attribute);
[[nodiscard]] std::optional<StateTextStyle> parseStateTextStyle(const ThemeLookup* theme, const Control& control,
                                                                std::string_view attribute);
[[nodiscard]] std::optional<StateBorderSide> parseStateBorderSide(const ThemeLookup* theme, const Control& control,
                                                                  std::string_view attribute);
[[nodiscard]] std::optional<StateShape> parseStateOutlinedBorder(const Control& control); // "barShape"
[[nodiscard]] std::optional<StateInsets> parseStateEdgeInsets(const Control& control);    // "barPadding"
[[nodiscard]] std::optional<StateCursor> parseStateMouseCursor(const Control& control);   // "mouseCursor"
[[nodiscard]] std::optional<StateIcon> parseStateIcon(const Control& control);            // "thumbIcon"

} // namespace kelvane
