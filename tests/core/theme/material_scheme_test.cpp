// The Material colour science against reference values published with the Material colour
// utilities: HCT of seed colours, tonal palettes, and 24 complete "tonal spot" schemes.

#include "core/theme/material/contrast.h"
#include "core/theme/material/dynamic_color.h"
#include "core/theme/material/hct.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace kelvane::material {
namespace {

// Parses the reference JSON on the first call only and hands every later caller the same object,
// so both reference-driven tests share one parse. A missing or malformed file makes the parse
// throw inside the static initialiser, which fails the calling test.
const nlohmann::json& reference()
{
    static const nlohmann::json data = [] {
        std::ifstream in(KELVANE_TESTDATA_DIR "/material3-schemes.json");
        return nlohmann::json::parse(in);
    }();
    return data;
}

// Drops the first character (the '#'), reads the rest as base 16 and forces the alpha byte to
// opaque, so "#2196F3" becomes 0xFF2196F3. std::stoul throws on text that is not hexadecimal.
Color hex(const std::string& text)
{
    return Color::fromArgb(0xFF000000u | std::uint32_t(std::stoul(text.substr(1), nullptr, 16)));
}

// Prints only the low 24 bits as six upper-case hex digits after a '#', so alpha is ignored when
// colours are compared as strings. Eight bytes hold the '#', six digits and the terminator.
std::string hex(Color color)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06X", color.argb & 0xFFFFFFu);
    return buffer;
}

// Maps the reference's colour names to roles. Each name matches its role except
// "inverseOnSurface", which maps to onInverseSurface. The 34 entries here are the 34 per scheme
// that the count check below expects.
const std::map<std::string, ColorRole>& roleByReferenceName()
{
    using R = ColorRole;
    static const std::map<std::string, ColorRole> names{
        {"primary", R::primary}, {"onPrimary", R::onPrimary}, {"primaryContainer", R::primaryContainer},
        {"onPrimaryContainer", R::onPrimaryContainer}, {"secondary", R::secondary}, {"onSecondary", R::onSecondary},
        {"secondaryContainer", R::secondaryContainer}, {"onSecondaryContainer", R::onSecondaryContainer},
        {"tertiary", R::tertiary}, {"onTertiary", R::onTertiary}, {"tertiaryContainer", R::tertiaryContainer},
        {"onTertiaryContainer", R::onTertiaryContainer}, {"error", R::error}, {"onError", R::onError},
        {"errorContainer", R::errorContainer}, {"onErrorContainer", R::onErrorContainer}, {"surface", R::surface},
        {"onSurface", R::onSurface}, {"surfaceDim", R::surfaceDim}, {"surfaceBright", R::surfaceBright},
        {"surfaceContainerLowest", R::surfaceContainerLowest}, {"surfaceContainerLow", R::surfaceContainerLow},
        {"surfaceContainer", R::surfaceContainer}, {"surfaceContainerHigh", R::surfaceContainerHigh},
        {"surfaceContainerHighest", R::surfaceContainerHighest}, {"onSurfaceVariant", R::onSurfaceVariant},
        {"outline", R::outline}, {"outlineVariant", R::outlineVariant}, {"shadow", R::shadow}, {"scrim", R::scrim},
        {"inverseSurface", R::inverseSurface}, {"inverseOnSurface", R::onInverseSurface},
        {"inversePrimary", R::inversePrimary}, {"surfaceTint", R::surfaceTint},
    };
    return names;
}

// Builds a tonal spot scheme from each entry's seed, brightness and contrast level, then compares
// every listed role with the reference as exact hex text.
TEST(MaterialScheme, TonalSpotReproducesEveryReferenceSchemeExactly)
{
    const auto& schemes = reference().at("schemes");
    // Fixes the scheme count so that a truncated reference file cannot pass by comparing fewer
    // schemes.
    ASSERT_EQ(schemes.size(), 24u);
    int compared = 0;
    for (const auto& entry : schemes) {
        const std::string seed = entry.at("seed");
        const bool dark = entry.at("brightness") == "dark";
        // Only the tonal spot constructor is exercised, so an entry of any other variant would be
        // compared against the wrong scheme.
        ASSERT_EQ(entry.at("variant"), "tonalSpot");
        const DynamicScheme scheme = DynamicScheme::tonalSpot(hex(seed), dark, entry.at("contrastLevel").get<double>());
        for (const auto& [name, expected] : entry.at("colors").items()) {
            const auto role = roleByReferenceName().find(name);
            // An unmapped name stops the test instead of being skipped, so a role the map lacks
            // cannot quietly escape comparison.
            ASSERT_NE(role, roleByReferenceName().end()) << "unknown role in the reference: " << name;
            EXPECT_EQ(hex(colorOf(role->second, scheme)), expected.get<std::string>())
                << seed << (dark ? " dark " : " light ") << name;
            ++compared;
        }
    }
    // 24 schemes times 34 roles gives 816. An entry that lists fewer colours fails here even when
    // every colour it does list matched.
    EXPECT_EQ(compared, 24 * 34);
}

