#pragma once
// What the value decoders need from the theme in scope: colour-scheme roles, the named text
// styles and the brightness. The theme model implements it; decoders take it by pointer, and
// a null pointer means "no theme", in which case role names are not colours.

#include "core/value/color.h"
#include "core/value/text_style.h"

#include <optional>

namespace kelvane {

// The roles of a Material 3 colour scheme.
enum class ColorRole {
    primary, onPrimary, primaryContainer, onPrimaryContainer,
    primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant,
    secondary, onSecondary, secondaryContainer, onSecondaryContainer,
    secondaryFixed, secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant,
    tertiary, onTertiary, tertiaryContainer, onTertiaryContainer,
    tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant,
    error, onError, errorContainer, onErrorContainer,
    surface, onSurface, surfaceDim, surfaceBright,
    surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest,
    onSurfaceVariant, outline, outlineVariant, shadow, scrim,
    inverseSurface, onInverseSurface, inversePrimary, surfaceTint,
};

// The 15 named styles of a text theme (Material 3 type scale).
enum class TextStyleRole {
    displayLarge, displayMedium, displaySmall,
    headlineLarge, headlineMedium, headlineSmall,
    titleLarge, titleMedium, titleSmall,
    labelLarge, labelMedium, labelSmall,
    bodyLarge, bodyMedium, bodySmall,
};

class ThemeLookup {
public:
    virtual ~ThemeLookup() = default;

    // The scheme's colour for `role`, or nullopt when the scheme leaves the role unset; the colour
    // decoder then applies the documented fallback role. Expected O(1).
    [[nodiscard]] virtual std::optional<Color> color(ColorRole role) const = 0;
    // The theme's (not the primary) text theme style of that name, or nullopt when it has none. Expected O(1).
    [[nodiscard]] virtual std::optional<TextStyle> textStyle(TextStyleRole role) const = 0;
    [[nodiscard]] virtual bool isDark() const = 0;
};

} // namespace kelvane
