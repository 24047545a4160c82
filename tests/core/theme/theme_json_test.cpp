// Themes built from theme JSON: the base theme (seed, swatch or parent), key-by-key overrides,
// component themes, and the colour decoder resolving roles against a real theme.

#include "core/control.h"
#include "core/decode/colors.h"
#include "core/decode/decode_error.h"
#include "core/decode/text_style.h"
#include "core/theme/theme_json.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Plain colours used as expected results, both for colours given by name and for swatch primaries.
constexpr Color kRed = Color::fromArgb(0xFFF44336u);
constexpr Color kBlue = Color::fromArgb(0xFF2196F3u);
constexpr Color kGreen = Color::fromArgb(0xFF4CAF50u);

// Seed primaries and tertiaries of the reference schemes.
constexpr Color kBlueSeedLightPrimary = Color::fromArgb(0xFF36618Eu);
constexpr Color kBlueSeedDarkPrimary = Color::fromArgb(0xFFA0CAFDu);
constexpr Color kBlueSeedLightTertiary = Color::fromArgb(0xFF6B5778u);
constexpr Color kRedSeedLightPrimary = Color::fromArgb(0xFF904A42u);
// Surface and on-surface of the light blue-seed scheme, expected as the scaffold background and as
// the colour of the default text styles.
constexpr Color kBlueSeedLightSurface = Color::fromArgb(0xFFF8F9FFu);
constexpr Color kBlueSeedLightOnSurface = Color::fromArgb(0xFF191C20u);

// Parses the text and builds a theme, light and without a parent unless the caller says otherwise.
ThemePtr themeOf(const char* jsonText, Brightness brightness = Brightness::light, const Theme* parent = nullptr)
{
    return themeFromJson(json::parse(jsonText), brightness, parent);
}

TEST(ThemeFromJson, NoThemeIsMaterial3FromTheBlueSeedInTheRequestedBrightness)
{
    const ThemePtr light = themeFromJson(std::nullopt, Brightness::light);
    const ThemePtr dark = themeFromJson(std::nullopt, Brightness::dark);
    EXPECT_TRUE(light->useMaterial3);
    EXPECT_FALSE(light->isDark());
    EXPECT_TRUE(dark->isDark());
    EXPECT_EQ(light->color(ColorRole::primary), kBlueSeedLightPrimary);
    EXPECT_EQ(dark->color(ColorRole::primary), kBlueSeedDarkPrimary);
    EXPECT_EQ(light->colors.scaffoldBackground, kBlueSeedLightSurface);
    EXPECT_FALSE(light->systemOverlayStyle.has_value());
    // JSON null and an empty object must build a theme equal, by operator==, to the one built with
    // no theme at all.
    EXPECT_EQ(*themeOf("null"), *light);
    EXPECT_EQ(*themeOf("{}"), *light);

    // The 15 styles of the Material 3 type scale, in the on-surface colour.
    const TextStyle& body = light->textTheme.get(TextStyleRole::bodyMedium);
    EXPECT_EQ(body.fontSize, 14.0);
    // The height is a multiple of the font size, here 20 / 14 ≈ 1.4286. It is not exact in binary,
    // hence the approximate comparison.
    EXPECT_DOUBLE_EQ(*body.height, 20.0 / 14.0);
    EXPECT_EQ(body.fontWeight, 400);
    EXPECT_EQ(body.color, kBlueSeedLightOnSurface);
    EXPECT_EQ(light->textTheme.get(TextStyleRole::displayLarge).fontSize, 57.0);
    EXPECT_EQ(light->textTheme.get(TextStyleRole::labelSmall).fontWeight, 500);
    EXPECT_EQ(light->textStyle(TextStyleRole::titleLarge)->fontSize, 22.0);
}

