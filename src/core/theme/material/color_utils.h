#pragma once
// sRGB, CIE XYZ and L* conversions used by the Material colour science (HCT, contrast, palettes).
// Linear RGB and XYZ components are on a 0…100 scale, L* (tone) on 0…100.

#include "core/value/color.h"

#include <array>

namespace kelvane::material {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

// The D65 white point of sRGB, in XYZ (Y = 100).
inline constexpr Vec3 kWhitePointD65{95.047, 100.0, 108.883};

[[nodiscard]] Vec3 multiply(const Vec3& row, const Mat3& matrix);

// An 8-bit sRGB channel as linear light, 0…100.
[[nodiscard]] double linearized(int channel);
// Linear light (0…100) as an 8-bit sRGB channel, rounded and clamped.
[[nodiscard]] int delinearized(double linear);
// Linear light (0…100) as an sRGB channel on 0…255, neither rounded nor clamped.
[[nodiscard]] double trueDelinearized(double linear);

[[nodiscard]] Color colorFromLinearRgb(const Vec3& linear);
[[nodiscard]] Vec3 xyzFromColor(Color color);
// The grey of that L*.
[[nodiscard]] Color colorFromLstar(double lstar);
[[nodiscard]] double lstarFromColor(Color color);

// Relative luminance Y (0…100) and L* of each other.
[[nodiscard]] double yFromLstar(double lstar);
[[nodiscard]] double lstarFromY(double y);

[[nodiscard]] double sanitizeDegrees(double degrees); // into [0, 360)

} // namespace kelvane::material
