/*
 * Converts between 8-bit sRGB, linear RGB and XYZ on a 0…100 scale, and between relative luminance
 * Y and L*. The sRGB transfer curve and its inverse, the CIE Lab f function and its inverse, and a
 * row-wise matrix product are composed into the public conversions.
 */
#include "core/theme/material/color_utils.h"

#include <algorithm>
#include <cmath>

namespace kelvane::material {
namespace {

// Linear sRGB (0…100) to CIE XYZ, D65 white.
constexpr Mat3 kSrgbToXyz{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

// CIE L*a*b* constants: ε = 216/24389 and κ = 24389/27.
constexpr double kLabEpsilon = 216.0 / 24389.0;
constexpr double kLabKappa = 24389.0 / 27.0;

// The piecewise Lab f: the cube root above ε, and the linear segment at or below it near black.
double labF(double t)
{
    return t > kLabEpsilon ? std::cbrt(t) : (kLabKappa * t + 16.0) / 116.0;
}

double labInvF(double ft)
{
    const double ft3 = ft * ft * ft;
    return ft3 > kLabEpsilon ? ft3 : (116.0 * ft - 16.0) / kLabKappa;
}

// Channels are narrowed to uint8. Callers here pass values from delinearized, which are already
// clamped to 0…255.
Color colorFromChannels(int r, int g, int b)
{
    return Color::fromRgba(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
}

} // namespace

// Each output component is the dot product of `row` with one matrix row, which is the matrix
// applied to a column vector.
Vec3 multiply(const Vec3& row, const Mat3& m)
{
    return {
        row[0] * m[0][0] + row[1] * m[0][1] + row[2] * m[0][2],
        row[0] * m[1][0] + row[1] * m[1][1] + row[2] * m[1][2],
        row[0] * m[2][0] + row[1] * m[2][1] + row[2] * m[2][2],
    };
}

double linearized(int channel)
{
    // Example: channel 255 gives 1.0, then (1.055/1.055)^2.4·100 = 100. Channel 0 gives 0.
    const double normalized = channel / 255.0;
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double trueDelinearized(double linear)
{
    const double normalized = linear / 100.0;
    // Not clamped: linear values above 100 give more than 255, and negative ones give less than 0.
    const double encoded = normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return encoded * 255.0;
}

int delinearized(double linear)
{
    // Rounded to the nearest integer, then clamped, so out-of-range linear values saturate at 0 or
    // 255.
    return std::clamp(int(std::round(trueDelinearized(linear))), 0, 255);
}

Color colorFromLinearRgb(const Vec3& linear)
{
    return colorFromChannels(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

Vec3 xyzFromColor(Color color)
{
    return multiply({linearized(color.red()), linearized(color.green()), linearized(color.blue())}, kSrgbToXyz);
}

double yFromLstar(double lstar)
{
    return 100.0 * labInvF((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

Color colorFromLstar(double lstar)
{
    // Example: L* 50 gives Y ≈ 18.42, encoded ≈ 0.466, ≈ 118.9, which rounds to grey 119.
    const int channel = delinearized(yFromLstar(lstar));
    return colorFromChannels(channel, channel, channel);
}

double lstarFromColor(Color color)
{
    // Only the Y component of the XYZ result is used.
    return 116.0 * labF(xyzFromColor(color)[1] / 100.0) - 16.0;
}

double sanitizeDegrees(double degrees)
{
    // std::fmod keeps the dividend's sign, so negatives need the extra 360. Example: -30 stays -30
    // and becomes 330, while 725 becomes 5.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

} // namespace kelvane::material
