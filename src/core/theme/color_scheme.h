#pragma once
// The colour scheme of a theme: one optional colour per Material 3 role. A scheme generated from
// a seed sets every role; one made from a Material 2 swatch sets only the classic roles, and the
// colour decoder falls back to related roles for the others.

#include "core/decode/json.h"
#include "core/theme/material/dynamic_color.h"
#include "core/value/brightness.h"
#include "core/value/color.h"
#include "core/value/theme_lookup.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace kelvane {

// Brightness comes from value/brightness.h.

struct ColorScheme {
    Brightness brightness = Brightness::light;
    std::array<std::optional<Color>, material::kColorRoleCount> roles{};

    [[nodiscard]] std::optional<Color> get(ColorRole role) const { return roles[std::size_t(role)]; }
    void set(ColorRole role, Color color) { roles[std::size_t(role)] = color; }
    // The role's colour, or `fallback` when the scheme leaves it unset.
    [[nodiscard]] Color getOr(ColorRole role, Color fallback) const { return get(role).value_or(fallback); }

    friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

// Material 3's tonal spot scheme of `seed`. Cost: about 50 HCT solves, O(1) for one of the last 8 asked.
[[nodiscard]] ColorScheme colorSchemeFromSeed(Color seed, Brightness brightness);

// `base` with each role named in the "color_scheme" object replaced; colours resolve against
// `theme`. A non-object raises DecodeError; an unresolvable colour leaves the role as it was.
[[nodiscard]] ColorScheme parseColorScheme(const ThemeLookup* theme, const ColorScheme& base, json::Element value);
// Every role `theme` sets, as a scheme.
[[nodiscard]] ColorScheme colorSchemeOf(const ThemeLookup& theme);

// The role that a "color_scheme" JSON key sets ("on_primary"; "surface_variant" sets the
// surface-container-highest role), or nullopt for other keys.
[[nodiscard]] std::optional<ColorRole> colorRoleForSchemeKey(std::string_view key);

// Every "color_scheme" key, in a fixed order, with its role.
struct SchemeKey {
    std::string_view key;
    ColorRole role;
};
[[nodiscard]] std::span<const SchemeKey> colorSchemeKeys();

} // namespace kelvane
