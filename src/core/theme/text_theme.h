#pragma once
// A text theme: the 15 named styles of the Material 3 type scale.

#include "core/value/color.h"
#include "core/value/text_style.h"
#include "core/value/theme_lookup.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvane {

inline constexpr std::size_t kTextStyleRoleCount = std::size_t(TextStyleRole::bodySmall) + 1;

struct TextTheme {
    std::array<TextStyle, kTextStyleRoleCount> styles{};

    [[nodiscard]] const TextStyle& get(TextStyleRole role) const { return styles[std::size_t(role)]; }
    void set(TextStyleRole role, TextStyle style) { styles[std::size_t(role)] = std::move(style); }

    friend bool operator==(const TextTheme&, const TextTheme&) = default;
};

// The Material 3 type scale (sizes, line heights, weights, letter spacing) in `color`, with
// `fontFamily` when one is given.
[[nodiscard]] TextTheme materialTypeScale(Color color, const std::optional<std::string>& fontFamily);

struct TextStyleKey {
    std::string_view jsonKey; // "display_large"
    TextStyleRole role;
};
// The 15 styles' text theme JSON keys, in TextStyleRole order.
[[nodiscard]] std::span<const TextStyleKey> textStyleKeys();

} // namespace kelvane