// Checks the HCT of each seed to within 1e-9, then builds a palette from the seed's hue and the
// reference's palette chroma rather than the seed's own chroma, and compares each listed tone.
TEST(MaterialScheme, HctOfSeedsAndTonesOfTheirPalettesMatchTheReference)
{
    for (const auto& entry : reference().at("palettes")) {
        const std::string seed = entry.at("seed");
        const Hct hct = Hct::fromColor(hex(seed));
        EXPECT_NEAR(hct.hue(), entry.at("hue").get<double>(), 1e-9) << seed;
        EXPECT_NEAR(hct.chroma(), entry.at("chroma_of_seed").get<double>(), 1e-9) << seed;
        EXPECT_NEAR(hct.tone(), entry.at("tone_of_seed").get<double>(), 1e-9) << seed;
        const TonalPalette palette(hct.hue(), entry.at("palette_chroma").get<double>());
        // JSON object keys are strings, so each tone key is turned into a number with std::stod
        // before it is passed to the palette.
        for (const auto& [tone, expected] : entry.at("tones").items())
            EXPECT_EQ(hex(palette.tone(std::stod(tone))), expected.get<std::string>()) << seed << " tone " << tone;
    }
}

} // namespace
} // namespace kelvane::material

namespace kelvane::material {
namespace {

// Text roles reach the ratio that the contrast level asks for against what they are drawn on, or
// the best ratio that background allows when none reaches it.
TEST(MaterialScheme, TextRolesReachTheContrastLevelsRatioOnTheirBackground)
{
    using R = ColorRole;
    // One text role and the role it is drawn on, with the minimum contrast ratio required at each
    // tested contrast level.
    struct Pair {
        R text;
        R background; // surfaceDim stands for the scheme's least contrasting surface
        double ratios[4]; // at contrast levels -1, 0, 0.5, 1
    };
    // The ratios rise with the contrast level. A value of 21 can only be met between tones 0 and
    // 100, so the cap against the best achievable ratio decides those cases.
    const Pair pairs[] = {
        {R::onPrimary, R::primary, {4.5, 7, 11, 21}},
        {R::onPrimaryContainer, R::primaryContainer, {3, 4.5, 7, 11}},
        {R::onSecondaryContainer, R::secondaryContainer, {3, 4.5, 7, 11}},
        {R::onTertiary, R::tertiary, {4.5, 7, 11, 21}},
        {R::onErrorContainer, R::errorContainer, {3, 4.5, 7, 11}},
        {R::onSurface, R::surfaceDim, {4.5, 7, 11, 21}},
        {R::onSurfaceVariant, R::surfaceDim, {3, 4.5, 7, 11}},
        {R::onInverseSurface, R::inverseSurface, {4.5, 7, 11, 21}},
    };
    // The index into this array also selects the column of each pair's ratios.
    const double levels[4] = {-1.0, 0.0, 0.5, 1.0};
    // Each seed is tested in both brightnesses at all four levels, so each of the four seeds
    // yields eight schemes.
    for (const std::uint32_t seed : {0xFF2196F3u, 0xFFFFEB3Bu, 0xFF000000u, 0xFF009688u}) {
        for (const bool dark : {false, true}) {
            for (int l = 0; l < 4; ++l) {
                const DynamicScheme s = DynamicScheme::tonalSpot(Color::fromArgb(seed), dark, levels[l]);
                for (const Pair& pair : pairs) {
                    // Dark schemes put light text on dark surfaces, so there the brightest surface
                    // contrasts least with the text and is used instead of surfaceDim.
                    const R background = pair.background == R::surfaceDim && dark ? R::surfaceBright : pair.background;
                    const double bgTone = toneOf(background, s);
                    // The best ratio any text tone can reach on this background is its ratio
                    // against tone 0 or tone 100, whichever is larger.
                    const double best = std::max(contrast::ratioOfTones(0, bgTone), contrast::ratioOfTones(100, bgTone));
                    const double wanted = std::min(pair.ratios[l], best);
                    // A shortfall of up to 0.05 below the wanted ratio still passes. The stream
                    // switches to hex for the seed and back to decimal for the role number and
                    // level.
                    EXPECT_GE(contrast::ratioOfTones(toneOf(pair.text, s), bgTone), wanted - 0.05)
                        << std::hex << seed << (dark ? " dark" : " light") << " role " << std::dec << int(pair.text)
                        << " at level " << levels[l];
                }
            }
        }
    }
}

} // namespace
} // namespace kelvane::material
