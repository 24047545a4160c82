/*
 * Checks the decoders that turn JSON values and control attributes into animations, durations,
 * easing curves, responsive numbers, locales, enumerations and string lists. Each test passes
 * literal JSON, or a control built by controlWith, to a parse or fromJson function and compares
 * the result with a constructed value. Malformed input mostly yields a default or an empty
 * optional. A few cases, such as an overflowing duration or an unknown breakpoint, throw
 * DecodeError instead.
 */
#include "core/decode/animation.h"
#include "core/decode/enums.h"
#include "core/decode/locale.h"
#include "core/decode/responsive.h"
#include "core/decode/strings.h"
#include "decode_fixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace std::chrono_literals;
using testing::controlWith;

TEST(Animations, IntegerTrueObjectAndFalse)
{
    // A bare integer is read as milliseconds with a linear curve, and true stands for one second.
    EXPECT_EQ(animationFromJson(json::parse("300")), (ImplicitAnimation{300ms, Curve::linear}));
    EXPECT_EQ(animationFromJson(json::parse("true")), (ImplicitAnimation{1s, Curve::linear}));
    // Curve names inside an object match ignoring case, so EaseInOut gives easeInOut.
    EXPECT_EQ(animationFromJson(json::parse(R"({"duration": 500, "curve": "EaseInOut"})")),
              (ImplicitAnimation{500ms, Curve::easeInOut}));
    // An unknown curve falls back to linear and a missing duration to zero, so this object still
    // decodes to an animation, only an instant one.
    EXPECT_EQ(animationFromJson(json::parse(R"({"curve": "nosuch"})")), (ImplicitAnimation{0ms, Curve::linear}));
    // false (and other kinds) mean no animation.
    for (const char* none : {"false", "null", R"("300")", "1e300"})
        EXPECT_FALSE(animationFromJson(json::parse(none))) << none;
    // A control without the attribute gives no animation at all rather than a default one.
    EXPECT_FALSE(parseAnimation(*controlWith({}), "animate"));
}

TEST(Animations, AnimationStyleReadsBothDirections)
{
    // The forward and reverse keys are read independently, and each duration takes either form:
    // 200 is milliseconds and {"seconds": 1} is an object of units.
    auto style = animationStyleFromJson(json::parse(
        R"({"curve": "bounceOut", "reverse_curve": "ease", "duration": 200, "reverse_duration": {"seconds": 1}})"));
    EXPECT_EQ(style, (AnimationStyle{Curve::bounceOut, Curve::ease, 200ms, 1s}));
}

