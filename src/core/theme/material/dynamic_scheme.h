#pragma once
// A Material 3 dynamic colour scheme: the six tonal palettes made from a source colour, the
// brightness and the contrast level, from which every colour role is solved (dynamic_color.h).

#include "core/theme/material/hct.h"
#include "core/theme/material/tonal_palette.h"
#include "core/value/color.h"

namespace kelvane::material {

struct DynamicScheme {
    Hct source = Hct::fromColor(Color{});
    bool isDark = false;
    double contrastLevel = 0; // -1 (reduced) … 0 (standard) … 1 (high)
    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette neutral;
    TonalPalette neutralVariant;
    TonalPalette error;

    // The "tonal spot" variant, Material 3's default: a calm primary at the source's hue, a
    // muted secondary, a tertiary turned 60° away, and near-grey neutrals tinted by the source.
    [[nodiscard]] static DynamicScheme tonalSpot(Color source, bool isDark, double contrastLevel = 0.0);
};

} // namespace kelvane::material
