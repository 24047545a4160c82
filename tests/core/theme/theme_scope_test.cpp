// The themes a page and a control with a theme of its own put in scope.

#include "core/control.h"
#include "core/theme/theme_scope.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

constexpr Color kBlue = Color::fromArgb(0xFF2196F3u);
constexpr Color kRedSeedLightPrimary = Color::fromArgb(0xFF904A42u);
constexpr Color kRedSeedDarkPrimary = Color::fromArgb(0xFFFFB4A9u);

ControlPtr control(std::string id, std::vector<AttributeMap::Entry> attrs)
{
    auto c = std::make_shared<Control>();
    c->id = std::move(id);
    c->type = "container";
    c->attrs = AttributeMap(std::move(attrs));
    return c;
}

constexpr const char* kRedSeed = R"({"color_scheme_seed": "red", "divider_color": "blue"})";

// Without a "thememode" the JSON is applied on top of the surrounding theme. The divider colour
// takes effect, but the red seed leaves the surrounding colour scheme as it was.
TEST(ControlTheme, WithoutAModeTheSurroundingThemeIsTheBaseAndTheSeedHasNoEffect)
{
    const ThemePtr surrounding = themeFromJson(std::nullopt, Brightness::light);
    // The surrounding theme is light while the platform passed in is dark; with no mode the
    // surrounding brightness is the one the test expects to count.
    const auto theme = parseControlTheme(*control("c1", {{"theme", kRedSeed}}), *surrounding, Brightness::dark);
    ASSERT_TRUE(theme);
    EXPECT_EQ((*theme)->colorScheme, surrounding->colorScheme);
    EXPECT_EQ((*theme)->colors.divider, kBlue);
}

// With a mode, the theme is built from the default theme of the chosen brightness rather than from
// the surrounding one. The seed then sets the primary colour.
TEST(ControlTheme, AModeStartsFromTheDefaultThemeInThatBrightness)
{
    const ThemePtr light = themeFromJson(std::nullopt, Brightness::light);
    struct Case {
        const char* mode;
        Brightness platform;
        bool expectDark;
        Color expectedPrimary;
    };
    // "light" wins over a dark platform. "SYSTEM" is written in capitals, so the mode is expected
    // to match without regard to case and then follow the light platform brightness.
    for (const Case& c : {Case{"light", Brightness::dark, false, kRedSeedLightPrimary},
                          Case{"SYSTEM", Brightness::light, false, kRedSeedLightPrimary}}) {
        const auto theme = parseControlTheme(*control("c1", {{"theme", kRedSeed}, {"thememode", c.mode}}), *light, c.platform);
        ASSERT_TRUE(theme) << c.mode;
        EXPECT_EQ((*theme)->isDark(), c.expectDark) << c.mode;
        EXPECT_EQ((*theme)->color(ColorRole::primary), c.expectedPrimary) << c.mode;
    }
    // Dark with only "theme": the default dark theme, because only "darkTheme" is read in dark.
    const auto dark = parseControlTheme(*control("c1", {{"theme", kRedSeed}, {"thememode", "dark"}}), *light, Brightness::light);
    ASSERT_TRUE(dark);
    // The red seed is not used here, so the whole result equals the plain default dark theme.
    EXPECT_EQ(**dark, *themeFromJson(std::nullopt, Brightness::dark));
}

// Every case here returns an empty optional, meaning there is nothing for the control to apply.
TEST(ControlTheme, NothingToApplyForThePageOrWithoutThemeAndMode)
{
    const ThemePtr surrounding = themeFromJson(std::nullopt, Brightness::dark);
    EXPECT_FALSE(parseControlTheme(*control("c1", {}), *surrounding, Brightness::dark));
    // "bright" is no mode, and without a "theme" there is nothing else to build from.
    EXPECT_FALSE(parseControlTheme(*control("c1", {{"thememode", "bright"}}), *surrounding, Brightness::dark));
    // The control with id "page" gets no control theme, even with a "theme" attribute; its themes
    // come from parsePageThemes instead.
    EXPECT_FALSE(parseControlTheme(*control("page", {{"theme", kRedSeed}}), *surrounding, Brightness::dark));
    // In a dark surrounding without a mode, only "darkTheme" is read: the surrounding theme stays.
    const auto unchanged = parseControlTheme(*control("c1", {{"theme", kRedSeed}}), *surrounding, Brightness::dark);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(**unchanged, *surrounding);
}

TEST(PageThemes, TheDarkThemeFallsBackToTheLightThemesJson)
{
    // With only "theme", the dark theme is built from the same JSON in dark brightness. That is
    // why the seed gives the dark primary colour here.
    const PageThemes onlyTheme = parsePageThemes(*control("page", {{"theme", kRedSeed}}));
    EXPECT_EQ(onlyTheme.light->color(ColorRole::primary), kRedSeedLightPrimary);
    EXPECT_EQ(onlyTheme.dark->color(ColorRole::primary), kRedSeedDarkPrimary);
    EXPECT_TRUE(onlyTheme.dark->isDark());

    // A "darktheme" that is present, even the empty object "{}", replaces the fallback. The red
    // seed therefore no longer reaches the dark theme.
    const PageThemes both = parsePageThemes(*control("page", {{"theme", kRedSeed}, {"darktheme", "{}"}}));
    EXPECT_EQ(*both.dark, *themeFromJson(std::nullopt, Brightness::dark));
}

} // namespace
} // namespace kelvane
