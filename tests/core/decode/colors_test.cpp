/*
 * These tests cover how colour text becomes an ARGB value through parseColor, cupertinoSystemColor
 * and colorFromJson. A text can be hex digits, a palette name with an optional shade, an iOS
 * system name, or a theme role, and any of these can take a ",opacity" suffix. Roles resolve only
 * through a ThemeLookup, here the FakeTheme, and unset roles fall back to other roles or to black.
 * Unknown names give the caller's default, while malformed hex throws DecodeError.
 */
#include "core/decode/colors.h"
#include "decode_fixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace kelvane {
namespace {

using testing::FakeTheme;

// The sentinel default lets each test tell "fell back to the default" apart from any real colour
// in the tables.
constexpr Color kDefault = Color::fromArgb(0x12345678u);

struct ColorCase {
    const char* text;
    std::uint32_t expected;
};

TEST(ColorStrings, HexNamesShadesAndOpacityResolveWithoutATheme)
{
    // Each case is checked on its own and is labelled with its text. The alpha values here are
    // opacity times 255, rounded: white54 gives 0.54*255 = 137.7, which is 138 or 0x8A, and
    // "blue,0.5" gives 127.5, which rounds to 0x80.
    for (auto [text, expected] : {
             ColorCase{"#FF0000", 0xFFFF0000u},          // six digits are opaque
             ColorCase{"#80FF0000", 0x80FF0000u},        // eight digits carry alpha first
             ColorCase{"0xFF00FF00", 0xFF00FF00u},
             ColorCase{"#ff0000", 0xFFFF0000u},
             ColorCase{"#FFF", 0x00000FFFu},             // short forms are one number, not expanded
             ColorCase{"red", 0xFFF44336u},              // swatch primary (500)
             ColorCase{"RED100", 0xFFFFCDD2u},           // any case, with a shade
             ColorCase{"red123", 0xFFF44336u},           // a missing shade gives the primary
             ColorCase{"red0", 0xFFF44336u},
             ColorCase{"grey350", 0xFFD6D6D6u},          // the grey swatch's two extra shades
             ColorCase{"grey850", 0xFF303030u},
             ColorCase{"blueaccent", 0xFF448AFFu},       // accent primary is shade 200
             ColorCase{"redAccent700", 0xFFD50000u},
             ColorCase{"white54", 0x8AFFFFFFu},
             ColorCase{"black87", 0xDD000000u},
             ColorCase{"transparent", 0x00000000u},
             ColorCase{"systemgrey2", 0xFFAEAEB2u},      // the iOS grey 2, not the plain system grey
             ColorCase{"systemgrey", 0xFF8E8E93u},
             ColorCase{"secondaryLabel", 0x993C3C43u},   // iOS colours give their light value
             ColorCase{"blue,0.5", 0x802196F3u},
             ColorCase{"#FFFFFF,0", 0x00FFFFFFu},
             ColorCase{"#FFFFFF,abc", 0xFFFFFFFFu},      // an unreadable opacity is ignored
             ColorCase{"#FFFFFF,nan", 0xFFFFFFFFu},
             ColorCase{"#000000,2", 0xFF000000u},        // opacity is clamped
         }) {
        // No theme is passed, so only names that don't need a theme are expected to resolve here.
        EXPECT_EQ(parseColor(nullptr, text, kDefault).argb, expected) << text;
    }
}

// Case differences are accepted, but separators inside a name ("-", " ", "_") and digits before it
// are not. Role names without a theme and a lone opacity suffix also fail.
TEST(ColorStrings, UnknownOrMalformedNamesGiveTheDefault)
{
    for (const char* text : {"", "nosuchcolour", "red-100", "12red", "red 100", "primary", "onsurface", "blue_grey",
                             ",0.5", "systemgrey7x"}) {
        // The whole Color is compared, not just argb, so a fallback must return kDefault itself.
        EXPECT_EQ(parseColor(nullptr, text, kDefault), kDefault) << text;
    }
}

TEST(ColorStrings, NonHexDigitsAreAnErrorNotTheDefault)
{
    // Each text has a hex prefix and then something that is not a valid digit run: no digits, a
    // non-hex letter, 17 digits, or an inner space. These raise an error instead of giving a
    // default.
    for (const char* text : {"#GG0000", "#", "0x", "0xZZ", "#12345678901234567", "#FF 000"})
        EXPECT_THROW((void)parseColor(nullptr, text), DecodeError) << text;
}

TEST(ColorStrings, ThemeRolesResolveThroughTheThemeWithTheirFallbacks)
{
    // Only three roles are set, so the other names below show the fallback chains.
    FakeTheme theme;
    theme.colors[ColorRole::primary] = Color::fromArgb(0xFF6750A4u);
    theme.colors[ColorRole::onSurface] = Color::fromArgb(0xFF1D1B20u);
    theme.colors[ColorRole::surface] = Color::fromArgb(0xFFFEF7FFu);

    for (auto [text, expected] : {
             ColorCase{"primary", 0xFF6750A4u},
             ColorCase{"Primary50", 0xFF6750A4u},         // digits after a role still name the role
             ColorCase{"primary,0.5", 0x806750A4u},
             ColorCase{"primarycontainer", 0xFF6750A4u},  // unset: falls back to primary
             ColorCase{"surfacetint", 0xFF6750A4u},
             ColorCase{"outline", 0xFF1D1B20u},           // unset: on-surface
             ColorCase{"background", 0xFFFEF7FFu},        // reads surface
             ColorCase{"surfacevariant", 0xFFFEF7FFu},    // surface container highest, else surface
             ColorCase{"shadow", 0xFF000000u},            // unset: black
             ColorCase{"red", 0xFFF44336u},               // non-role names are unaffected
         }) {
        EXPECT_EQ(parseColor(&theme, text, kDefault).argb, expected) << text;
    }
    // Setting surfaceContainerHighest shows that surfaceVariant prefers it over surface once it
    // exists.
    theme.colors[ColorRole::surfaceContainerHighest] = Color::fromArgb(0xFFE6E0E9u);
    EXPECT_EQ(parseColor(&theme, "surfaceVariant", kDefault).argb, 0xFFE6E0E9u);
    // Every role of a Material 3 scheme can be named, in any case.
    for (auto [text, role] : {std::pair{"surfaceContainer", ColorRole::surfaceContainer},
                              std::pair{"surfacecontainerlowest", ColorRole::surfaceContainerLowest},
                              std::pair{"surfaceContainerLow", ColorRole::surfaceContainerLow},
                              std::pair{"surfaceContainerHigh", ColorRole::surfaceContainerHigh},
                              std::pair{"surfaceDim", ColorRole::surfaceDim},
                              std::pair{"surfaceBright", ColorRole::surfaceBright},
                              std::pair{"primaryFixed", ColorRole::primaryFixed},
                              std::pair{"onTertiaryFixedVariant", ColorRole::onTertiaryFixedVariant}}) {
        // Each role is set and then erased within its own iteration, so no value leaks into later
        // pairs or into the unset check below.
        theme.colors[role] = Color::fromArgb(0xFF123456u);
        EXPECT_EQ(parseColor(&theme, text, kDefault).argb, 0xFF123456u) << text;
        theme.colors.erase(role);
    }
    // After the loop erased every role, surfaceContainer falls back to the surface value set at
    // the start.
    EXPECT_EQ(parseColor(&theme, "surfaceContainer", kDefault).argb, 0xFFFEF7FFu) << "unset: surface";
    // Without a theme the same strings name no colour.
    EXPECT_EQ(parseColor(nullptr, "primary", kDefault), kDefault);
}

TEST(ColorStrings, EverySwatchAndAccentShadeMatchesThePublishedPalette)
{
    // The macro is a string literal, so it joins the file name at compile time.
    std::ifstream file(KELVANE_TESTDATA_DIR "/material-palette.json");
    // ASSERT stops the test here, so a missing data file is reported instead of failing inside
    // json::parse.
    ASSERT_TRUE(file) << "material-palette.json";
    const auto palette = nlohmann::json::parse(file);
    int checked = 0;
    for (const char* group : {"swatches", "accents"}) {
        for (const auto& [name, shades] : palette.at(group).items()) {
            for (const auto& [shade, hex] : shades.items()) {
                // Palette keys are concatenated with no separator, for example "red" + "100",
                // which is the same form as the name grammar.
                const std::string text = name + shade;
                // Both sides go through parseColor, so the name lookup is checked against the hex
                // form taken from the file.
                EXPECT_EQ(parseColor(nullptr, text), parseColor(nullptr, hex.get<std::string>())) << text;
                ++checked;
            }
        }
    }
    // The total is 190 + 64 = 254. If the file or the loops covered fewer entries, the test would
    // fail even though every comparison matched.
    EXPECT_EQ(checked, 19 * 10 + 16 * 4);
}

TEST(ColorStrings, CupertinoColoursCarryLightAndDarkValues)
{
    // An iOS system name gives a light/dark pair; parseColor on its own gives the light value.
    EXPECT_EQ(cupertinoSystemColor("systemblue"), (AdaptiveColor{Color::fromArgb(0xFF007AFFu), Color::fromArgb(0xFF0A84FFu)}));
    EXPECT_EQ(cupertinoSystemColor("label")->dark, Color::fromArgb(0xFFFFFFFFu));
    // "red" is a palette name, not an iOS system name, so this lookup gives an empty result.
    EXPECT_FALSE(cupertinoSystemColor("red"));
}

TEST(ColorStrings, AttributeAndJsonFormsReadTheSameGrammar)
{
    // The attribute is stored as "bgcolor" and looked up as "bgColor", so attribute names match
    // regardless of case.
    auto control = testing::controlWith({{"bgcolor", "amber,0.5"}});
    EXPECT_EQ(parseColor(nullptr, *control, "bgColor"), parseColor(nullptr, "amber,0.5"));
    // An absent attribute gives an empty optional, not a default colour.
    EXPECT_FALSE(parseColor(nullptr, *control, "color"));
    EXPECT_EQ(colorFromJson(nullptr, json::parse(R"("#0000FF")")), Color::fromArgb(0xFF0000FFu));
    EXPECT_FALSE(colorFromJson(nullptr, json::parse("null")));
}

} // namespace
} // namespace kelvane
