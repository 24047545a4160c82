#pragma once
// The named easing curves, each with its standard definition: a cubic Bézier through (0,0)
// and (1,1) for most, and the bounce, elastic, decelerate and emphasized curves by formula.

#include <optional>
#include <string_view>

namespace kelvane {

enum class Curve {
    linear,
    bounceIn, bounceInOut, bounceOut, decelerate, ease, easeIn, easeInBack, easeInCirc, easeInCubic, easeInExpo,
    easeInOut, easeInOutBack, easeInOutCirc, easeInOutCubic, easeInOutCubicEmphasized, easeInOutExpo,
    easeInOutQuad, easeInOutQuart, easeInOutQuint, easeInOutSine, easeInQuad, easeInQuart, easeInQuint,
    easeInSine, easeInToLinear, easeOut, easeOutBack, easeOutCirc, easeOutCubic, easeOutExpo, easeOutQuad,
    easeOutQuart, easeOutQuint, easeOutSine, elasticIn, elasticInOut, elasticOut, fastLinearToSlowEaseIn,
    fastOutSlowIn, linearToEaseOut, slowMiddle,
};

// Control points of a cubic Bézier easing (CSS cubic-bezier(x1, y1, x2, y2)).
struct CubicBezier {
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    friend bool operator==(const CubicBezier&, const CubicBezier&) = default;
};

// The curve's control points when it is a single cubic Bézier; nullopt for formula curves.
[[nodiscard]] std::optional<CubicBezier> cubicBezierOf(Curve curve);
// Progress (0…1, may overshoot for back and elastic curves) at time t in 0…1. O(1).
[[nodiscard]] double transformCurve(Curve curve, double t);
// The curve's name as the Python side writes it, lower case ("easeinout").
[[nodiscard]] std::string_view curveName(Curve curve);

} // namespace kelvane
