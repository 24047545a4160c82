// The role table of the Material 3 scheme (the 2021 role definitions) and the tone solver.
//
// Every role names its palette and its preferred tone in light and dark. Roles drawn on
// something also name that background and a contrast curve: the ratio they need at each contrast
// level. Accent/container pairs are tied by a tone delta so that they never drift into each other.

#include "core/theme/material/dynamic_color.h"

#include "core/theme/material/contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kelvane::material {
namespace {

using Scheme = DynamicScheme;
using ToneFn = double (*)(const Scheme&);
using RoleFn = ColorRole (*)(const Scheme&);

enum class Palette { primary, secondary, tertiary, neutral, neutralVariant, error };

// A quantity that grows with the contrast level: at -1, 0, 0.5 and 1, linear in between.
struct ContrastCurve {
    double low = 0;
    double normal = 0;
    double medium = 0;
    double high = 0;

    [[nodiscard]] double at(double level) const
    {
        auto lerp = [](double a, double b, double t) { return (1.0 - t) * a + t * b; };
        if (level <= -1.0)
            return low;
        if (level < 0.0)
            return lerp(low, normal, level + 1.0);
        if (level < 0.5)
            return lerp(normal, medium, level / 0.5);
        if (level < 1.0)
            return lerp(medium, high, (level - 0.5) / 0.5);
        return high;
    }
};

// Which of a pair is nearer to the background: "nearer" means role A.
enum class Polarity { nearer, farther, lighter, darker };

struct ToneDeltaPair {
    ColorRole roleA;
    ColorRole roleB;
    double delta = 0;
    Polarity polarity = Polarity::nearer;
    bool stayTogether = false;
};

struct RoleSpec {
    Palette palette = Palette::neutral;
    ToneFn tone = nullptr;
    bool isBackground = false;
    RoleFn background = nullptr;
    RoleFn secondBackground = nullptr;
    std::optional<ContrastCurve> contrastCurve;
    std::optional<ToneDeltaPair> toneDeltaPair;
};

const TonalPalette& paletteOf(Palette palette, const Scheme& s)
{
    switch (palette) {
    case Palette::primary: return s.primary;
    case Palette::secondary: return s.secondary;
    case Palette::tertiary: return s.tertiary;
    case Palette::neutral: return s.neutral;
    case Palette::neutralVariant: return s.neutralVariant;
    case Palette::error: return s.error;
    }
    return s.neutral;
}

// The surface that the accents are checked against: the one with the least contrast.
ColorRole highestSurface(const Scheme& s)
{
    return s.isDark ? ColorRole::surfaceBright : ColorRole::surfaceDim;
}

// Contrast curves shared by several roles.
constexpr ContrastCurve kOnSurfaceCurve{4.5, 7, 11, 21};
constexpr ContrastCurve kAccentCurve{3, 4.5, 7, 7};
constexpr ContrastCurve kContainerCurve{1, 1, 3, 4.5};
constexpr ContrastCurve kOnContainerCurve{3, 4.5, 7, 11};
// A tone distance kept between an accent and its container, and between a fixed role and its dim.
constexpr double kPairDelta = 10.0;

// A tone that depends only on the brightness.
template <int Light, int Dark>
double tone(const Scheme& s)
{
    return s.isDark ? Dark : Light;
}

// A fixed background role.
template <ColorRole Role>
ColorRole on(const Scheme&)
{
    return Role;
}

// Builds the table once: one entry per ColorRole.
std::array<RoleSpec, kColorRoleCount> makeRoleTable()
{
    using R = ColorRole;
    std::array<RoleSpec, kColorRoleCount> t{};
    auto at = [&t](R role) -> RoleSpec& { return t[std::size_t(role)]; };

    // Surfaces. In dark schemes the container ladder moves with the contrast level.
    at(R::surface) = {Palette::neutral, tone<98, 6>, true};
    at(R::surfaceDim) = {Palette::neutral,
                         [](const Scheme& s) { return s.isDark ? 6.0 : ContrastCurve{87, 87, 80, 75}.at(s.contrastLevel); },
                         true};
    at(R::surfaceBright) = {Palette::neutral,
                            [](const Scheme& s) { return s.isDark ? ContrastCurve{24, 24, 29, 34}.at(s.contrastLevel) : 98.0; },
                            true};
    at(R::surfaceContainerLowest) = {
        Palette::neutral, [](const Scheme& s) { return s.isDark ? ContrastCurve{4, 4, 2, 0}.at(s.contrastLevel) : 100.0; },
        true};
    at(R::surfaceContainerLow) = {Palette::neutral,
                                  [](const Scheme& s) {
                                      return s.isDark ? ContrastCurve{10, 10, 11, 12}.at(s.contrastLevel)
                                                      : ContrastCurve{96, 96, 96, 95}.at(s.contrastLevel);
                                  },
                                  true};
    at(R::surfaceContainer) = {Palette::neutral,
                               [](const Scheme& s) {
                                   return s.isDark ? ContrastCurve{12, 12, 16, 20}.at(s.contrastLevel)
                                                   : ContrastCurve{94, 94, 92, 90}.at(s.contrastLevel);
                               },
                               true};
    at(R::surfaceContainerHigh) = {Palette::neutral,
                                   [](const Scheme& s) {
                                       return s.isDark ? ContrastCurve{17, 17, 21, 25}.at(s.contrastLevel)
                                                       : ContrastCurve{92, 92, 88, 85}.at(s.contrastLevel);
                                   },
                                   true};
    at(R::surfaceContainerHighest) = {Palette::neutral,
                                      [](const Scheme& s) {
                                          return s.isDark ? ContrastCurve{22, 22, 26, 30}.at(s.contrastLevel)
                                                          : ContrastCurve{90, 90, 84, 80}.at(s.contrastLevel);
                                      },
                                      true};
    at(R::onSurface) = {Palette::neutral, tone<10, 90>, false, highestSurface, nullptr, kOnSurfaceCurve};
    at(R::onSurfaceVariant) = {Palette::neutralVariant, tone<30, 80>, false, highestSurface, nullptr, kOnContainerCurve};
    at(R::inverseSurface) = {Palette::neutral, tone<20, 90>};
    at(R::onInverseSurface) = {Palette::neutral, tone<95, 20>, false, on<R::inverseSurface>, nullptr, kOnSurfaceCurve};
    at(R::outline) = {Palette::neutralVariant, tone<50, 60>, false, highestSurface, nullptr, ContrastCurve{1.5, 3, 4.5, 7}};
    at(R::outlineVariant) = {Palette::neutralVariant, tone<80, 30>, false, highestSurface, nullptr, ContrastCurve{1, 1, 3, 4.5}};
    at(R::shadow) = {Palette::neutral, tone<0, 0>};
    at(R::scrim) = {Palette::neutral, tone<0, 0>};
    at(R::surfaceTint) = {Palette::primary, tone<40, 80>, true};

    // Accents, their containers and the roles drawn on them; error follows the same shape.
    struct AccentGroup {
        Palette palette;
        R accent, onAccent, container, onContainer;
    };
    for (const AccentGroup& g : {AccentGroup{Palette::primary, R::primary, R::onPrimary, R::primaryContainer, R::onPrimaryContainer},
                                 AccentGroup{Palette::secondary, R::secondary, R::onSecondary, R::secondaryContainer, R::onSecondaryContainer},
                                 AccentGroup{Palette::tertiary, R::tertiary, R::onTertiary, R::tertiaryContainer, R::onTertiaryContainer},
                                 AccentGroup{Palette::error, R::error, R::onError, R::errorContainer, R::onErrorContainer}}) {
        const ToneDeltaPair pair{g.container, g.accent, kPairDelta, Polarity::nearer, false};
        at(g.accent) = {g.palette, tone<40, 80>, true, highestSurface, nullptr, kAccentCurve, pair};
        at(g.container) = {g.palette, tone<90, 30>, true, highestSurface, nullptr, kContainerCurve, pair};
        at(g.onAccent) = {g.palette, tone<100, 20>, false, nullptr, nullptr, kOnSurfaceCurve};
        at(g.onContainer) = {g.palette, tone<30, 90>, false, nullptr, nullptr, kOnContainerCurve};
    }
    at(R::onPrimary).background = on<R::primary>;
    at(R::onPrimaryContainer).background = on<R::primaryContainer>;
    at(R::onSecondary).background = on<R::secondary>;
    at(R::onSecondaryContainer).background = on<R::secondaryContainer>;
    at(R::onTertiary).background = on<R::tertiary>;
    at(R::onTertiaryContainer).background = on<R::tertiaryContainer>;
    at(R::onError).background = on<R::error>;
    at(R::onErrorContainer).background = on<R::errorContainer>;
    at(R::inversePrimary) = {Palette::primary, tone<80, 40>, false, on<R::inverseSurface>, nullptr, kAccentCurve};

    // Fixed roles keep the same tone in light and dark.
    struct FixedGroup {
        Palette palette;
        R fixed, fixedDim, onFixed, onFixedVariant;
    };
    for (const FixedGroup& g : {FixedGroup{Palette::primary, R::primaryFixed, R::primaryFixedDim, R::onPrimaryFixed, R::onPrimaryFixedVariant},
                                FixedGroup{Palette::secondary, R::secondaryFixed, R::secondaryFixedDim, R::onSecondaryFixed, R::onSecondaryFixedVariant},
                                FixedGroup{Palette::tertiary, R::tertiaryFixed, R::tertiaryFixedDim, R::onTertiaryFixed, R::onTertiaryFixedVariant}}) {
        const ToneDeltaPair pair{g.fixed, g.fixedDim, kPairDelta, Polarity::lighter, true};
        at(g.fixed) = {g.palette, tone<90, 90>, true, highestSurface, nullptr, kContainerCurve, pair};
        at(g.fixedDim) = {g.palette, tone<80, 80>, true, highestSurface, nullptr, kContainerCurve, pair};
        at(g.onFixed) = {g.palette, tone<10, 10>, false, nullptr, nullptr, kOnSurfaceCurve};
        at(g.onFixedVariant) = {g.palette, tone<30, 30>, false, nullptr, nullptr, kOnContainerCurve};
    }
    at(R::onPrimaryFixed).background = at(R::onPrimaryFixedVariant).background = on<R::primaryFixedDim>;
    at(R::onPrimaryFixed).secondBackground = at(R::onPrimaryFixedVariant).secondBackground = on<R::primaryFixed>;
    at(R::onSecondaryFixed).background = at(R::onSecondaryFixedVariant).background = on<R::secondaryFixedDim>;
    at(R::onSecondaryFixed).secondBackground = at(R::onSecondaryFixedVariant).secondBackground = on<R::secondaryFixed>;
    at(R::onTertiaryFixed).background = at(R::onTertiaryFixedVariant).background = on<R::tertiaryFixedDim>;
    at(R::onTertiaryFixed).secondBackground = at(R::onTertiaryFixedVariant).secondBackground = on<R::tertiaryFixed>;
    return t;
}

const RoleSpec& specOf(ColorRole role)
{
    static const std::array<RoleSpec, kColorRoleCount> table = makeRoleTable();
    return table[std::size_t(role)];
}

// Tones whose rounded value is below 60 read better with light text on them.
bool tonePrefersLightForeground(double tone)
{
    return std::round(tone) < 60.0;
}

// The tone closest to the background's that reaches `ratio`, on the side the background prefers.
double foregroundTone(double bgTone, double ratio)
{
    const double lighterTone = contrast::lighterUnsafe(bgTone, ratio);
    const double darkerTone = contrast::darkerUnsafe(bgTone, ratio);
    const double lighterRatio = contrast::ratioOfTones(lighterTone, bgTone);
    const double darkerRatio = contrast::ratioOfTones(darkerTone, bgTone);
    if (tonePrefersLightForeground(bgTone)) {
        // When neither side reaches a very high ratio and both miss it by about as much, light wins.
        const bool negligibleDifference =
            std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligibleDifference ? lighterTone : darkerTone;
    }
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}

// Tones 50…59 are avoided for pairs: text on them works neither light nor dark.
constexpr double kAwkwardZoneStart = 50.0;
constexpr double kAwkwardZoneEnd = 60.0;
constexpr double kBelowAwkwardZone = 49.0;

double pairTone(ColorRole self, const RoleSpec& spec, const Scheme& s)
{
    const ToneDeltaPair& pair = *spec.toneDeltaPair;
    const double bgTone = toneOf(spec.background(s), s);
    const bool aIsNearer = pair.polarity == Polarity::nearer || (pair.polarity == Polarity::lighter && !s.isDark) ||
                           (pair.polarity == Polarity::darker && s.isDark);
    const ColorRole nearer = aIsNearer ? pair.roleA : pair.roleB;
    const ColorRole farther = aIsNearer ? pair.roleB : pair.roleA;
    const double expansionDir = s.isDark ? 1.0 : -1.0;
    const double delta = pair.delta;

    // Pass 1: each role at its own tone, unless that misses its contrast.
    const double nContrast = specOf(nearer).contrastCurve->at(s.contrastLevel);
    const double fContrast = specOf(farther).contrastCurve->at(s.contrastLevel);
    const double nInitial = specOf(nearer).tone(s);
    const double fInitial = specOf(farther).tone(s);
    double nTone = contrast::ratioOfTones(bgTone, nInitial) >= nContrast ? nInitial : foregroundTone(bgTone, nContrast);
    double fTone = contrast::ratioOfTones(bgTone, fInitial) >= fContrast ? fInitial : foregroundTone(bgTone, fContrast);
    if (s.contrastLevel < 0) {
        // Reduced contrast: just what the ratio asks for.
        nTone = foregroundTone(bgTone, nContrast);
        fTone = foregroundTone(bgTone, fContrast);
    }

    // Pass 2: keep the delta, first by moving the farther role, then the nearer one.
    if ((fTone - nTone) * expansionDir < delta) {
        fTone = std::clamp(nTone + delta * expansionDir, 0.0, 100.0);
        if ((fTone - nTone) * expansionDir < delta)
            nTone = std::clamp(fTone - delta * expansionDir, 0.0, 100.0);
    }

    // Pass 3: leave the awkward zone, together when the pair must stay on one side of it.
    auto moveBothOut = [&] {
        if (expansionDir > 0) {
            nTone = kAwkwardZoneEnd;
            fTone = std::max(fTone, nTone + delta * expansionDir);
        } else {
            nTone = kBelowAwkwardZone;
            fTone = std::min(fTone, nTone + delta * expansionDir);
        }
    };
    if (kAwkwardZoneStart <= nTone && nTone < kAwkwardZoneEnd) {
        moveBothOut();
    } else if (kAwkwardZoneStart <= fTone && fTone < kAwkwardZoneEnd) {
        if (pair.stayTogether)
            moveBothOut();
        else
            fTone = expansionDir > 0 ? kAwkwardZoneEnd : kBelowAwkwardZone;
    }
    return self == nearer ? nTone : fTone;
}

double singleTone(const RoleSpec& spec, const Scheme& s)
{
    double answer = spec.tone(s);
    if (!spec.background)
        return answer;

    const double bgTone = toneOf(spec.background(s), s);
    const double desiredRatio = spec.contrastCurve->at(s.contrastLevel);
    if (contrast::ratioOfTones(bgTone, answer) < desiredRatio || s.contrastLevel < 0)
        answer = foregroundTone(bgTone, desiredRatio);

    if (spec.isBackground && kAwkwardZoneStart <= answer && answer < kAwkwardZoneEnd)
        answer = contrast::ratioOfTones(kBelowAwkwardZone, bgTone) >= desiredRatio ? kBelowAwkwardZone : kAwkwardZoneEnd;

    if (!spec.secondBackground)
        return answer;

    // Drawn on either of two backgrounds: find a tone that works on both.
    const double bgTone1 = bgTone;
    const double bgTone2 = toneOf(spec.secondBackground(s), s);
    const double upper = std::max(bgTone1, bgTone2);
    const double lower = std::min(bgTone1, bgTone2);
    if (contrast::ratioOfTones(upper, answer) >= desiredRatio && contrast::ratioOfTones(lower, answer) >= desiredRatio)
        return answer;
    const double lightOption = contrast::lighter(upper, desiredRatio);
    const double darkOption = contrast::darker(lower, desiredRatio);
    if (tonePrefersLightForeground(bgTone1) || tonePrefersLightForeground(bgTone2))
        return lightOption < 0 ? 100.0 : lightOption;
    const int available = (lightOption != -1.0 ? 1 : 0) + (darkOption != -1.0 ? 1 : 0);
    if (available == 1)
        return lightOption != -1.0 ? lightOption : darkOption;
    return darkOption < 0 ? 0.0 : darkOption;
}

} // namespace

double toneOf(ColorRole role, const DynamicScheme& scheme)
{
    const RoleSpec& spec = specOf(role);
    return spec.toneDeltaPair ? pairTone(role, spec, scheme) : singleTone(spec, scheme);
}

Color colorOf(ColorRole role, const DynamicScheme& scheme)
{
    return paletteOf(specOf(role).palette, scheme).tone(toneOf(role, scheme));
}

std::array<Color, kColorRoleCount> allColors(const DynamicScheme& scheme)
{
    std::array<Color, kColorRoleCount> out{};
    for (std::size_t i = 0; i < kColorRoleCount; ++i)
        out[i] = colorOf(ColorRole(i), scheme);
    return out;
}

} // namespace kelvane::material