TEST(Durations, NumbersAreMillisecondsAndObjectsAreSums)
{
    // Fractional milliseconds are cut, not rounded, so 250.9 gives 250ms.
    EXPECT_EQ(durationFromJson(json::parse("250.9")), 250ms);
    // An object's units are added together: 1 minute plus 30 seconds is 90,000 ms.
    EXPECT_EQ(durationFromJson(json::parse(R"({"minutes": 1, "seconds": 30})")), 90'000ms);
    EXPECT_EQ(durationFromString(R"({"days": 1, "hours": 1, "milliseconds": 5, "microseconds": 7})"),
              24h + 1h + 5ms + 7us);
    // The largest 64-bit integer, taken as a day count, cannot be scaled to the duration's units
    // without overflow, and the decoder must report that as DecodeError.
    EXPECT_THROW((void)durationFromString(R"({"days": 9223372036854775807})"), DecodeError);
    // The attribute text "40" follows the same rule as a JSON number and gives milliseconds.
    EXPECT_EQ(parseDuration(*controlWith({{"duration", "40"}}), "duration"), 40ms);
}

TEST(Curves, AllFortyOneNamesAndTheirShapes)
{
    const char* names[] = {"bouncein", "bounceinout", "bounceout", "decelerate", "ease", "easein", "easeinback",
                           "easeincirc", "easeincubic", "easeinexpo", "easeinout", "easeinoutback", "easeinoutcirc",
                           "easeinoutcubic", "easeinoutcubicemphasized", "easeinoutexpo", "easeinoutquad",
                           "easeinoutquart", "easeinoutquint", "easeinoutsine", "easeinquad", "easeinquart",
                           "easeinquint", "easeinsine", "easeintolinear", "easeout", "easeoutback", "easeoutcirc",
                           "easeoutcubic", "easeoutexpo", "easeoutquad", "easeoutquart", "easeoutquint", "easeoutsine",
                           "elasticin", "elasticinout", "elasticout", "fastlineartosloweasein", "fastoutslowin",
                           "lineartoeaseout", "slowmiddle"};
    // Pins the array at 41 entries, so a name dropped from the list is caught here.
    ASSERT_EQ(std::size(names), 41u);
    for (const char* name : names) {
        auto curve = parseCurve(name);
        ASSERT_TRUE(curve) << name;
        // curveName must return the same lower-case spelling that parseCurve accepts, so each name
        // round-trips.
        EXPECT_EQ(curveName(*curve), name);
        // Every curve, the overshooting ones included, must start exactly at 0 and end exactly at
        // 1; EXPECT_EQ demands exact endpoints, not near ones.
        EXPECT_EQ(transformCurve(*curve, 0), 0) << name;
        EXPECT_EQ(transformCurve(*curve, 1), 1) << name;
    }
    // Matching ignores case, and the second argument is the fallback returned for an unknown name.
    EXPECT_EQ(parseCurve("EASEIN", Curve::linear), Curve::easeIn);
    EXPECT_EQ(parseCurve("wobble", Curve::ease), Curve::ease);

    // Shapes at mid-time: symmetric curves pass through 0.5, ease-in lags, ease-out leads, back overshoots.
    EXPECT_NEAR(transformCurve(Curve::easeInOut, 0.5), 0.5, 0.01);
    EXPECT_NEAR(transformCurve(Curve::linear, 0.3), 0.3, 1e-12);
    EXPECT_LT(transformCurve(Curve::easeIn, 0.5), 0.4);
    EXPECT_GT(transformCurve(Curve::easeOut, 0.5), 0.6);
    // The exact values and tight tolerances pin the formulas for decelerate and bounceOut, not
    // just their general shape.
    EXPECT_NEAR(transformCurve(Curve::decelerate, 0.5), 0.75, 1e-12);
    EXPECT_NEAR(transformCurve(Curve::bounceOut, 0.5), 0.765625, 1e-9);
    // Back and elastic curves leave the 0 to 1 range between their endpoints: easeInBack dips
    // below 0 at 0.2, and elasticOut rises above 1.
    EXPECT_LT(transformCurve(Curve::easeInBack, 0.2), 0.0);
    EXPECT_GT(transformCurve(Curve::elasticOut, 0.2), 1.0);
    EXPECT_NEAR(transformCurve(Curve::easeInOutCubicEmphasized, 0.166666), 0.4, 0.01);
    // Curves defined by a cubic Bézier expose their four control values; bounce curves have none,
    // so the optional is empty.
    EXPECT_EQ(cubicBezierOf(Curve::fastOutSlowIn), (CubicBezier{0.4, 0.0, 0.2, 1.0}));
    EXPECT_FALSE(cubicBezierOf(Curve::bounceIn));
}

TEST(ResponsiveNumbers, BreakpointExampleAndErrors)
{
    // The "" key is the base value for widths below every named breakpoint. Traced: 500 is below
    // md, giving 12; 800 reaches md, giving 6; 1300 reaches xl, giving 3.
    auto number = parseResponsiveNumber(*controlWith({{"col", R"({"": 12, "md": 6, "xl": 3})"}}), "col", 1);
    EXPECT_EQ(getBreakpointNumber(number, 500), 12);
    EXPECT_EQ(getBreakpointNumber(number, 800), 6);
    EXPECT_EQ(getBreakpointNumber(number, 1300), 3);
    EXPECT_EQ(getBreakpointNumber(number, 768), 6); // a breakpoint includes its own width

    // "xs" (at 0) always overrides ""; a plain value is the "" entry; absence gives the default.
    EXPECT_EQ(getBreakpointNumber(parseResponsiveNumber(*controlWith({{"col", R"({"xs": 4})"}}), "col", 12), 0), 4);
    EXPECT_EQ(getBreakpointNumber(parseResponsiveNumber(*controlWith({{"col", "5"}}), "col", 12), 2000), 5);
    EXPECT_EQ(parseResponsiveNumber(*controlWith({}), "col", 12), (ResponsiveNumber{{"", 12}}));

    // A name that is not a known breakpoint throws a DecodeError that carries the name.
    try {
        (void)getBreakpointNumber({{"", 1}, {"huge", 2}}, 100);
        FAIL() << "no error";
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), "Unknown breakpoint: huge");
    }
    // With no "" entry, a width below md has no value to use. The message prints the width and the
    // map, with numbers written to one decimal place.
    try {
        (void)getBreakpointNumber({{"md", 6}}, 500);
        FAIL() << "no error";
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), "Responsive number not found for width=500.0: {md: 6.0}");
    }
}

