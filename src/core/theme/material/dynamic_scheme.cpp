/*
 * Builds the tonal spot scheme, in which every palette except error takes the source colour's hue,
 * with tertiary turned 60 degrees, and each palette gets a fixed chroma, so the source's own
 * chroma never reaches the palettes.
 */
#include "core/theme/material/dynamic_scheme.h"

#include "core/theme/material/color_utils.h"

namespace kelvane::material {
namespace {

// Chroma of each palette in the tonal spot variant.
constexpr double kPrimaryChroma = 36.0;
constexpr double kSecondaryChroma = 16.0;
constexpr double kTertiaryChroma = 24.0;
constexpr double kTertiaryHueShift = 60.0; // degrees
constexpr double kNeutralChroma = 6.0;
constexpr double kNeutralVariantChroma = 8.0;
// The error palette is the same red in every scheme.
constexpr double kErrorHue = 25.0;
constexpr double kErrorChroma = 84.0;

} // namespace

DynamicScheme DynamicScheme::tonalSpot(Color sourceColor, bool isDark, double contrastLevel)
{
    // Only the hue is read from the source; isDark and contrastLevel are stored for solving the
    // roles and are not used here.
    const Hct source = Hct::fromColor(sourceColor);
    const double hue = source.hue();
    return DynamicScheme{
        .source = source,
        .isDark = isDark,
        .contrastLevel = contrastLevel,
        .primary = TonalPalette(hue, kPrimaryChroma),
        .secondary = TonalPalette(hue, kSecondaryChroma),
        .tertiary = TonalPalette(sanitizeDegrees(hue + kTertiaryHueShift), kTertiaryChroma),
        .neutral = TonalPalette(hue, kNeutralChroma),
        .neutralVariant = TonalPalette(hue, kNeutralVariantChroma),
        .error = TonalPalette(kErrorHue, kErrorChroma),
    };
}

} // namespace kelvane::material
