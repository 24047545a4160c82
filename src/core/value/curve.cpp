/*
 * Evaluates the named easing curves. A table indexed by the Curve value gives each curve's
 * lower-case name and, for most, cubic Bézier control points. transformCurve clamps t, then either
 * evaluates a Bézier by bisecting on x and reading y, or dispatches to the bounce, elastic,
 * decelerate and two-segment emphasized formulas. cubicBezierOf and curveName are plain table
 * lookups.
 */
#include "core/value/curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kelvane {
namespace {

// cubic is nullopt for the curves computed by formula in transformCurve's switch.
struct CurveInfo {
    Curve curve;
    std::string_view name;
    std::optional<CubicBezier> cubic;
};

// The standard easing definitions (Penner's equations as CSS cubic-bezier control points).
constexpr CurveInfo kCurves[] = {
    {Curve::linear, "linear", CubicBezier{0, 0, 1, 1}},
    {Curve::bounceIn, "bouncein", std::nullopt},
    {Curve::bounceInOut, "bounceinout", std::nullopt},
    {Curve::bounceOut, "bounceout", std::nullopt},
    {Curve::decelerate, "decelerate", std::nullopt},
    {Curve::ease, "ease", CubicBezier{0.25, 0.1, 0.25, 1.0}},
    {Curve::easeIn, "easein", CubicBezier{0.42, 0.0, 1.0, 1.0}},
    {Curve::easeInBack, "easeinback", CubicBezier{0.6, -0.28, 0.735, 0.045}},
    {Curve::easeInCirc, "easeincirc", CubicBezier{0.6, 0.04, 0.98, 0.335}},
    {Curve::easeInCubic, "easeincubic", CubicBezier{0.55, 0.055, 0.675, 0.19}},
    {Curve::easeInExpo, "easeinexpo", CubicBezier{0.95, 0.05, 0.795, 0.035}},
    {Curve::easeInOut, "easeinout", CubicBezier{0.42, 0.0, 0.58, 1.0}},
    {Curve::easeInOutBack, "easeinoutback", CubicBezier{0.68, -0.55, 0.265, 1.55}},
    {Curve::easeInOutCirc, "easeinoutcirc", CubicBezier{0.785, 0.135, 0.15, 0.86}},
    {Curve::easeInOutCubic, "easeinoutcubic", CubicBezier{0.645, 0.045, 0.355, 1.0}},
    {Curve::easeInOutCubicEmphasized, "easeinoutcubicemphasized", std::nullopt},
    {Curve::easeInOutExpo, "easeinoutexpo", CubicBezier{1.0, 0.0, 0.0, 1.0}},
    {Curve::easeInOutQuad, "easeinoutquad", CubicBezier{0.455, 0.03, 0.515, 0.955}},
    {Curve::easeInOutQuart, "easeinoutquart", CubicBezier{0.77, 0.0, 0.175, 1.0}},
    {Curve::easeInOutQuint, "easeinoutquint", CubicBezier{0.86, 0.0, 0.07, 1.0}},
    {Curve::easeInOutSine, "easeinoutsine", CubicBezier{0.445, 0.05, 0.55, 0.95}},
    {Curve::easeInQuad, "easeinquad", CubicBezier{0.55, 0.085, 0.68, 0.53}},
    {Curve::easeInQuart, "easeinquart", CubicBezier{0.895, 0.03, 0.685, 0.22}},
    {Curve::easeInQuint, "easeinquint", CubicBezier{0.755, 0.05, 0.855, 0.06}},
    {Curve::easeInSine, "easeinsine", CubicBezier{0.47, 0.0, 0.745, 0.715}},
    {Curve::easeInToLinear, "easeintolinear", CubicBezier{0.67, 0.03, 0.65, 0.09}},
    {Curve::easeOut, "easeout", CubicBezier{0.0, 0.0, 0.58, 1.0}},
    {Curve::easeOutBack, "easeoutback", CubicBezier{0.175, 0.885, 0.32, 1.275}},
    {Curve::easeOutCirc, "easeoutcirc", CubicBezier{0.075, 0.82, 0.165, 1.0}},
    {Curve::easeOutCubic, "easeoutcubic", CubicBezier{0.215, 0.61, 0.355, 1.0}},
    {Curve::easeOutExpo, "easeoutexpo", CubicBezier{0.19, 1.0, 0.22, 1.0}},
    {Curve::easeOutQuad, "easeoutquad", CubicBezier{0.25, 0.46, 0.45, 0.94}},
    {Curve::easeOutQuart, "easeoutquart", CubicBezier{0.165, 0.84, 0.44, 1.0}},
    {Curve::easeOutQuint, "easeoutquint", CubicBezier{0.23, 1.0, 0.32, 1.0}},
    {Curve::easeOutSine, "easeoutsine", CubicBezier{0.39, 0.575, 0.565, 1.0}},
    {Curve::elasticIn, "elasticin", std::nullopt},
    {Curve::elasticInOut, "elasticinout", std::nullopt},
    {Curve::elasticOut, "elasticout", std::nullopt},
    {Curve::fastLinearToSlowEaseIn, "fastlineartosloweasein", CubicBezier{0.18, 1.0, 0.04, 1.0}},
    {Curve::fastOutSlowIn, "fastoutslowin", CubicBezier{0.4, 0.0, 0.2, 1.0}},
    {Curve::linearToEaseOut, "lineartoeaseout", CubicBezier{0.35, 0.91, 0.33, 0.97}},
    {Curve::slowMiddle, "slowmiddle", CubicBezier{0.15, 0.85, 0.85, 0.15}},
};

// Indexes by the enumerator's integer value, so kCurves must list exactly one entry per Curve in
// declaration order. Adding or reordering an enumerator without the matching row returns another
// curve's data.
const CurveInfo& info(Curve curve) { return kCurves[static_cast<int>(curve)]; }

// One coordinate of a cubic Bézier whose end points are 0 and 1, at parameter m: 3a(1-m)²m +
// 3b(1-m)m² + m³. For example, a=0.42, b=1.0 and m=0.5 give 0.1575 + 0.375 + 0.125 = 0.6575.
double bezierAt(double a, double b, double m) { return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m; }

// Solves x(m) = t by bisection (x is monotonic for control x in 0…1), then returns y(m).
double cubicAt(const CubicBezier& c, double t)
{
    // Stops once x is within 0.001 of t, so results near the ends are approximate. transformCurve
    // returns 0 and 1 itself.
    constexpr double kErrorBound = 0.001;
    double lo = 0, hi = 1;
    while (true) {
        const double mid = (lo + hi) / 2;
        const double x = bezierAt(c.x1, c.x2, mid);
        if (std::abs(t - x) < kErrorBound)
            return bezierAt(c.y1, c.y2, mid);
        (x < t ? lo : hi) = mid;
    }
}

double bounce(double t)
{
    // Equal to 2.75², so the first parabola reaches exactly 1 at t = 1/2.75.
    constexpr double kScale = 7.5625;
    if (t < 1 / 2.75)
        return kScale * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return kScale * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return kScale * t * t + 0.9375;
    }
    // Last bounce: at t = 1 the shift leaves 0.125/2.75, and 7.5625 × (0.125/2.75)² = 0.015625,
    // plus 0.984375 gives exactly 1.
    t -= 2.625 / 2.75;
    return kScale * t * t + 0.984375;
}