TEST(ThemeFromJson, SeedWinsOverSwatchAndSwatchThemesAreMaterial2UnlessAskedOtherwise)
{
    const ThemePtr swatch = themeOf(R"({"primary_swatch": "green"})");
    EXPECT_FALSE(swatch->useMaterial3);
    EXPECT_EQ(swatch->color(ColorRole::primary), kGreen);
    EXPECT_FALSE(swatch->color(ColorRole::tertiary).has_value()); // left to the decoder's fallback
    // "Green" with a capital letter is accepted, and an explicit use_material3 overrides the
    // Material 2 default of swatch themes.
    EXPECT_TRUE(themeOf(R"({"primary_swatch": "Green", "use_material3": true})")->useMaterial3);

    const ThemePtr seeded = themeOf(R"({"color_scheme_seed": "red", "primary_swatch": "green"})");
    EXPECT_TRUE(seeded->useMaterial3);
    EXPECT_EQ(seeded->color(ColorRole::primary), kRedSeedLightPrimary);
    // An explicit false also overrides the Material 3 default that a seed brings.
    EXPECT_EQ(themeOf(R"({"color_scheme_seed": "red", "use_material3": false})")->useMaterial3, false);
    EXPECT_EQ(themeOf(R"({"font_family": "Inter"})")->textTheme.get(TextStyleRole::bodySmall).fontFamily, "Inter");
}

TEST(ThemeFromJson, SwatchSchemesSetTheClassicRolesWithReadableTextOnThem)
{
    // One expected set of classic roles per swatch and brightness, covering light text on a dark
    // primary, dark text on a light primary and a dark scheme.
    struct Case {
        const char* swatch;
        Brightness brightness;
        Color primary, onPrimary, secondary, surface, onSurface, onError;
    };
    constexpr Color white = Color::fromArgb(0xFFFFFFFFu);
    constexpr Color black = Color::fromArgb(0xFF000000u);
    constexpr Color grey800 = Color::fromArgb(0xFF424242u);
    constexpr Color tealAccent200 = Color::fromArgb(0xFF64FFDAu);
    const Case cases[] = {
        {"blue", Brightness::light, kBlue, white, kBlue, white, black, white},
        {"yellow", Brightness::light, Color::fromArgb(0xFFFFEB3Bu), black, Color::fromArgb(0xFFFFEB3Bu), white, black, white},
        {"indigo", Brightness::dark, Color::fromArgb(0xFF3F51B5u), white, tealAccent200, grey800, white, black},
    };
    for (const Case& c : cases) {
        const ThemePtr theme = themeOf((std::string(R"({"primary_swatch": ")") + c.swatch + "\"}").c_str(), c.brightness);
        EXPECT_EQ(theme->color(ColorRole::primary), c.primary) << c.swatch;
        EXPECT_EQ(theme->color(ColorRole::onPrimary), c.onPrimary) << c.swatch;
        EXPECT_EQ(theme->color(ColorRole::secondary), c.secondary) << c.swatch;
        EXPECT_EQ(theme->color(ColorRole::surface), c.surface) << c.swatch;
        EXPECT_EQ(theme->color(ColorRole::onSurface), c.onSurface) << c.swatch;
        // Every case expects this same error colour, whatever the swatch or the brightness.
        EXPECT_EQ(theme->color(ColorRole::error), Color::fromArgb(0xFFD32F2Fu)) << c.swatch;
        EXPECT_EQ(theme->color(ColorRole::onError), c.onError) << c.swatch;
        // Body text takes the onSurface colour of the scheme, so it stays readable on the surface.
        EXPECT_EQ(theme->textTheme.get(TextStyleRole::bodyLarge).color, c.onSurface) << c.swatch;
    }
}

// With a parent, the seed, swatch, Material flag, font family and requested brightness are all
// ignored. An unknown swatch such as "nonsense" therefore raises nothing, because it is never
// read.
TEST(ThemeFromJson, AParentThemeIgnoresSeedSwatchFontMaterialFlagAndBrightness)
{
    const ThemePtr parent = themeFromJson(std::nullopt, Brightness::light);
    const ThemePtr child = themeOf(
        R"({"color_scheme_seed": "red", "primary_swatch": "nonsense", "use_material3": false, "font_family": "Inter",
            "divider_color": "primary"})",
        Brightness::dark, parent.get());
    EXPECT_EQ(child->colorScheme, parent->colorScheme);
    // The child stays light although dark was requested, because the brightness comes from the
    // parent.
    EXPECT_FALSE(child->isDark());
    EXPECT_TRUE(child->useMaterial3);
    EXPECT_EQ(child->textTheme, parent->textTheme);
    EXPECT_EQ(child->colors.divider, kBlueSeedLightPrimary); // the other keys still apply, against the parent
}

