// The base themes that theme JSON builds upon: generated from a seed colour (Material 3) or from
// a Material 2 colour swatch, with the general colours, text themes and iOS-style theme that
// follow from the colour scheme.

#include "core/decode/colors.h"
#include "core/theme/theme.h"

#include <cmath>

namespace kelvane {
namespace {

constexpr Color kWhite = Color::fromArgb(0xFFFFFFFFu);
constexpr Color kBlack = Color::fromArgb(0xFF000000u);
// The second accent of a dark swatch theme: teal accent 200.
constexpr Color kDarkSwatchSecondary = Color::fromArgb(0xFF64FFDAu);
// Red 700, the error colour of swatch themes.
constexpr Color kSwatchError = Color::fromArgb(0xFFD32F2Fu);

// Ink, state and text-field colours of the Material defaults, light and dark.
constexpr Color kLightSplash = Color::fromArgb(0x66C8C8C8u);
constexpr Color kDarkSplash = Color::fromArgb(0x40CCCCCCu);
constexpr Color kLightHighlight = Color::fromArgb(0x66BCBCBCu);
constexpr Color kDarkHighlight = Color::fromArgb(0x40CCCCCCu);
constexpr Color kBlack04 = Color::fromArgb(0x0A000000u);
constexpr Color kWhite04 = Color::fromArgb(0x0AFFFFFFu);
constexpr Color kBlack12 = Color::fromArgb(0x1F000000u);
constexpr Color kWhite12 = Color::fromArgb(0x1FFFFFFFu);
constexpr Color kBlack38 = Color::fromArgb(0x61000000u);
constexpr Color kWhite38 = Color::fromArgb(0x62FFFFFFu);
constexpr Color kBlack54 = Color::fromArgb(0x8A000000u);
constexpr Color kWhite70 = Color::fromArgb(0xB3FFFFFFu);
constexpr Color kBlack60 = Color::fromArgb(0x99000000u);
constexpr Color kWhite60 = Color::fromArgb(0x99FFFFFFu);

// The iOS navigation title: 17 pt semibold, slightly tightened.
constexpr double kNavTitleSize = 17.0;
constexpr int kNavTitleWeight = 600;
constexpr double kNavTitleLetterSpacing = -0.41;

// Dereferences the swatch lookup and unwraps the shade, so it depends on the grey swatch holding
// each shade passed in here (50 to 900).
Color grey(int shade)
{
    return findMaterialSwatch("grey")->shadeColor(shade).value();
}

// Whether text on `color` should be light: the luminance test of the Material guidelines.
bool isDarkColor(Color color)
{
    // Converts an 8-bit channel to linear light: values up to 0.03928 are scaled linearly, and
    // brighter ones follow the 2.4 power curve.
    auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
    constexpr double kThreshold = 0.15;
    // Squaring (L + 0.05) and comparing it with 0.15 makes a colour dark when L is at most about
    // 0.337. Black gives 0.0025 (dark) and white gives 1.1025 (light).
    return (luminance + 0.05) * (luminance + 0.05) <= kThreshold;
}

// Colours outside the scheme. `swatch` gives the Material 2 shades; seed themes use the blue one.
void applyGeneralColors(Theme& theme, const MaterialSwatch& swatch)
{
    const bool dark = theme.isDark();
    const ColorScheme& s = theme.colorScheme;
    // Surface and primary come from the scheme when it has them; otherwise the grey or swatch
    // colour stands in, so a partly filled scheme still yields every general colour.
    const Color surface = s.getOr(ColorRole::surface, dark ? grey(850) : grey(50));
    const Color primary = s.getOr(ColorRole::primary, swatch.primary());
    GeneralColors& c = theme.colors;
    // Material 3 takes canvas, scaffold and card from the scheme surface. Material 2 uses fixed
    // greys and white for them and ignores the scheme.
    if (theme.useMaterial3) {
        c.primary = dark ? surface : primary;
        c.canvas = surface;
        c.scaffoldBackground = surface;
        c.card = surface;
        c.divider = s.getOr(ColorRole::outlineVariant, dark ? kWhite12 : kBlack12);
        c.dialogBackground = s.getOr(ColorRole::surfaceContainerHigh, surface);
        c.indicator = primary;
    } else {
        c.primary = dark ? grey(900) : primary;
        c.canvas = dark ? grey(850) : grey(50);
        c.scaffoldBackground = c.canvas;
        c.card = dark ? grey(800) : kWhite;
        c.divider = dark ? kWhite12 : kBlack12;
        c.dialogBackground = dark ? grey(800) : kWhite;
        c.indicator = s.getOr(ColorRole::secondary, primary);
    }
    // These three use the swatch's own shades and fall back to primary when the swatch lacks a
    // shade; a seed theme therefore gets blue shades whatever its seed.
    c.primaryLight = dark ? grey(500) : swatch.shadeColor(100).value_or(primary);
    c.primaryDark = dark ? kBlack : swatch.shadeColor(700).value_or(primary);
    c.secondaryHeader = dark ? grey(700) : swatch.shadeColor(50).value_or(primary);
    c.shadow = s.getOr(ColorRole::shadow, kBlack);
    c.hint = dark ? kWhite60 : kBlack60;
    c.splash = dark ? kDarkSplash : kLightSplash;
    c.highlight = dark ? kDarkHighlight : kLightHighlight;
    c.hover = dark ? kWhite04 : kBlack04;
    c.focus = dark ? kWhite12 : kBlack12;
    c.unselectedControl = dark ? kWhite70 : kBlack54;
    c.disabled = dark ? kWhite38 : kBlack38;
}

void applyTextThemes(Theme& theme)
{
    const Color onSurface = theme.colorScheme.getOr(ColorRole::onSurface, theme.isDark() ? kWhite : kBlack);
    theme.textTheme = materialTypeScale(onSurface, theme.fontFamily);
    // For example, a dark Material 3 theme sets colors.primary to the surface, so a dark surface
    // gives a white primary text theme.
    theme.primaryTextTheme = materialTypeScale(isDarkColor(theme.colors.primary) ? kWhite : kBlack, theme.fontFamily);
}

// The order matters: applyTextThemes reads colors.primary and fixCupertinoTheme falls back to it,
// so both must run after applyGeneralColors has set it.
Theme finish(Theme theme, const MaterialSwatch& swatch)
{
    // Every base theme gets the adaptive density, which is compact as defined here, whatever its
    // brightness or Material version.
    theme.visualDensity = VisualDensity::adaptivePlatformDensity();
    applyGeneralColors(theme, swatch);
    applyTextThemes(theme);
    theme.cupertino = fixCupertinoTheme(theme);
    return theme;
}

} // namespace

Theme baseThemeFromSeed(Color seed, Brightness brightness, bool useMaterial3, std::optional<std::string> fontFamily)
{
    Theme theme;
    theme.brightness = brightness;
    theme.useMaterial3 = useMaterial3;
    theme.fontFamily = std::move(fontFamily);
    theme.colorScheme = colorSchemeFromSeed(seed, brightness);
    // The generated scheme supplies the roles. The blue swatch only feeds the general colours that
    // have no scheme role, such as primaryLight, primaryDark and secondaryHeader.
    return finish(std::move(theme), *findMaterialSwatch("blue"));
}

Theme baseThemeFromSwatch(const MaterialSwatch& swatch, Brightness brightness, bool useMaterial3,
                          std::optional<std::string> fontFamily)
{
    Theme theme;
    theme.brightness = brightness;
    theme.useMaterial3 = useMaterial3;
    theme.fontFamily = std::move(fontFamily);
    const bool dark = brightness == Brightness::dark;
    const Color primary = swatch.primary();
    // Light swatch themes reuse primary as secondary; dark ones use the fixed accent.
    const Color secondary = dark ? kDarkSwatchSecondary : primary;
    ColorScheme& s = theme.colorScheme;
    s.brightness = brightness;
    s.set(ColorRole::primary, primary);
    // The on-colours follow the luminance test, so a dark primary gets white text and a light one
    // black.
    s.set(ColorRole::onPrimary, isDarkColor(primary) ? kWhite : kBlack);
    s.set(ColorRole::secondary, secondary);
    s.set(ColorRole::onSecondary, isDarkColor(secondary) ? kWhite : kBlack);
    s.set(ColorRole::surface, dark ? grey(800) : kWhite);
    s.set(ColorRole::onSurface, dark ? kWhite : kBlack);
    s.set(ColorRole::error, kSwatchError);
    s.set(ColorRole::onError, dark ? kBlack : kWhite);
    // Only nine roles are set here; the downstream getOr calls supply colours for the rest. For
    // example, the Material 3 divider falls back to kBlack12 or kWhite12 because outlineVariant is
    // not set.
    return finish(std::move(theme), swatch);
}

// Reads colors.primary only when the scheme has no primary. For both base themes built here the
// scheme value wins. applyThemeToAll is always set.
CupertinoTheme fixCupertinoTheme(const Theme& theme)
{
    const ColorScheme& s = theme.colorScheme;
    const bool dark = theme.isDark();
    CupertinoTheme c;
    c.brightness = theme.brightness;
    c.primaryColor = s.getOr(ColorRole::primary, theme.colors.primary);
    c.barBackgroundColor = s.getOr(ColorRole::surface, dark ? kBlack : kWhite);
    c.navTitleTextStyle.fontSize = kNavTitleSize;
    c.navTitleTextStyle.fontWeight = kNavTitleWeight;
    c.navTitleTextStyle.letterSpacing = kNavTitleLetterSpacing;
    c.navTitleTextStyle.color = s.getOr(ColorRole::onSurface, dark ? kWhite : kBlack);
    c.applyThemeToAll = true;
    return c;
}

} // namespace kelvane