// The period of the elastic curves, as a fraction of the animation.
constexpr double kElasticPeriod = 0.4;

double elasticIn(double t)
{
    const double s = kElasticPeriod / 4;
    // Shifts t to -1…0, so pow(2, 10t) grows from about 0.001 to 1. At t = 0, sin(-0.1 × 2π / 0.4)
    // = sin(-π/2), giving 1.
    t -= 1;
    return -std::pow(2, 10 * t) * std::sin((t - s) * 2 * std::numbers::pi / kElasticPeriod);
}

double elasticOut(double t)
{
    const double s = kElasticPeriod / 4;
    // At t = 0 the sine is sin(-π/2) = -1, so the result starts at 0; pow(2, -10t) then damps the
    // oscillation toward 1.
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / kElasticPeriod) + 1;
}

double elasticInOut(double t)
{
    const double s = kElasticPeriod / 4;
    // Maps 0…1 onto -1…1. The negative half is the halved elastic-in, and the positive half is the
    // halved elastic-out lifted by 0.5.
    t = 2 * t - 1;
    if (t < 0)
        return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * std::numbers::pi / kElasticPeriod);
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / kElasticPeriod) * 0.5 + 1;
}

// Material 3's emphasized easing: two cubic segments joined at (0.166666, 0.4).
double emphasized(double t)
{
    constexpr double kMidX = 0.166666, kMidY = 0.4;
    // Control points are rescaled so each segment is a unit-square Bézier that cubicAt can solve.
    // The first covers x 0…kMidX and y 0…kMidY.
    constexpr CubicBezier kFirst{0.05 / kMidX, 0 / kMidY, 0.133333 / kMidX, 0.06 / kMidY};
    constexpr double kSpanX = 1 - kMidX, kSpanY = 1 - kMidY;
    constexpr CubicBezier kSecond{(0.208333 - kMidX) / kSpanX, (0.82 - kMidY) / kSpanY, (0.25 - kMidX) / kSpanX,
                                  (1 - kMidY) / kSpanY};
    if (t < kMidX)
        return kMidY * cubicAt(kFirst, t / kMidX);
    // For example, t = 0.5 maps to (0.5 − 0.166666) / 0.833334 ≈ 0.4 in the second segment, and
    // the result is 0.4 + 0.6 × cubicAt(kSecond, 0.4).
    return kMidY + kSpanY * cubicAt(kSecond, (t - kMidX) / kSpanX);
}

} // namespace

std::optional<CubicBezier> cubicBezierOf(Curve curve) { return info(curve).cubic; }
std::string_view curveName(Curve curve) { return info(curve).name; }

double transformCurve(Curve curve, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Returns the end points exactly rather than the bisection's approximation within 0.001.
    if (t == 0 || t == 1)
        return t;
    // linear keeps control points for cubicBezierOf but is evaluated as the identity.
    if (auto cubic = info(curve).cubic)
        return curve == Curve::linear ? t : cubicAt(*cubic, t);
    switch (curve) {
    case Curve::bounceIn: return 1 - bounce(1 - t);
    case Curve::bounceOut: return bounce(t);
    case Curve::bounceInOut: return t < 0.5 ? (1 - bounce(1 - 2 * t)) * 0.5 : bounce(2 * t - 1) * 0.5 + 0.5;
    // For example, t = 0.5 gives 1 − 0.25 = 0.75.
    case Curve::decelerate: return 1 - (1 - t) * (1 - t);
    case Curve::elasticIn: return elasticIn(t);
    case Curve::elasticOut: return elasticOut(t);
    case Curve::elasticInOut: return elasticInOut(t);
    case Curve::easeInOutCubicEmphasized: return emphasized(t);
    // Every table entry without control points has a case above, so this branch is reached only by
    // a value outside the listed enumerators.
    default: return t;
    }
}

} // namespace kelvane