// Only the named roles change, and role names used as values resolve against the base scheme.
// "surface_variant" is stored as surfaceContainerHighest.
TEST(ThemeFromJson, ColorSchemeKeysChangeOnlyTheirRolesResolvedAgainstTheBase)
{
    const ThemePtr base = themeFromJson(std::nullopt, Brightness::light);
    const ThemePtr theme = themeOf(R"({"color_scheme": {"primary": "red", "surface_variant": "tertiary"},
                                       "card_color": "primary"})");
    ColorScheme expected = base->colorScheme;
    expected.set(ColorRole::primary, kRed);
    expected.set(ColorRole::surfaceContainerHighest, kBlueSeedLightTertiary);
    EXPECT_EQ(theme->colorScheme, expected);
    EXPECT_EQ(theme->colors.card, kBlueSeedLightPrimary); // the base's primary, not the new one
}

// A text_theme entry replaces the whole style: a style given only a size loses the base's weight,
// height and colour, and the other styles stay as they were.
TEST(ThemeFromJson, TextThemeKeysReplaceWholeStyles)
{
    const ThemePtr base = themeFromJson(std::nullopt, Brightness::light);
    const ThemePtr theme = themeOf(R"({"text_theme": {"body_medium": {"size": 20}}})");
    TextStyle expected;
    expected.fontSize = 20;
    EXPECT_EQ(theme->textTheme.get(TextStyleRole::bodyMedium), expected);
    TextTheme rest = theme->textTheme;
    rest.set(TextStyleRole::bodyMedium, base->textTheme.get(TextStyleRole::bodyMedium));
    EXPECT_EQ(rest, base->textTheme);
    // Only text_theme was given, so the primary text theme stays equal to the base's.
    EXPECT_EQ(theme->primaryTextTheme, base->primaryTextTheme);
}

// Names are matched case-insensitively ("ZOOM"). An unknown name ("bogus") and an unlisted
// platform both take that platform's default.
TEST(ThemeFromJson, PageTransitionsDefaultPerPlatform)
{
    const ThemePtr theme = themeOf(R"({"page_transitions": {"macos": "none", "linux": "bogus", "android": "ZOOM"}})");
    EXPECT_EQ(theme->pageTransitions.macos, PageTransition::none);
    EXPECT_EQ(theme->pageTransitions.linux, PageTransition::zoom);
    EXPECT_EQ(theme->pageTransitions.windows, PageTransition::zoom);
    EXPECT_EQ(theme->pageTransitions.ios, PageTransition::cupertino);
    EXPECT_EQ(theme->pageTransitions.android, PageTransition::zoom);
    // With no platform given, Android falls back to its own default, which differs from the zoom
    // set explicitly above.
    EXPECT_EQ(themeOf(R"({"page_transitions": {}})")->pageTransitions.android, PageTransition::fadeUpwards);
}

// Component themes merge member by member with the parent: colour and margin come from the parent,
// and elevation comes from the child, where the string "4" decodes to 4.0.
TEST(ThemeFromJson, ComponentThemeKeysChangeOnlyTheGivenMembers)
{
    const ThemePtr parent = themeOf(R"({"card_theme": {"color": "red", "elevation": 1, "margin": {"l": 4}}})");
    const ThemePtr child = themeOf(R"({"card_theme": {"elevation": "4"}})", Brightness::light, parent.get());
    const ComponentTheme* card = child->component("card_theme");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(*card->get<Color>("color"), kRed);
    EXPECT_EQ(*card->get<double>("elevation"), 4.0);
    EXPECT_EQ(*card->get<EdgeInsets>("margin"), (EdgeInsets{.left = 4}));
    // A component that neither the parent nor the child gave is absent, not empty.
    EXPECT_EQ(child->component("chip_theme"), nullptr);
}