TEST(Locales, DefaultsForMissingCodes)
{
    // An empty language code becomes "und", the country code is kept, and the script stays unset.
    EXPECT_EQ(localeFromJson(json::parse(R"({"language_code": "", "country_code": "DE"})")),
              (Locale{"und", "DE", std::nullopt}));
    auto config = parseLocaleConfiguration(*controlWith({{"localeconfiguration",
        R"({"supported_locales": [{"language_code": "de"}, {"language_code": "fr", "script_code": "Latn"}],
            "current_locale": {"language_code": "fr"}})"}}));
    EXPECT_EQ(config.supportedLocales.size(), 2u);
    EXPECT_EQ(config.supportedLocales[1].scriptCode, "Latn");
    EXPECT_EQ(config.currentLocale->languageCode, "fr");
    // An empty supported list is replaced by a single en-US locale, while a missing current_locale
    // stays empty rather than taking a default.
    auto defaults = parseLocaleConfiguration(*controlWith({{"localeconfiguration", R"({"supported_locales": []})"}}));
    EXPECT_EQ(defaults.supportedLocales, (std::vector<Locale>{{"en", "US", std::nullopt}}));
    EXPECT_FALSE(defaults.currentLocale);
}

TEST(Enumerations, NamesMatchIgnoringCaseWithTheirDefaults)
{
    // Enumeration names match ignoring case. Each parser has its own fallback, either built in or
    // given as an optional second argument.
    EXPECT_EQ(parseMainAxisAlignment("SPACEBETWEEN"), MainAxisAlignment::spaceBetween);
    EXPECT_EQ(parseMainAxisAlignment("nope", MainAxisAlignment::end), MainAxisAlignment::end);
    EXPECT_EQ(parseWrapAlignment(std::nullopt), WrapAlignment::start);
    EXPECT_EQ(parseStrokeJoin("Bevel"), StrokeJoin::bevel);
    // Names that are C++ keywords map to enumerators spelled with a trailing underscore.
    EXPECT_EQ(parseScrollMode("AUTO"), ScrollMode::auto_);
    // An unknown scroll mode falls back to none instead of raising an error.
    EXPECT_EQ(parseScrollMode("sometimes"), ScrollMode::none);
    EXPECT_EQ(parseCupertinoDatePickerMode("monthyear"), CupertinoDatePickerMode::monthYear);
    EXPECT_EQ(parseCupertinoTimerPickerMode("x"), CupertinoTimerPickerMode::hms);
    // Orientation has no fallback, so an unknown name gives an empty optional.
    EXPECT_FALSE(parseOrientation("upside"));
    EXPECT_EQ(parseBlendMode("XOR"), BlendMode::xor_);
    EXPECT_EQ(parseFilterQuality("bogus"), FilterQuality::medium);
    EXPECT_EQ(parseNotchedShape("circular"), NotchedShape::circular);
    EXPECT_FALSE(parseNotchedShape("Circular")); // compared exactly
}

TEST(Strings, ExtensionsListAndSlashTrimming)
{
    // The attribute holds a JSON array of strings, which is read in order.
    EXPECT_EQ(parseStringList(*controlWith({{"allowedextensions", R"(["png", "jpg"])"}})),
              (std::vector<std::string>{"png", "jpg"}));
    EXPECT_FALSE(parseStringList(*controlWith({{"allowedextensions", "[1]"}})).has_value()); // malformed: the default
    // Only one slash is removed at each end, so doubled slashes keep one: "//a//" gives "/a/".
    EXPECT_EQ(trimSlashes("/app/"), "app");
    EXPECT_EQ(trimSlashes("//a//"), "/a/");
    EXPECT_EQ(trimSlashes(""), "");
}

} // namespace
} // namespace kelvane
