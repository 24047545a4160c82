#pragma once
// Linear, radial and sweep gradients. Every colour must resolve (DecodeError otherwise).

#include "core/decode/json.h"
#include "core/value/decoration.h"
#include "core/value/theme_lookup.h"

#include <optional>
#include <string_view>

namespace kelvane {

class Control;

// "type": "linear", "radial" or "sweep"; any other type, or null, gives nullopt. O(number of colours).
[[nodiscard]] std::optional<Gradient> gradientFromJson(const ThemeLookup* theme, json::Element value);
[[nodiscard]] std::optional<Gradient> parseGradient(const ThemeLookup* theme, const Control& control,
                                                    std::string_view attribute);

} // namespace kelvane