// Each member decodes by its own kind. In a state map the "" key is the value for the empty state
// set, and a plain value applies to every state.
TEST(ThemeFromJson, ComponentThemeMembersDecodeByKind)
{
    const ThemePtr theme = themeOf(R"({
        "checkbox_theme": {"fill_color": {"selected": "red", "": "blue"}, "mouse_cursor": "click", "visual_density": "compact"},
        "segmented_button_theme": {"selected_icon": "check", "style": {"bgcolor": {"selected": "green"}}},
        "dropdown_menu_theme": {"menu_style": {"elevation": 3}},
        "button_theme": {"color_scheme": {"primary": "green"}},
        "scrollbar_theme": {"thumb_visibility": true, "thickness": {"hovered": 10}},
        "unknown_theme": {"x": 1}, "appbar_theme": {"no_such_key": 1}})");
    const ComponentTheme* checkbox = theme->component("checkbox_theme");
    ASSERT_NE(checkbox, nullptr);
    EXPECT_EQ(checkbox->get<StateColor>("fill_color")->resolve({ControlState::selected}), kRed);
    EXPECT_EQ(checkbox->get<StateColor>("fill_color")->resolve({}), kBlue);
    EXPECT_EQ(checkbox->get<StateCursor>("mouse_cursor")->resolve({}), MouseCursor::click);
    EXPECT_EQ(*checkbox->get<VisualDensity>("visual_density"), VisualDensity::compact());
    const ComponentTheme* segmented = theme->component("segmented_button_theme");
    EXPECT_EQ(segmented->get<IconGlyph>("selected_icon")->ligature, "check");
    EXPECT_EQ(segmented->get<ButtonStyle>("style")->backgroundColor->resolve({ControlState::selected}), kGreen);
    EXPECT_EQ(theme->component("dropdown_menu_theme")->get<MenuStyle>("menu_style")->elevation->resolve({}), 3.0);
    EXPECT_EQ(theme->component("button_theme")->get<ColorScheme>("color_scheme")->get(ColorRole::primary), kGreen);
    EXPECT_EQ(theme->component("scrollbar_theme")->get<StateBool>("thumb_visibility")->resolve({}), true);
    // An unknown component key is ignored without an error. A known component with only unknown
    // members exists but is empty.
    EXPECT_TRUE(theme->component("appbar_theme")->empty());
}

// Button-kind themes replace the parent's style completely, so its background and elevation are
// lost. The overlay colour is derived from the foreground colour.
TEST(ThemeFromJson, ButtonKindThemesAreCompleteStylesNotMergedWithTheBase)
{
    const ThemePtr parent = themeOf(R"({"elevated_button_theme": {"bgcolor": "red", "elevation": 2}})");
    const ThemePtr child = themeOf(R"({"elevated_button_theme": {"foreground_color": "blue",
                                       "disabled_foreground_color": "green", "enabled_mouse_cursor": "click"}})",
                                   Brightness::light, parent.get());
    const ButtonStyle* style = child->buttonTheme("elevated_button_theme");
    ASSERT_NE(style, nullptr);
    EXPECT_FALSE(style->backgroundColor.has_value()); // the kind's default, not the parent's red
    EXPECT_FALSE(style->elevation.has_value());
    EXPECT_EQ(style->foregroundColor->resolve({}), kBlue);
    EXPECT_EQ(style->foregroundColor->resolve({ControlState::disabled}), kGreen);
    // The derived overlay is the foreground with alpha 0x1A when pressed and 0x14 when hovered,
    // and it is unset in the empty state.
    EXPECT_EQ(style->overlayColor->resolve({ControlState::pressed}), kBlue.withAlpha(0x1A));
    EXPECT_EQ(style->overlayColor->resolve({ControlState::hovered}), kBlue.withAlpha(0x14));
    EXPECT_FALSE(style->overlayColor->resolve({}).has_value());
    // enabled_mouse_cursor sets the cursor for non-disabled states only.
    EXPECT_EQ(style->mouseCursor->resolve({ControlState::disabled}), std::nullopt);
    EXPECT_EQ(style->mouseCursor->resolve({}), MouseCursor::click);

    const ThemePtr icon = themeOf(R"({"icon_button_theme": {"hover_color": "red", "overlay_color": "blue"}})");
    // hover_color wins over overlay_color in the hovered state.
    EXPECT_EQ(icon->buttonTheme("icon_button_theme")->overlayColor->resolve({ControlState::hovered}), kRed);
}

