/*
 * Builds, edits and queries ColorScheme values. colorSchemeFromSeed derives every role from a seed
 * colour through the tonal-spot dynamic scheme and keeps a small per-thread cache.
 * parseColorScheme overlays JSON keys onto a base scheme, and colorSchemeOf copies a ThemeLookup's
 * colours role by role. The kSchemeKeys table maps snake_case JSON keys to ColorRole values;
 * parsing and key lookup both use it.
 */
#include "core/theme/color_scheme.h"

#include "core/decode/colors.h"
#include "core/theme/material/dynamic_scheme.h"

#include <vector>

namespace kelvane {
namespace {

using R = ColorRole;

// Lookups scan this table in order and stop at the first match. Note that the JSON key
// "surface_variant" writes the surfaceContainerHighest role.
constexpr SchemeKey kSchemeKeys[] = {
    {"primary", R::primary},
    {"on_primary", R::onPrimary},
    {"primary_container", R::primaryContainer},
    {"on_primary_container", R::onPrimaryContainer},
    {"secondary", R::secondary},
    {"on_secondary", R::onSecondary},
    {"secondary_container", R::secondaryContainer},
    {"on_secondary_container", R::onSecondaryContainer},
    {"tertiary", R::tertiary},
    {"on_tertiary", R::onTertiary},
    {"tertiary_container", R::tertiaryContainer},
    {"on_tertiary_container", R::onTertiaryContainer},
    {"error", R::error},
    {"on_error", R::onError},
    {"error_container", R::errorContainer},
    {"on_error_container", R::onErrorContainer},
    {"surface", R::surface},
    {"on_surface", R::onSurface},
    {"surface_variant", R::surfaceContainerHighest},
    {"on_surface_variant", R::onSurfaceVariant},
    {"outline", R::outline},
    {"outline_variant", R::outlineVariant},
    {"shadow", R::shadow},
    {"scrim", R::scrim},
    {"inverse_surface", R::inverseSurface},
    {"on_inverse_surface", R::onInverseSurface},
    {"inverse_primary", R::inversePrimary},
    {"surface_tint", R::surfaceTint},
    {"primary_fixed", R::primaryFixed},
    {"on_primary_fixed", R::onPrimaryFixed},
    {"primary_fixed_dim", R::primaryFixedDim},
    {"on_primary_fixed_variant", R::onPrimaryFixedVariant},
    {"secondary_fixed", R::secondaryFixed},
    {"on_secondary_fixed", R::onSecondaryFixed},
    {"secondary_fixed_dim", R::secondaryFixedDim},
    {"on_secondary_fixed_variant", R::onSecondaryFixedVariant},
    {"tertiary_fixed", R::tertiaryFixed},
    {"on_tertiary_fixed", R::onTertiaryFixed},
    {"tertiary_fixed_dim", R::tertiaryFixedDim},
    {"on_tertiary_fixed_variant", R::onTertiaryFixedVariant},
    {"surface_bright", R::surfaceBright},
    {"surface_dim", R::surfaceDim},
    {"surface_container", R::surfaceContainer},
    {"surface_container_high", R::surfaceContainerHigh},
    {"surface_container_low", R::surfaceContainerLow},
    {"surface_container_lowest", R::surfaceContainerLowest},
};

} // namespace

ColorScheme colorSchemeFromSeed(Color seed, Brightness brightness)
{
    // Apps use one or two seeds in both brightnesses, and every themed control asks again: the
    // last few schemes are remembered (per thread, so no locking).
    struct Remembered {
        Color seed;
        Brightness brightness;
        ColorScheme scheme;
    };
    // Eviction is first-in first-out: a hit does not move its entry, so the oldest of the eight
    // inserted schemes is dropped first even if it was just used.
    constexpr std::size_t kRemembered = 8;
    thread_local std::vector<Remembered> remembered;
    for (const Remembered& r : remembered)
        if (r.seed == seed && r.brightness == brightness)
            return r.scheme;

    const auto dynamic = material::DynamicScheme::tonalSpot(seed, brightness == Brightness::dark);
    ColorScheme out;
    out.brightness = brightness;
    // Roles are copied by index, so allColors must return its colours in ColorRole order.
    const auto colors = material::allColors(dynamic);
    for (std::size_t i = 0; i < colors.size(); ++i)
        out.roles[i] = colors[i];
    if (remembered.size() == kRemembered)
        remembered.erase(remembered.begin());
    remembered.push_back({seed, brightness, out});
    return out;
}

// Starts from a copy of base. A key that is absent, or whose value colorFromJson turns into
// nullopt, keeps the base role, and keys outside the table are ignored. A value that is not an
// object is rejected by requireObject.
ColorScheme parseColorScheme(const ThemeLookup* theme, const ColorScheme& base, json::Element value)
{
    const json::Object object = json::requireObject(value, "color_scheme");
    ColorScheme out = base;
    for (const SchemeKey& entry : kSchemeKeys)
        if (const auto member = json::member(object, entry.key))
            if (const auto color = colorFromJson(theme, *member))
                out.set(entry.role, *color);
    return out;
}

ColorScheme colorSchemeOf(const ThemeLookup& theme)
{
    ColorScheme out;
    out.brightness = theme.isDark() ? Brightness::dark : Brightness::light;
    // Casts each index back to a role, so it assumes ColorRole values run from 0 to roles.size() -
    // 1.
    for (std::size_t i = 0; i < out.roles.size(); ++i)
        out.roles[i] = theme.color(ColorRole(i));
    return out;
}

// Exact, case-sensitive match against the table: "on_primary" gives onPrimary, while "onPrimary"
// gives nullopt.
std::optional<ColorRole> colorRoleForSchemeKey(std::string_view key)
{
    for (const SchemeKey& entry : kSchemeKeys)
        if (entry.key == key)
            return entry.role;
    return std::nullopt;
}

std::span<const SchemeKey> colorSchemeKeys()
{
    // The span views the static table, so it stays valid for the life of the program.
    return kSchemeKeys;
}

} // namespace kelvane
