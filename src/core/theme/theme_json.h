#pragma once
// Themes from the JSON of the "theme" and "darkTheme" attributes.

#include "core/decode/json.h"
#include "core/theme/theme.h"

#include <optional>
#include <string_view>

namespace kelvane {

class Control;

enum class ThemeMode { system, light, dark };

// The Material blue, the seed when a theme names neither a seed nor a swatch.
inline constexpr Color kDefaultSeedColor = Color::fromArgb(0xFF2196F3u);

// A complete theme. Without a parent: generated from "color_scheme_seed" (which wins), else from
// the Material swatch "primary_swatch", else from the Material blue, in `brightness`. With a
// parent: the parent itself, and seed, swatch, font family, Material 3 flag and brightness have
// no effect. Every other key present replaces that setting; colours resolve against the base.
// A value of the wrong JSON kind or an unknown swatch name raises DecodeError.
// Cost: one scheme generation (about 50 HCT solves) without a parent.
[[nodiscard]] ThemePtr themeFromJson(std::optional<json::Element> value, Brightness brightness, const Theme* parent = nullptr);

// The attribute's JSON; an absent attribute is no JSON (the default theme, or the parent).
[[nodiscard]] ThemePtr parseTheme(const Control& control, std::string_view attribute, Brightness brightness,
                                  const Theme* parent = nullptr);
[[nodiscard]] CupertinoTheme parseCupertinoTheme(const Control& control, std::string_view attribute, Brightness brightness);

// "system", "light", "dark" in any case; anything else gives nullopt.
[[nodiscard]] std::optional<ThemeMode> parseThemeMode(std::optional<std::string_view> text);

// `base` with each style named in the object replaced as a whole (not merged). Colours resolve
// against `theme`. A non-object raises DecodeError.
[[nodiscard]] TextTheme parseTextTheme(const ThemeLookup* theme, const TextTheme& base, json::Element value);

} // namespace kelvane