// A colour alone builds no indicator, while padding or a border radius does. A missing colour
// falls back to the theme's primary, and the width is 2.
TEST(ThemeFromJson, TabIndicatorBecomesAnUnderlineOnlyWhenOneOfItsPartsIsGiven)
{
    const ThemePtr colourOnly = themeOf(R"({"tabs_theme": {"indicator_color": "red"}})");
    EXPECT_EQ(colourOnly->component("tabs_theme")->get<UnderlineTabIndicator>("indicator"), nullptr);

    const ThemePtr padded = themeOf(R"({"tabs_theme": {"indicator_color": "red", "indicator_padding": 4}})");
    // Expects rounded top corners of radius 2 and square bottom corners, a 2-wide red side and
    // insets of 4 on every side.
    const UnderlineTabIndicator redUnderline{
        .borderRadius = {Radius::circular(2), Radius::circular(2), Radius{}, Radius{}},
        .borderSide = {.color = kRed, .width = 2},
        .insets = EdgeInsets::all(4),
    };
    EXPECT_EQ(*padded->component("tabs_theme")->get<UnderlineTabIndicator>("indicator"), redUnderline);

    const ThemePtr primary = themeOf(R"({"tabs_theme": {"indicator_border_radius": 0}})");
    const UnderlineTabIndicator primaryUnderline{
        .borderRadius = BorderRadius::circular(0),
        .borderSide = {.color = kBlueSeedLightPrimary, .width = 2},
        .insets = {},
    };
    EXPECT_EQ(*primary->component("tabs_theme")->get<UnderlineTabIndicator>("indicator"), primaryUnderline);
}

// In a dark theme the overlay defaults to a dark status bar with light icons, and any given member
// overrides only itself.
TEST(ThemeFromJson, SystemOverlayStyleDefaultsFollowTheBrightness)
{
    const ThemePtr dark = themeOf(R"({"system_overlay_style": {"status_bar_color": "red"}})", Brightness::dark);
    ASSERT_TRUE(dark->systemOverlayStyle);
    EXPECT_EQ(dark->systemOverlayStyle->statusBarColor, kRed);
    EXPECT_EQ(dark->systemOverlayStyle->statusBarBrightness, Brightness::dark);
    EXPECT_EQ(dark->systemOverlayStyle->statusBarIconBrightness, Brightness::light);
    EXPECT_EQ(dark->systemOverlayStyle->systemNavigationBarIconBrightness, Brightness::light);
    // Brightness names match in any case ("Dark").
    const ThemePtr set = themeOf(R"({"system_overlay_style": {"status_bar_icon_brightness": "Dark"}})");
    EXPECT_EQ(set->systemOverlayStyle->statusBarIconBrightness, Brightness::dark);
    // An explicit null leaves the overlay style unset, the same as omitting it.
    EXPECT_FALSE(themeOf(R"({"system_overlay_style": null})")->systemOverlayStyle.has_value());
}

// A non-object theme, a wrongly typed section and an unknown swatch all raise DecodeError.
TEST(ThemeFromJson, WrongKindsAndUnknownSwatchesAreErrors)
{
    for (const char* bad : {R"("dark")", R"({"card_theme": "red"})", R"({"color_scheme": []})",
                            R"({"text_theme": 3})", R"({"page_transitions": "none"})", R"({"primary_swatch": "mauve"})",
                            R"({"elevated_button_theme": true})", R"({"system_overlay_style": 1})"})
        EXPECT_THROW((void)themeOf(bad), DecodeError) << bad;
    // An unknown swatch beside a seed raises nothing, because the seed wins and the swatch is
    // never read.
    EXPECT_NO_THROW((void)themeOf(R"({"primary_swatch": "mauve", "color_scheme_seed": "red"})"));
}

// The iOS-style theme is derived after the overrides, so the bar follows surface and the
// navigation title follows on_surface at size 17.
TEST(ThemeFromJson, TheIosStyleThemeFollowsTheFinalScheme)
{
    const ThemePtr theme = themeOf(R"({"color_scheme": {"surface": "red", "on_surface": "blue"}})");
    EXPECT_EQ(theme->cupertino.barBackgroundColor, kRed);
    EXPECT_EQ(theme->cupertino.navTitleTextStyle.color, kBlue);
    EXPECT_EQ(theme->cupertino.navTitleTextStyle.fontSize, 17.0);
    EXPECT_TRUE(theme->cupertino.applyThemeToAll);
}

