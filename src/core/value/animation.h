/*
 * Value types for per-attribute implicit animations and for animation styles with separate forward
 * and reverse curves and durations.
 */
#pragma once
// Implicit animations ("animate_opacity": 300) and animation styles (forward/reverse curves and durations).

#include "core/value/curve.h"

#include <chrono>
#include <optional>

namespace kelvane {

using Duration = std::chrono::microseconds;

struct ImplicitAnimation {
    Duration duration{};
    Curve curve = Curve::linear;
    friend bool operator==(const ImplicitAnimation&, const ImplicitAnimation&) = default;
};

// Each field is an optional, so an absent value stays distinguishable from any default.
struct AnimationStyle {
    std::optional<Curve> curve;
    std::optional<Curve> reverseCurve;
    std::optional<Duration> duration;
    std::optional<Duration> reverseDuration;
    friend bool operator==(const AnimationStyle&, const AnimationStyle&) = default;
};

} // namespace kelvane
