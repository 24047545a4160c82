#include "core/decode/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvane {
namespace {

TEST(LenientNumbers, DoublesAcceptNumbersNumericTextAndInfinity)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* json;
        double expected;
    };
    // Text is trimmed and "INF" matches in any case. -1.0 is the fallback here, so non-numeric
    // text, null, a boolean and an array all return it.
    for (auto [text, expected] : {Case{"3", 3.0}, Case{"2.5", 2.5}, Case{R"("INF")", kInf}, Case{R"("inf")", kInf},
                                  Case{R"("12.5")", 12.5}, Case{R"(" 7 ")", 7.0}, Case{R"("abc")", -1.0},
                                  Case{"null", -1.0}, Case{"true", -1.0}, Case{"[1]", -1.0}}) {
        EXPECT_EQ(json::toDouble(json::parse(text), -1.0), expected) << text;
    }
}

TEST(LenientNumbers, IntsAndBoolsFollowTheirTextForms)
{
    EXPECT_EQ(json::toInt(json::parse("42"), 0), 42);
    EXPECT_EQ(json::toInt(json::parse(R"("42")"), 0), 42);
    EXPECT_EQ(json::toInt(json::parse("4.5"), -1), -1); // not an integer
    EXPECT_EQ(json::toInt(json::parse("null"), 9), 9);
    EXPECT_TRUE(json::toBool(json::parse(R"("TRUE")"), false));
    EXPECT_FALSE(json::toBool(json::parse(R"("yes")"), true));
    // null is not a boolean, so the fallback true comes back unchanged.
    EXPECT_TRUE(json::toBool(json::parse("null"), true));
}

TEST(LenientNumbers, MalformedJsonIsAnError)
{
    // Covers empty input, an unclosed object, a key without a value, an unclosed array, a
    // misspelled literal and an unterminated string.
    for (const char* text : {"", "{", "{\"l\":}", "[1,", "nul", "\"unterminated"})
        EXPECT_THROW((void)json::parse(text), DecodeError) << text;
}

} // namespace
} // namespace kelvane
