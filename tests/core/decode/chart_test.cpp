// Chart values: chart lines, indicator lines and dots with their defaults, the point colour along a
// gradient, the touch records' JSON (keys in order) and the pie chart's names of the touch kinds.
#include "core/decode/chart.h"
#include "core/util/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kelvane {
namespace {

constexpr Color kBlack = Color::fromArgb(0xFF000000u);
constexpr Color kRed = Color::fromArgb(0xFFFF0000u);
// The dot cases below expect kGreen when a fill or stroke colour cannot be read.
constexpr Color kGreen = Color::fromArgb(0xFF4CAF50u);

TEST(ChartValues, ChartLinesTakeTheirDefaultsAndAnObjectWithoutTheirKeysIsNoLine)
{
    struct Case {
        const char* json;
        std::optional<ChartLine> line;
    };
    // A missing color gives black and a missing width gives 2, and an unreadable colour also gives
    // black. An object with none of the line keys, or a value such as true, is no line at all.
    const Case cases[] = {
        {R"({"color":"#FF0000"})", ChartLine{kRed, 2.0, {}}},
        {R"({"width":1,"dash_pattern":[4,2]})", ChartLine{kBlack, 1.0, {4, 2}}},
        {R"({"color":"not a colour"})", ChartLine{kBlack, 2.0, {}}},
        {R"({"interval":5})", std::nullopt},
        {R"(true)", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chartLineFromJson(nullptr, json::parse(c.json)), c.line) << c.json;
}

TEST(ChartValues, SelectedLinesAndDotsFollowTheirJsonKinds)
{
    // false gives black at width 0. true leaves the colour empty, so the point's own colour is
    // used, at width 3.
    EXPECT_EQ(chartSelectedLineFromJson(nullptr, json::parse("false")), (ChartSelectedLine{kBlack, 0, {}}));
    EXPECT_EQ(chartSelectedLineFromJson(nullptr, json::parse("true")), (ChartSelectedLine{std::nullopt, 3, {}}))
        << "the point colour, width 3";
    // An object without a width gets 2, not the 3 that true gives.
    EXPECT_EQ(chartSelectedLineFromJson(nullptr, json::parse(R"({"dash_pattern":[2]})")),
              (ChartSelectedLine{std::nullopt, 2, {2}}));

    struct DotCase {
        const char* json;
        DotDefaults defaults;
        ChartDot dot;
    };
    // The defaults argument picks the numbers used for true: 4 and 1 for points, 8 and 2 for
    // selected dots. cross takes 8 and 2 even under point defaults, and an unknown type such as
    // star gives a default ChartDot, as false does.
    const DotCase cases[] = {
        {"false", DotDefaults::point, ChartDot{}},
        {"true", DotDefaults::point, ChartDot{ChartDot::Kind::circle, std::nullopt, 4, std::nullopt, 1}},
        {"true", DotDefaults::selected, ChartDot{ChartDot::Kind::circle, std::nullopt, 8, std::nullopt, 2}},
        {R"({"type":"square","color":"#FF0000"})", DotDefaults::point,
         ChartDot{ChartDot::Kind::square, kRed, 4, std::nullopt, 1}},
        {R"({"type":"cross"})", DotDefaults::point, ChartDot{ChartDot::Kind::cross, std::nullopt, 8, std::nullopt, 2}},
        {R"({"type":"circle","color":"nonsense","stroke_color":"#zz"})", DotDefaults::point,
         ChartDot{ChartDot::Kind::circle, kGreen, 4, kGreen, 1}},
        {R"({"type":"star"})", DotDefaults::point, ChartDot{}},
    };
    for (const DotCase& c : cases)
        EXPECT_EQ(chartDotFromJson(nullptr, json::parse(c.json), c.defaults), c.dot) << c.json;
}

TEST(ChartValues, APointsColourFollowsTheSeriesGradientAlongX)
{
    LineChartSeries s;
    s.color = kRed;
    for (double x : {0.0, 5.0, 10.0})
        s.points.push_back(LineChartPoint{x, 0});
    // Without a gradient, every point takes the series colour.
    EXPECT_EQ(s.pointColor(1, 0, 10), kRed);
    Gradient g;
    g.colors = {Color::fromArgb(0xFF000000u), Color::fromArgb(0xFFFFFFFFu)};
    s.gradient = g;
    // The gradient is sampled at the point's x between minX 0 and maxX 10. Point 1 sits at x 5,
    // halfway, so each channel comes out at 0x80, between 0x00 and 0xFF.
    EXPECT_EQ(s.pointColor(0, 0, 10), Color::fromArgb(0xFF000000u));
    EXPECT_EQ(s.pointColor(1, 0, 10), Color::fromArgb(0xFF808080u));
    EXPECT_EQ(s.pointColor(2, 0, 10), Color::fromArgb(0xFFFFFFFFu));
    s.gradient->kind = Gradient::Kind::radial;
    EXPECT_EQ(s.pointColor(2, 0, 10), Color::fromArgb(0xFF000000u)) << "other gradients: their first colour";
    // Darkening by 40 takes each channel from 128 to 26, a drop of 102, which is 40 percent of
    // 255.
    EXPECT_EQ(darkenColor(Color::fromArgb(0xFF808080u), 40), Color::fromArgb(0xFF1A1A1Au));
}

TEST(ChartValues, RecordsWriteTheirKeysInOrderWithNullsForNothing)
{
    // toJson writes its keys in a fixed order and writes absent optionals as null, and these
    // expected strings check that byte for byte.
    EXPECT_EQ((LineChartEventData{"TapDownEvent", {{0, 2}, {1, 0}}}.toJson()),
              R"({"type":"TapDownEvent","spots":[{"bar_index":0,"spot_index":2},{"bar_index":1,"spot_index":0}]})");
    EXPECT_EQ((BarChartEventData{"PointerExitEvent", std::nullopt, std::nullopt, std::nullopt}.toJson()),
              R"({"type":"PointerExitEvent","group_index":null,"rod_index":null,"stack_item_index":null})");
    EXPECT_EQ((PieChartEventData{"tapUp", 1, 2.5, 3.0}.toJson()),
              R"({"type":"tapUp","section_index":1,"lx":2.5,"ly":3.0})");
    // The pie chart uses its own lower-camel names for touch kinds, and a kind it does not name,
    // such as ScaleEvent, becomes undefined.
    for (const auto& [kind, pie] : {std::pair{"TapDownEvent", "tapDown"}, std::pair{"LongPressMoveUpdate", "longPressMoveUpdate"},
                                    std::pair{"PointerExitEvent", "pointerExit"}, std::pair{"ScaleEvent", "undefined"}})
        EXPECT_EQ(pieTouchType(kind), pie);
    // Whole numbers keep a trailing .0, and very large values switch to exponent form.
    for (const auto& [value, text] : {std::pair{3.0, "3.0"}, std::pair{2.5, "2.5"}, std::pair{-0.125, "-0.125"},
                                      std::pair{1e21, "1e+21"}})
        EXPECT_EQ(text::formatDouble(value), text); // the tooltips' numbers
}

} // namespace
} // namespace kelvane
