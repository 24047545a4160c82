#include "core/theme/material/contrast.h"

#include "core/theme/material/color_utils.h"

#include <algorithm>
#include <cmath>

namespace kelvane::material::contrast {
namespace {

// A result that misses the requested ratio by less than this still counts; the L*/Y round trip
// loses a little precision.
constexpr double kRatioTolerance = 0.04;
// Moved a little further from the background so that rounding to 8-bit sRGB keeps the ratio.
constexpr double kToneMargin = 0.4;

double ratioOfYs(double y1, double y2)
{
    const double lighterY = std::max(y1, y2);
    const double darkerY = lighterY == y2 ? y1 : y2;
    return (lighterY + 5.0) / (darkerY + 5.0);
}

} // namespace

double ratioOfTones(double toneA, double toneB)
{
    return ratioOfYs(yFromLstar(std::clamp(toneA, 0.0, 100.0)), yFromLstar(std::clamp(toneB, 0.0, 100.0)));
}

double lighter(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double darkY = yFromLstar(tone);
    const double lightY = ratio * (darkY + 5.0) - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    if (realContrast < ratio && std::abs(realContrast - ratio) > kRatioTolerance)
        return -1.0;
    const double result = lstarFromY(lightY) + kToneMargin;
    return (result < 0.0 || result > 100.0) ? -1.0 : result;
}

double darker(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double lightY = yFromLstar(tone);
    const double darkY = ((lightY + 5.0) / ratio) - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    if (realContrast < ratio && std::abs(realContrast - ratio) > kRatioTolerance)
        return -1.0;
    const double result = lstarFromY(darkY) - kToneMargin;
    return (result < 0.0 || result > 100.0) ? -1.0 : result;
}

double lighterUnsafe(double tone, double ratio)
{
    const double safe = lighter(tone, ratio);
    return safe < 0.0 ? 100.0 : safe;
}

double darkerUnsafe(double tone, double ratio)
{
    const double safe = darker(tone, ratio);
    return safe < 0.0 ? 0.0 : safe;
}

} // namespace kelvane::material::contrast
