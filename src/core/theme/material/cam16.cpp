/*
 * Converts an sRGB colour to CAM16 hue, chroma and lightness J under one fixed set of viewing
 * conditions. makeStandardConditions derives those conditions, and standard() caches them in a
 * function-local static. fromColor reads the cached conditions on each conversion. It goes from
 * XYZ to cone responses, applies per-channel discounting and compression, and forms opponent
 * dimensions from which hue, J and chroma follow.
 */
#include "core/theme/material/cam16.h"

#include <cmath>
#include <numbers>

namespace kelvane::material {

namespace {

// XYZ to the cone responses of CAM16.
constexpr Mat3 kXyzToCam16Rgb{{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

constexpr double kPi = std::numbers::pi;

double lerp(double from, double to, double amount)
{
    return (1.0 - amount) * from + amount * to;
}

double signum(double x)
{
    return x < 0 ? -1.0 : (x == 0 ? 0.0 : 1.0);
}

// The inputs are fixed: La = (200/π)·Y(L* 50)/100 ≈ 63.66·18.42/100 ≈ 11.73, a background of L*
// 50, and surround 2. Example: f = 0.8 + 2/10 = 1.0, so c = lerp(0.59, 0.69, 1.0) = 0.69.
ViewingConditions makeStandardConditions()
{
    const Vec3& white = kWhitePointD65;
    const double adaptingLuminance = (200.0 / kPi) * yFromLstar(50.0) / 100.0;
    const double backgroundLstar = 50.0;
    const double surround = 2.0; // average

    const Vec3 whiteRgb = multiply(white, kXyzToCam16Rgb);
    const double f = 0.8 + surround / 10.0;
    const double c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    // The degree of adaptation d is clamped to [0, 1].
    d = d > 1.0 ? 1.0 : (d < 0.0 ? 0.0 : d);
    // Per-channel discounting factors. At d = 1, the white's cone responses scale to exactly 100.
    const Vec3 rgbD{
        d * (100.0 / whiteRgb[0]) + 1.0 - d,
        d * (100.0 / whiteRgb[1]) + 1.0 - d,
        d * (100.0 / whiteRgb[2]) + 1.0 - d,
    };
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    const double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    // n is the background's Y over the white's Y, ≈ 18.42/100 ≈ 0.184, so z ≈ 1.48 + 0.429 ≈ 1.91.
    const double n = yFromLstar(backgroundLstar) / white[1];
    const double z = 1.48 + std::sqrt(n);
    const double nbb = 0.725 / std::pow(n, 0.2);
    Vec3 rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(fl * rgbD[i] * whiteRgb[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * factor / (factor + 27.13);
    }
    const double aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
    // Filled by position in the struct's field order: nbb fills both nbb and ncb, f fills nc, and
    // fl^0.25 fills flRoot.
    return {n, aw, nbb, nbb, c, f, rgbD, fl, std::pow(fl, 0.25), z};
}

} // namespace

const ViewingConditions& ViewingConditions::standard()
{
    // Built on the first call and shared by every later one.
    static const ViewingConditions conditions = makeStandardConditions();
    return conditions;
}

Cam16 Cam16::fromColor(Color color)
{
    const ViewingConditions& vc = ViewingConditions::standard();
    const Vec3 cone = multiply(xyzFromColor(color), kXyzToCam16Rgb);

    Vec3 adapted{};
    for (int i = 0; i < 3; ++i) {
        // The sign is split off before the 0.42 power, because std::pow of a negative base with a
        // fractional exponent gives NaN. signum puts the sign back.
        const double discounted = vc.rgbD[i] * cone[i];
        const double factor = std::pow(vc.fl * std::abs(discounted) / 100.0, 0.42);
        adapted[i] = signum(discounted) * 400.0 * factor / (factor + 27.13);
    }
    const auto [rA, gA, bA] = adapted;

    // Redness-greenness, yellowness-blueness, and the two achromatic sums.
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    const double atanDegrees = std::atan2(b, a) * 180.0 / kPi;
    // atan2 yields (-180, 180] degrees, and adding 360 to negatives maps the hue into [0, 360).
    const double hue = atanDegrees < 0 ? atanDegrees + 360.0 : (atanDegrees >= 360 ? atanDegrees - 360.0 : atanDegrees);

    const double ac = p2 * vc.nbb;
    // J compares this colour's achromatic response with the white's aw, so the white point itself
    // gives J = 100.
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    // Hues below 20.14 are shifted up by 360, so the eccentricity term is evaluated on one
    // continuous range.
    const double huePrime = hue < 20.14 ? hue + 360 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double chroma = alpha * std::sqrt(j / 100.0);
    // The braces follow Cam16's field order: hue, chroma, j.
    return {hue, chroma, j};
}

} // namespace kelvane::material
