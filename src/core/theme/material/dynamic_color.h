#pragma once
// The colour roles of a Material 3 scheme solved from a DynamicScheme: each role is a tone of
// one palette, adjusted until it has the contrast it needs against the role it sits on and keeps
// its distance from its paired role (a container and its accent, for instance).

#include "core/theme/material/dynamic_scheme.h"
#include "core/value/color.h"
#include "core/value/theme_lookup.h"

#include <array>

namespace kelvane::material {

inline constexpr std::size_t kColorRoleCount = std::size_t(ColorRole::surfaceTint) + 1;

// The tone (0…100) of `role` in `scheme`. Cost: a handful of contrast computations.
[[nodiscard]] double toneOf(ColorRole role, const DynamicScheme& scheme);
// The colour of `role` in `scheme`.
[[nodiscard]] Color colorOf(ColorRole role, const DynamicScheme& scheme);
// Every role, indexed by ColorRole.
[[nodiscard]] std::array<Color, kColorRoleCount> allColors(const DynamicScheme& scheme);

} // namespace kelvane::material
