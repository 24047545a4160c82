#pragma once
// Curves, implicit animations, animation styles and durations.

#include "core/decode/json.h"
#include "core/value/animation.h"

#include <optional>
#include <string_view>

namespace kelvane {

class Control;

// One of the 41 curve names (any case), or "linear"; anything else gives `defaultCurve`. O(1)-ish.
[[nodiscard]] std::optional<Curve> parseCurve(std::optional<std::string_view> name);
[[nodiscard]] Curve parseCurve(std::optional<std::string_view> name, Curve defaultCurve);

// An integer n: n ms, linear; true: one second, linear; an object: "duration" (ms) and "curve".
// false, null and other kinds give nullopt (no animation).
[[nodiscard]] std::optional<ImplicitAnimation> animationFromJson(json::Element value);
[[nodiscard]] std::optional<ImplicitAnimation> parseAnimation(const Control& control, std::string_view attribute);

// "curve", "reverse_curve", "duration", "reverse_duration".
[[nodiscard]] std::optional<AnimationStyle> animationStyleFromJson(json::Element value);
[[nodiscard]] std::optional<AnimationStyle> parseAnimationStyle(const Control& control, std::string_view attribute);

// A number: that many milliseconds (integer part); an object: the sum of "days", "hours", "minutes",
// "seconds", "milliseconds" and "microseconds".
[[nodiscard]] std::optional<Duration> durationFromJson(json::Element value);
[[nodiscard]] std::optional<Duration> durationFromString(std::string_view jsonText);
[[nodiscard]] std::optional<Duration> parseDuration(const Control& control, std::string_view attribute);

} // namespace kelvane