// Unknown names yield std::nullopt, or the supplied default where the parser takes one. Matching
// ignores case.
TEST(ThemeNames, ModesDensitiesAndTransitionsMatchInAnyCase)
{
    EXPECT_EQ(parseThemeMode("DARK"), ThemeMode::dark);
    EXPECT_EQ(parseThemeMode("System"), ThemeMode::system);
    EXPECT_EQ(parseThemeMode("dim"), std::nullopt);
    EXPECT_EQ(parseThemeMode(std::nullopt), std::nullopt);
    EXPECT_EQ(parseVisualDensity("Comfortable"), VisualDensity::comfortable());
    // The test expects "adaptivePlatformDensity" to give compact density.
    EXPECT_EQ(parseVisualDensity("adaptivePlatformDensity"), VisualDensity::compact());
    EXPECT_EQ(parseVisualDensity("roomy", VisualDensity::standard()), VisualDensity::standard());
    EXPECT_EQ(parseTransitionsBuilder("FadeForwards", PageTransition::none), PageTransition::fadeForwards);
    EXPECT_EQ(parseTransitionsBuilder("slide", PageTransition::none), PageTransition::none);
}

// The colour decoder resolves role names through the theme. "onBackground" gives onSurface, and
// without a theme it yields std::nullopt.
TEST(ThemeLookupThroughTheColorDecoder, RolesResolveAgainstARealThemeWithFallbacksForUnsetRoles)
{
    const ThemePtr seeded = themeFromJson(std::nullopt, Brightness::light);
    EXPECT_EQ(parseColor(seeded.get(), "primary"), kBlueSeedLightPrimary);
    EXPECT_EQ(parseColor(seeded.get(), "onBackground"), kBlueSeedLightOnSurface);
    EXPECT_EQ(parseColor(nullptr, "primary"), std::nullopt);

    const ThemePtr swatch = themeOf(R"({"primary_swatch": "blue"})");
    // A swatch theme leaves primaryContainer unset, so the decoder falls back to primary and then
    // tertiary to secondary, both blue here.
    EXPECT_EQ(parseColor(swatch.get(), "primarycontainer"), kBlue); // unset: falls back to primary
    EXPECT_EQ(parseColor(swatch.get(), "tertiary"), kBlue);         // unset: falls back to secondary

    const ThemePtr custom = themeOf(R"({"text_theme": {"body_small": {"size": 9, "color": "primary"}}})");
    // Style names match in any case, and a role name used as a style's colour resolves against the
    // theme.
    const auto bodySmall = getTextStyle(custom.get(), "BODYSMALL");
    ASSERT_TRUE(bodySmall);
    EXPECT_EQ(bodySmall->fontSize, 9.0);
    EXPECT_EQ(bodySmall->color, kBlueSeedLightPrimary);
}

// parseTheme reads the control's attribute by name, and an absent name ("darkTheme") yields the
// default theme for the requested brightness.
TEST(ParseTheme, ReadsTheAttributeAndAbsentMeansTheDefaultTheme)
{
    auto control = std::make_shared<Control>();
    control->attrs = AttributeMap(std::vector<AttributeMap::Entry>{{"theme", R"({"color_scheme_seed": "red"})"}});
    EXPECT_EQ(parseTheme(*control, "theme", Brightness::light)->color(ColorRole::primary), kRedSeedLightPrimary);
    EXPECT_EQ(*parseTheme(*control, "darkTheme", Brightness::dark), *themeFromJson(std::nullopt, Brightness::dark));
    // The iOS-style theme parsed from the same attribute takes its bar background from that
    // theme's surface.
    EXPECT_EQ(parseCupertinoTheme(*control, "theme", Brightness::light).barBackgroundColor,
              *parseTheme(*control, "theme", Brightness::light)->color(ColorRole::surface));
}

} // namespace
} // namespace kelvane
