/*
 * Turns JSON attribute values into curves, implicit animations, animation styles and durations.
 * Each public decoder takes one json::Element, and each parse* entry point hands a control's
 * attribute and that decoder to json::fromAttribute. Millisecond numbers all pass through
 * millisecondsOf, which refuses non-finite or oversized values. Object-form durations are summed
 * in microseconds with overflow checks that raise DecodeError.
 */
#include "core/decode/animation.h"

#include "core/control.h"
#include "core/util/text.h"

#include <cmath>
#include <limits>

namespace kelvane {
namespace {

constexpr auto kDefaultAnimation = std::chrono::seconds(1); // the length of "animate: true"
// Curves are found by walking the enum from 0 up to this value, so an enumerator placed after
// slowMiddle is never matched unless this constant changes too.
constexpr int kLastCurve = static_cast<int>(Curve::slowMiddle);

// Milliseconds of a JSON number as a duration; values beyond what a duration holds are refused.
std::optional<Duration> millisecondsOf(double ms)
{
    // The bound is the rep's maximum divided by 1000, so the millisecond count times 1000 still
    // fits the rep; NaN and infinities fail isfinite.
    constexpr double kMaxMilliseconds = double(std::numeric_limits<Duration::rep>::max() / 1000);
    if (!std::isfinite(ms) || std::abs(ms) > kMaxMilliseconds)
        return std::nullopt;
    // The cast truncates toward zero: 1500.7 gives 1500 ms and -2.9 gives -2 ms.
    return std::chrono::duration_cast<Duration>(std::chrono::milliseconds(static_cast<long long>(ms)));
}

std::optional<Curve> curveAt(json::Object o, std::string_view key)
{
    auto name = json::stringAt(o, key);
    return parseCurve(name ? std::optional<std::string_view>(*name) : std::nullopt);
}

} // namespace

std::optional<Curve> parseCurve(std::optional<std::string_view> name)
{
    if (!name)
        return std::nullopt;
    // The first enum value whose name equals `name` ignoring case wins; the scan is linear in the
    // number of curves.
    for (int i = 0; i <= kLastCurve; ++i)
        if (text::equalsIgnoreCase(curveName(static_cast<Curve>(i)), *name))
            return static_cast<Curve>(i);
    return std::nullopt;
}

Curve parseCurve(std::optional<std::string_view> name, Curve defaultCurve) { return parseCurve(name).value_or(defaultCurve); }

std::optional<ImplicitAnimation> animationFromJson(json::Element value)
{
    // The order of tests matters: number, then boolean, then object. For example 250 gives 250 ms
    // linear, true gives one second linear, false gives nullopt, and a string or array fails every
    // test and gives nullopt.
    if (json::isNumber(value)) {
        auto duration = millisecondsOf(json::toDouble(value, 0));
        return duration ? std::optional<ImplicitAnimation>({*duration, Curve::linear}) : std::nullopt;
    }
    bool flag = false;
    if (value.get(flag) == simdjson::SUCCESS)
        return flag ? std::optional<ImplicitAnimation>({kDefaultAnimation, Curve::linear}) : std::nullopt;
    json::Object o;
    if (value.get(o) != simdjson::SUCCESS)
        return std::nullopt;
    ImplicitAnimation animation;
    // An absent or out-of-range "duration" becomes zero rather than failing, and an unknown or
    // missing "curve" becomes linear.
    animation.duration = millisecondsOf(double(json::intAt(o, "duration", 0))).value_or(Duration{});
    animation.curve = curveAt(o, "curve").value_or(Curve::linear);
    return animation;
}

std::optional<ImplicitAnimation> parseAnimation(const Control& control, std::string_view attribute)
{
    return json::fromAttribute(control, attribute, animationFromJson);
}

std::optional<AnimationStyle> animationStyleFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "animation style");
    AnimationStyle style;
    // Each field stays nullopt when its key is missing or, for the curves, when the name matches
    // no curve.
    style.curve = curveAt(o, "curve");
    style.reverseCurve = curveAt(o, "reverse_curve");
    if (auto d = json::member(o, "duration"))
        style.duration = durationFromJson(*d);
    if (auto d = json::member(o, "reverse_duration"))
        style.reverseDuration = durationFromJson(*d);
    return style;
}

std::optional<AnimationStyle> parseAnimationStyle(const Control& control, std::string_view attribute)
{
    return json::fromAttribute(control, attribute, animationStyleFromJson);
}

std::optional<Duration> durationFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    if (json::isNumber(value))
        return millisecondsOf(json::toDouble(value, 0));
    auto o = json::requireObject(value, "duration");
    using namespace std::chrono;
    struct Part {
        std::string_view key;
        long long microsecondsPerUnit;
    };
    constexpr Part kParts[] = {{"days", 86'400'000'000LL}, {"hours", 3'600'000'000LL}, {"minutes", 60'000'000LL},
                               {"seconds", 1'000'000LL},   {"milliseconds", 1'000LL},   {"microseconds", 1LL}};
    // Each unit count is scaled to microseconds and added, and an overflow in either step throws
    // DecodeError; missing keys count as 0. Example: {"minutes": 1, "seconds": 30} gives
    // 60,000,000 + 30,000,000 = 90,000,000 µs.
    long long total = 0;
    for (const Part& part : kParts) {
        long long term = 0;
        if (__builtin_mul_overflow(json::intAt(o, part.key, 0), part.microsecondsPerUnit, &term) ||
            __builtin_add_overflow(total, term, &total))
            throw DecodeError("duration out of range");
    }
    return Duration(total);
}

std::optional<Duration> durationFromString(std::string_view jsonText) { return durationFromJson(json::parse(jsonText)); }

std::optional<Duration> parseDuration(const Control& control, std::string_view attribute)
{
    return json::fromAttribute(control, attribute, durationFromJson);
}

} // namespace kelvane
