// The charts: what they draw at known places for known data, the "chart_event" records that real mouse and
// key input sends (and that an equal record is not sent twice), tooltips of touched and selected items,
// axis labels and titles, the animation of a change to its exact end, the height they take when nothing
// bounds them, and bad input.
#include "charts_fixture.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

#include <QQuickItem>
#include <QAccessible>

#include <cmath>

namespace kelvane::ui {
namespace {

using testing::json;

// Pure primaries are used so that the probes' tolerance of 40 cannot mistake one chart colour for
// another or for the background.
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// t, x and y are written last, so they override any keys of the same name in `attrs`.
json point(double x, double y, json attrs = json::object())
{
    attrs["t"] = "p";
    attrs["x"] = x;
    attrs["y"] = y;
    return attrs;
}

json series(std::vector<json> points, json attrs = json::object())
{
    attrs["t"] = "data";
    attrs["c"] = points;
    return attrs;
}

// A 400 × 300 line chart over x 0…10 and y 0…10 without axes: x = 40 px per unit, y = 300 − 30 px per unit.
json lineChart(std::vector<json> children, json attrs = json::object())
{
    json chart = {{"t", "linechart"}, {"width", 400}, {"height", 300}, {"minx", 0},
                  {"maxx", 10},       {"miny", 0},    {"maxy", 10},    {"c", children}};
    // A non-object `attrs` is ignored. Otherwise its keys replace the defaults. For example,
    // {"maxx": 20} turns the x scale into 20 px per unit.
    if (attrs.is_object())
        chart.update(attrs);
    return chart;
}

class Charts : public testing::ChartsFixture {
protected:
    // The probes treat the view theme's surface colour as the empty background.
    [[nodiscard]] QColor background() const { return toQColor(*find("v")->theme().color(ColorRole::surface)); }
    // An invalid colour in a probe means "the background".
    struct Probe {
        QPointF at;
        QColor color;
    };
    // Each probe compares one pixel within a tolerance of 40. A failure names the case, the point,
    // and the colour that was found instead of the one wanted.
    void expectProbes(const std::vector<Probe>& probes, const char* name)
    {
        for (const Probe& p : probes) {
            const QColor want = p.color.isValid() ? p.color : background();
            const QColor got = pixelAt(p.at);
            EXPECT_TRUE(testing::near(got, want, 40))
                << name << " at (" << p.at.x() << ", " << p.at.y() << "): " << got.name().toStdString() << " instead of "
                << want.name().toStdString();
        }
    }
};

// ---- line chart ----

TEST_F(Charts, LineChartDrawsItsDataWhereTheValuesPutIt)
{
    // A default QColor is invalid, so `bg` in a probe stands for the background.
    const QColor bg;
    struct Case {
        const char* name;
        json chart;
        std::vector<Probe> probes;
    };
    const json flat = series({point(0, 5), point(10, 5)}, {{"color", "#FF0000"}, {"strokeWidth", 4}});
    auto with = [](json s, json attrs) {
        s.update(attrs);
        return s;
    };
    // Worked examples: the curve's peak (5, 8) lands at (200, 60), so row 80 lies below it. A
    // cut-off of 2 stops the fill at row 240, so row 270 stays empty. Grid interval 5 draws lines
    // at values 0, 5 and 10, so the line at value 5 is on row 150 and row 120 (value 6) is empty.
    // The green square of size 12 at (200, 150) covers (204, 154).
    const Case cases[] = {
        {"a straight line at y 5 crosses the middle", lineChart({flat}), {{{200, 150}, kRed}, {{20, 150}, kRed}, {{200, 140}, bg}}},
        {"no \"point\" draws no dots",
         lineChart({series({point(5, 5)}, {{"color", "#0000FF"}, {"strokeWidth", 0}})}),
         {{{200, 150}, bg}}},
        {"a dot stands at its point",
         lineChart({series({point(5, 5)}, {{"color", "#0000FF"}, {"strokeWidth", 0}, {"point", true}})}),
         {{{200, 150}, kBlue}, {{200, 160}, bg}}},
        {"a point's own dot wins over the series'",
         lineChart({series({point(5, 5, {{"point", R"({"type":"square","size":12,"color":"#00FF00"})"}})},
                           {{"strokeWidth", 0}, {"point", true}})}),
         {{{204, 154}, kGreen}}},
        {"the area below reaches the bottom",
         lineChart({with(flat, {{"belowLineBgcolor", "#00FF00"}})}),
         {{{200, 250}, kGreen}, {{200, 50}, bg}}},
        {"the area below stops at its cut-off",
         lineChart({with(flat, {{"belowLineBgcolor", "#00FF00"}, {"belowLineCutoffY", 2}})}),
         {{{200, 200}, kGreen}, {{200, 270}, bg}}},
        {"the area above reaches the top", lineChart({with(flat, {{"aboveLineBgcolor", "#0000FF"}})}),
         {{{200, 50}, kBlue}, {{200, 250}, bg}}},
        {"a curve passes through its points",
         lineChart({series({point(0, 0), point(5, 8), point(10, 0)},
                           {{"color", "#FF0000"}, {"strokeWidth", 4}, {"curved", true}})}),
         {{{200, 60}, kRed}, {{200, 80}, bg}}},
        {"a gradient runs along the line",
         lineChart({with(flat, {{"gradient", R"({"type":"linear","colors":["#FF0000","#0000FF"]})"}, {"strokeWidth", 8}})}),
         {{{3, 150}, kRed}, {{397, 150}, kBlue}}},
        {"a background fills the plot", lineChart({}, {{"bgcolor", "#00FF00"}}), {{{10, 10}, kGreen}, {{390, 290}, kGreen}}},
        {"horizontal grid lines stand at their interval",
         lineChart({}, {{"horizontalGridLines", R"({"interval":5,"color":"#FF0000","width":2})"}}),
         {{{100, 150}, kRed}, {{100, 120}, bg}}},
    };
    // Resetting the page drops the previous chart, so each case is built fresh and can reuse the
    // id "ch".
    for (const Case& c : cases) {
        page.reset();
        showChart(c.chart);
        expectProbes(c.probes, c.name);
    }
}

// Only the distance along x decides which spots are touched. (84, 150) is 4 px from 80, so spot 0
// is hit. (82, 100) touches the same set again, so nothing new is sent. (167, 150) is 7 px from
// 160, where a spot of each series stands. (100, 150) is 20 px from the nearest spot, so none is
// hit. (240, 20) hits spot 2 even though it is far away in y.
TEST_F(Charts, LineChartTouchesSendTheSpotsWithin10PixelsAlongXAndNoRecordTwice)
{
    // Spots at x 80, 160, 240 (series 0) and 160, 320 (series 1).
    showChart(lineChart({series({point(2, 5), point(4, 5), point(6, 5)}), series({point(4, 2), point(8, 2)})},
                        {{"onChartEvent", true}}));
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> sent; // the records this step adds
    };
    // The window tells of the pointer entering where it was before it moved: only the kind is known.
    enterAt({100, 150});
    const Step steps[] = {
        {"moving near the first spot", [&] { hover({84, 150}); },
         {R"({"type":"PointerHoverEvent","spots":[{"bar_index":0,"spot_index":0}]})"}},
        {"moving on it again: the same record", [&] { hover({82, 100}); }, {}},
        {"a spot of each series at the same x", [&] { hover({167, 150}); },
         {R"({"type":"PointerHoverEvent","spots":[{"bar_index":0,"spot_index":1},{"bar_index":1,"spot_index":0}]})"}},
        {"more than 10 pixels from every spot", [&] { hover({100, 150}); },
         {R"({"type":"PointerHoverEvent","spots":[]})"}},
        {"over the third spot", [&] { hover({240, 20}); },
         {R"({"type":"PointerHoverEvent","spots":[{"bar_index":0,"spot_index":2}]})"}},
        {"a click", [&] { click({240, 20}); },
         {R"({"type":"TapDownEvent","spots":[{"bar_index":0,"spot_index":2}]})",
          R"({"type":"TapUpEvent","spots":[{"bar_index":0,"spot_index":2}]})"}},
        {"leaving", [&] { hover({600, 500}); }, {R"({"type":"PointerExitEvent","spots":[]})"}},
    };
    // `expected` accumulates the records of every step so far. Comparing the whole list after each
    // step makes any extra or repeated record fail at that step.
    std::vector<std::string> expected;
    for (const Step& step : steps) {
        step.act();
        expected.insert(expected.end(), step.sent.begin(), step.sent.end());
        EXPECT_EQ(chartEventTexts(), expected) << step.what;
    }
}

// Pressing and then moving cancels the tap and starts a pan. Each of the two moves gives one
// PanUpdateEvent, and the release ends the pan.
TEST_F(Charts, LineChartDragsAndLongPressesSendTheirKinds)
{
    showChart(lineChart({series({point(2, 5), point(4, 5)})}, {{"onChartEvent", true}}));
    enterAt({80, 150});
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(80, 150));
    QTest::mouseMove(&window, QPoint(120, 150));
    QTest::mouseMove(&window, QPoint(160, 150));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(160, 150));
    std::vector<std::string> types;
    for (const json& e : chartEvents())
        types.push_back(e["type"]);
    const std::vector<std::string> drag = {"TapDownEvent",   "TapCancelEvent", "PanStartEvent",
                                           "PanUpdateEvent", "PanUpdateEvent", "PanEndEvent"};
    EXPECT_EQ(types, drag);

    // For the long press, the pointer returns to the spot and the old records are dropped. Holding
    // the button must then produce three records (TapDown, TapCancel and LongPressStart) within 3
    // s before the release adds LongPressEnd.
    hover({80, 150});
    backend.events.clear();
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(80, 150));
    ASSERT_TRUE(waitFor([&] { return chartEvents().size() >= 3; }, 3000)) << "no long press";
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(80, 150));
    types.clear();
    for (const json& e : chartEvents())
        types.push_back(e["type"]);
    const std::vector<std::string> longPress = {"TapDownEvent", "TapCancelEvent", "LongPressStart", "LongPressEnd"};
    EXPECT_EQ(types, longPress);
}

TEST_F(Charts, TouchedSpotsShowOneTooltipAndLeavingHidesIt)
{
    // At x 4 (pixel 160), spots of both series are touched. The one in series 1 has showTooltip
    // false, so a single tooltip is expected, carrying only series 0's "five". The point at (2, 3)
    // has no tooltip text, so its y value is shown instead.
    showChart(lineChart({series({point(2, 3), point(4, 5, {{"tooltip", "five"}})}),
                         series({point(4, 1, {{"showTooltip", false}})})}));
    hover({160, 150});
    EXPECT_EQ(lineItem()->shownTooltips(), (std::vector<std::vector<std::string>>{{"five"}}));
    hover({80, 150});
    EXPECT_EQ(lineItem()->shownTooltips(), (std::vector<std::vector<std::string>>{{"3.0"}})) << "the y value as a real";
    settle();
    // The tooltip's box stands above the spot (y 210) in the default blue grey.
    EXPECT_TRUE(testing::near(pixelAt({80, 210 - 16 - 4}), QColor(0x60, 0x7D, 0x8B), 10));
    hover({600, 500});
    EXPECT_TRUE(lineItem()->shownTooltips().empty());
}

// With interaction off, the tooltips of selected points are grouped by their x. Pointer input then
// must not change what is shown.
TEST_F(Charts, WithoutInteractionSelectedPointsShowTooltipsGroupedByX)
{
    struct Case {
        const char* name;
        double x0, x1;
        std::vector<std::vector<std::string>> tooltips;
    };
    const Case cases[] = {
        {"both at x 2: one tooltip with two items", 2, 2, {{"a", "b"}}},
        {"at x 1 and x 2: two tooltips", 1, 2, {{"a"}, {"b"}}},
    };
    for (const Case& c : cases) {
        page.reset();
        showChart(lineChart({series({point(c.x0, 4, {{"selected", true}, {"tooltip", "a"}}), point(9, 4)}),
                             series({point(c.x1, 6, {{"selected", true}, {"tooltip", "b"}})})},
                            {{"interactive", false}}));
        EXPECT_EQ(lineItem()->shownTooltips(), c.tooltips) << c.name;
        // Scaling x0 by 40 px per unit puts the hover right over the first selected point.
        hover({40 * c.x0, 150});
        EXPECT_EQ(lineItem()->shownTooltips(), c.tooltips) << c.name << ": a touch changes nothing";
    }
}

TEST_F(Charts, AnAnimatedChangeEndsExactlyAtTheNewData)
{
    // The test clock drives the animation, so progress depends only on advanceBy.
    testing::AnimationClock clock;
    // x 0…20: the line runs from (0, 240) to (200, y) with y moving from 240 (value 2) to 60 (value 8).
    showChart(lineChart({series({point(0, 2), json{{"t", "p"}, {"i", "moving"}, {"x", 10}, {"y", 2}}},
                                {{"color", "#FF0000"}, {"strokeWidth", 6}})},
                        {{"maxx", 20}}));
    // This change starts the animation towards y 8, so progress drops below 1 right away.
    update("moving", R"("y":"8")");
    EXPECT_LT(lineItem()->progress(), 1.0);
    clock.advanceBy(75);
    settle();
    // After 75 ms progress is about 0.5, which fits a linear 150 ms animation. Halfway, the moving
    // end is 90 px above 240.
    EXPECT_NEAR(lineItem()->progress(), 0.5, 0.05) << "150 ms, linear, by default";
    // x 190 is 0.95 of the way from x 0 to x 200, so the line's height there is 240 − 90·0.95 =
    // 154.5 halfway through.
    expectProbes({{{190, 240 - 90 * 0.95}, kRed}}, "halfway");
    // 75 + 100 = 175 ms is past 150 ms, so the animation must have finished exactly at 1.
    clock.advanceBy(100);
    settle();
    EXPECT_EQ(lineItem()->progress(), 1.0);
    // At the end the line at x 190 reaches 240 − 180·0.95 = 69. The halfway height must now be
    // background.
    expectProbes({{{190, 240 - 180 * 0.95}, kRed}, {{190, 240 - 90 * 0.95}, QColor()}}, "at the end");
    EXPECT_EQ(lineItem()->spotPosition(0, 1), QPointF(200, 60));

    // With animate set to false, the next change must show at once instead of starting a new
    // animation.
    update("ch", R"("animate":"false")");
    update("moving", R"("y":"2")");
    EXPECT_EQ(lineItem()->progress(), 1.0) << "without an animation the change shows at once";
}

TEST_F(Charts, AxisLabelsStandAtTheirValuesAndTitlesBesideThem)
{
    const json label0 = {{"t", "l"}, {"n", "l"}, {"value", 0}, {"c", {{{"t", "text"}, {"i", "zero"}, {"value", "zero"}}}}};
    const json label10 = {{"t", "l"}, {"n", "l"}, {"value", 10}, {"c", {{{"t", "text"}, {"i", "ten"}, {"value", "ten"}}}}};
    const json label3 = {{"t", "l"}, {"n", "l"}, {"value", 3}, {"c", {{{"t", "text"}, {"i", "three"}, {"value", "3"}}}}};
    const json left = {{"t", "axis"}, {"n", "l"}, {"labelsSize", 40}, {"labelsInterval", 2}, {"titleSize", 30},
                       {"c", {{{"t", "text"}, {"n", "t"}, {"i", "title"}, {"value", "Y"}}, label0, label10, label3}}};
    const json bottom = {{"t", "axis"}, {"n", "b"}, {"labelsSize", 20}};
    showChart(lineChart({left, bottom, series({point(0, 0), point(10, 10)})}));

    // The left side takes 30 for the title and 40 for the labels, giving x 70. The bottom takes 20
    // for its labels, leaving a plot 400 − 70 = 330 wide and 300 − 20 = 280 high.
    const AxisFrame f = lineItem()->frame();
    EXPECT_EQ(f.plot, QRectF(70, 0, 330, 280)) << "title 30 and labels 40 on the left, labels 20 below";
    for (const char* id : {"zero", "ten"}) {
        ASSERT_TRUE(find(id)->item()->isVisible()) << id;
        EXPECT_NEAR(sceneRect(id).right(), 70, 0.5) << id << ": against the plot";
    }
    EXPECT_NEAR(sceneRect("zero").center().y(), f.py(0), 0.5);
    // Value 10 maps to row 0. A label centred there would stick out above the chart, so its top is
    // expected at 0.
    EXPECT_NEAR(sceneRect("ten").top(), 0, 0.5) << "at the top, moved down to stay inside the chart";
    EXPECT_FALSE(find("three")->item()->isVisible()) << "3 is not a value the axis shows at interval 2";
    EXPECT_TRUE(find("title")->item()->isVisible());
    // The title is centred in its 30 px band, so its centre x is 15.
    EXPECT_NEAR(sceneRect("title").center().x(), 15, 0.5);
    // The bottom axis has no labels of its own: it writes the numbers.
    EXPECT_GT(pixelsDifferingFrom(QRectF(70, 282, 330, 16), background()), 20);
    // No numbers on the left where the custom labels stand between.
    EXPECT_EQ(pixelsDifferingFrom(QRectF(32, 100, 36, 20), background()), 0);
}

// The column scrolls, so nothing bounds the chart's height and the unbound line chart is expected
// to take 300. The bar chart inside a 120-high container is expected to fill that height.
TEST_F(Charts, AChartThatNothingBoundsIs300HighAndOneThatIsBoundFillsIt)
{
    show(R"("col")", R"("col":{"i":"col","p":"page","t":"column","c":["ch","fixed"],"scroll":"auto"},
        "ch":{"i":"ch","p":"col","t":"linechart","c":[]},
        "fixed":{"i":"fixed","p":"col","t":"container","c":["inner"],"height":"120","width":"200"},
        "inner":{"i":"inner","p":"fixed","t":"barchart","c":[],"n":"content"})");
    EXPECT_DOUBLE_EQ(sceneRect("ch").height(), 300);
    EXPECT_DOUBLE_EQ(sceneRect("ch").width(), 800) << "as wide as the column";
    EXPECT_DOUBLE_EQ(sceneRect("inner").height(), 120);
}

TEST_F(Charts, KeyboardMovesThroughTheSpotsAndChoosesThem)
{
    showChart(lineChart({series({point(2, 5), point(4, 5)})}, {{"onChartEvent", true}}));
    const QColor ring = toQColor(*find("v")->theme().color(ColorRole::secondary));
    backend.events.clear(); // the pointer resting over the window may have entered the chart
    // Tab gives the chart focus, and the ring in the theme's secondary colour is sampled on the
    // chart's top row.
    QTest::keyClick(&window, Qt::Key_Tab);
    settle();
    ASSERT_TRUE(lineItem()->hasActiveFocus());
    EXPECT_TRUE(testing::near(pixelAt({200, 1}), ring, 30)) << "the focus ring";
    // The six records below are expected from these keys together with the Tab before them: moving
    // to spot 0 and then spot 1, choosing it with Return, and leaving with Escape.
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Escape);
    const std::vector<std::string> expected = {
        R"({"type":"PointerHoverEvent","spots":[{"bar_index":0,"spot_index":0}]})",
        R"({"type":"PointerHoverEvent","spots":[{"bar_index":0,"spot_index":1}]})",
        R"({"type":"TapDownEvent","spots":[{"bar_index":0,"spot_index":1}]})",
        R"({"type":"TapUpEvent","spots":[{"bar_index":0,"spot_index":1}]})",
        R"({"type":"PointerHoverEvent","spots":[{"bar_index":0,"spot_index":1}]})",
        R"({"type":"PointerExitEvent","spots":[]})",
    };
    EXPECT_EQ(chartEventTexts(), expected);
    // The chart also reports itself to accessibility as a chart, with a name that counts its
    // series and points.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(lineItem());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Chart);
    EXPECT_EQ(node->text(QAccessible::Name), "Line chart, 1 series, 2 points");
}

// ---- bar chart ----

// A 400 × 300 bar chart over y 0…10: group 0 (x 0) with a red rod to 5, group 1 (x 1) with a rod to 10 made
// of a green part 0…4 and a blue part 4…10. Rods 20 wide, groups spread evenly: rods at 120…140 and 260…280.
json barChart(json attrs = json::object(), json rod0 = json::object())
{
    json r0 = {{"t", "rod"}, {"toY", 5}, {"width", 20}, {"color", "#FF0000"}};
    // `rod0` changes only rod 0 (red by default), for example its toY or its background colour.
    if (rod0.is_object())
        r0.update(rod0);
    const json r1 = {{"t", "rod"},
                     {"toY", 10},
                     {"width", 20},
                     {"c",
                      {{{"t", "stackitem"}, {"fromY", 0}, {"toY", 4}, {"color", "#00FF00"}},
                       {{"t", "stackitem"}, {"fromY", 4}, {"toY", 10}, {"color", "#0000FF"}}}}};
    json chart = {{"t", "barchart"}, {"width", 400}, {"height", 300}, {"miny", 0}, {"maxy", 10},
                  {"c", {{{"t", "group"}, {"x", 0}, {"c", {r0}}}, {{"t", "group"}, {"x", 1}, {"c", {r1}}}}}};
    if (attrs.is_object())
        chart.update(attrs);
    return chart;
}

TEST_F(Charts, BarChartRodsAreAsHighAsTheirValues)
{
    const QColor bg;
    struct Case {
        const char* name;
        json chart;
        std::vector<Probe> probes;
    };
    // Worked examples: a rod to 5 spans rows 150 to 300. A background rod fills rows 0 to 150
    // above it. With miny −10, zero is row 150 and −5 is row 225. Using groupsSpace 10 pulls the
    // groups together, putting the rods at 175…195 and 205…225, so x 185 is red and x 130 is
    // empty.
    const Case cases[] = {
        {"a rod to 5 is half the plot high", barChart(),
         {{{130, 160}, kRed}, {{130, 290}, kRed}, {{130, 140}, bg}, {{150, 200}, bg}}},
        {"stack items fill their part of the rod", barChart(), {{{270, 250}, kGreen}, {{270, 100}, kBlue}}},
        {"a background rod fills the rest of the range",
         barChart({}, {{"bgColor", "#0000FF"}}), {{{130, 100}, kBlue}, {{130, 200}, kRed}}},
        {"a rod below zero hangs down from it",
         barChart({{"miny", -10}}, {{"toY", -5}}), {{{130, 200}, kRed}, {{130, 100}, bg}}},
        {"groups stand together with \"groupsSpace\"", barChart({{"groupsSpace", 10}}),
         {{{185, 200}, kRed}, {{130, 200}, bg}}},
    };
    for (const Case& c : cases) {
        page.reset();
        showChart(c.chart);
        expectProbes(c.probes, c.name);
    }
    // The last case shown was the groupsSpace one, which is why rod 0 now stands at x 175, is 20
    // wide, and runs from row 150 down to 300.
    EXPECT_EQ(barItem()->rodRect(0, 0), QRectF(175, 150, 20, 150));
}

TEST_F(Charts, BarChartTouchesSendTheRodAndStackItemUnderThePointer)
{
    showChart(barChart({{"onChartEvent", true}}));
    enterAt({200, 20});
    struct Step {
        QPointF at;
        const char* record; // nullptr: nothing sent
    };
    // (133, 220) touches the same rod as the previous step, so nothing is sent. Over a rod without
    // stack items, stack_item_index is −1. (200, 200) lies between the groups and gives nulls.
    const Step steps[] = {
        {{132, 210}, R"({"type":"PointerHoverEvent","group_index":0,"rod_index":0,"stack_item_index":-1})"},
        {{133, 220}, nullptr},
        {{270, 250}, R"({"type":"PointerHoverEvent","group_index":1,"rod_index":0,"stack_item_index":0})"},
        {{270, 100}, R"({"type":"PointerHoverEvent","group_index":1,"rod_index":0,"stack_item_index":1})"},
        {{200, 200}, R"({"type":"PointerHoverEvent","group_index":null,"rod_index":null,"stack_item_index":null})"},
    };
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        hover(s.at);
        if (s.record)
            expected.push_back(s.record);
        EXPECT_EQ(chartEventTexts(), expected) << s.at.x() << ", " << s.at.y();
    }
    hover({130, 200});
    // A rod without tooltip text shows its toY written as a real.
    EXPECT_EQ(barItem()->shownTooltips(), (std::vector<std::vector<std::string>>{{"5.0"}})) << "toY as a real";
}

TEST_F(Charts, WithoutInteractionSelectedRodsShowTheirTooltips)
{
    // Rod 0 is selected and carries the tooltip. Hovering over the other rod must not add or
    // replace a tooltip while interaction is off.
    showChart(barChart({{"interactive", false}}, {{"selected", true}, {"tooltip", "five"}}));
    EXPECT_EQ(barItem()->shownTooltips(), (std::vector<std::vector<std::string>>{{"five"}}));
    hover({270, 100});
    EXPECT_EQ(barItem()->shownTooltips(), (std::vector<std::vector<std::string>>{{"five"}}));
}

// ---- pie chart ----

// A 300 × 300 pie: section 0 (value 1, red) and section 1 (value 3, blue) around (150, 150), a centre space
// of 30 in green.
json pieChart(json attrs = json::object())
{
    // The values 1 and 3 give shares of a quarter and three quarters, so section 0 spans 90° and
    // section 1 spans 270°.
    json chart = {{"t", "piechart"},
                  {"width", 300},
                  {"height", 300},
                  {"centerSpaceRadius", 30},
                  {"centerSpaceColor", "#00FF00"},
                  {"c",
                   {{{"t", "section"}, {"value", 1}, {"color", "#FF0000"}},
                    {{"t", "section"}, {"value", 3}, {"color", "#0000FF"}}}}};
    if (attrs.is_object())
        chart.update(attrs);
    return chart;
}

// Angles are measured from three o'clock around (150, 150). Screen y grows downwards, so a growing
// angle turns clockwise. For example, at(90, 100) is (150, 250), straight below the centre.
QPointF at(double degrees, double radius)
{
    const double a = degrees * M_PI / 180;
    return QPointF(150 + radius * std::cos(a), 150 + radius * std::sin(a));
}

TEST_F(Charts, PieSectionsTurnClockwiseByTheirShare)
{
    struct Case {
        const char* name;
        json chart;
        std::pair<double, double> firstAngles;
        std::vector<Probe> probes;
    };
    // firstAngles is (start, sweep) for section 0. Its sweep is 90° in every case, and
    // startDegreeOffset −90 moves the start to twelve o'clock. With radius 40 the red ring runs
    // from the centre space's 30 out to 70, so radius 60 is red and 80 is background.
    const Case cases[] = {
        {"from three o'clock", pieChart(), {0, 90},
         {{at(45, 100), kRed}, {at(100, 100), kBlue}, {at(-45, 100), kBlue}, {at(0, 10), kGreen}}},
        {"from twelve o'clock", pieChart({{"startDegreeOffset", -90}}), {-90, 90},
         {{at(-45, 100), kRed}, {at(45, 100), kBlue}}},
        {"a section's radius is its thickness out of the centre space",
         pieChart({{"c", json::array({json{{"t", "section"}, {"value", 1}, {"color", "#FF0000"}, {"radius", 40}},
                                      json{{"t", "section"}, {"value", 3}, {"color", "#0000FF"}}})}}),
         {0, 90}, {{at(45, 60), kRed}, {at(45, 80), QColor()}}},
    };
    for (const Case& c : cases) {
        page.reset();
        showChart(c.chart);
        EXPECT_EQ(pieItem()->sectionAngles(0), c.firstAngles) << c.name;
        expectProbes(c.probes, c.name);
    }
}

TEST_F(Charts, PieTouchesSendTheirOwnKindNamesTheSectionAndThePosition)
{
    showChart(pieChart({{"onChartEvent", true}}));
    // The pointer is parked at the corner and its records are dropped, so the first record counted
    // comes from the click's move.
    enterAt({2, 2});
    click(at(45, 100).toPoint());
    hover(at(180, 100).toPoint());
    hover({150, 150});
    hover({600, 500});
    const auto events = chartEvents();
    // The expected six records are: hover with tap down and tap up from the click, the hover over
    // section 1, the hover over the centre space, and the exit.
    ASSERT_EQ(events.size(), 6u) << ::testing::PrintToString(chartEventTexts());
    const QPoint p = at(45, 100).toPoint();
    EXPECT_EQ(events[0], (json{{"type", "pointerHover"}, {"section_index", 0}, {"lx", p.x()}, {"ly", p.y()}}));
    EXPECT_EQ(events[1]["type"], "tapDown");
    EXPECT_EQ(events[2]["type"], "tapUp");
    EXPECT_EQ(events[3]["section_index"], 1);
    EXPECT_EQ(events[4]["section_index"], -1) << "the centre space is no section";
    EXPECT_EQ(events[5]["type"], "pointerExit");
    // The record text must list type, section_index, lx and ly in that order, with the coordinates
    // written as reals ending in ".0".
    EXPECT_EQ(chartEventTexts()[0], R"({"type":"pointerHover","section_index":0,"lx":)" + std::to_string(p.x()) +
                                        ".0,\"ly\":" + std::to_string(p.y()) + ".0}")
        << "keys in order";
}

TEST_F(Charts, PieBadgesAndTitlesStandOnTheirSections)
{
    const json badge = {{"t", "text"}, {"n", "badge"}, {"i", "badge"}, {"value", "B"}};
    const json first = {{"t", "section"}, {"value", 1},          {"color", "#FF0000"},
                        {"title", "A"},   {"badgePosition", 1}, {"c", json::array({badge})}};
    showChart(pieChart({{"c", json::array({first, json{{"t", "section"}, {"value", 3}, {"color", "#0000FF"}}})}}));
    // With badgePosition 1, the badge's centre is expected at radius 150 on the section's middle
    // angle of 45°.
    const QPointF want = at(45, 150);
    EXPECT_NEAR(sceneRect("badge").center().x(), want.x(), 0.5);
    EXPECT_NEAR(sceneRect("badge").center().y(), want.y(), 0.5);
    // The title is written in the middle of the section's thickness.
    EXPECT_GT(pixelsDifferingFrom(QRectF(at(45, 90) - QPointF(6, 6), QSizeF(12, 12)), kRed), 3);
}

// ---- bad input ----

TEST_F(Charts, BadInputIsReportedOnceAndTheChartDrawsWhatItCan)
{
    ::testing::internal::CaptureStderr();
    // There are three problems here: the point "noy" has no y, the y range is inverted (miny 10
    // above maxy 0), and opacity is changed afterwards so the chart applies its attributes again.
    showChart(lineChart({series({point(2, 5), json{{"t", "p"}, {"i", "noy"}, {"x", 3}}, point(8, 5)},
                                {{"color", "#FF0000"}, {"strokeWidth", 4}})},
                        {{"miny", 10}, {"maxy", 0}, {"minx", 0}, {"maxx", 10}}));
    update("ch", R"("opacity":"0.9")");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Control noy (p): attribute \"y\""), std::string::npos) << log;
    EXPECT_NE(log.find("Control ch (linechart): attribute \"miny\""), std::string::npos) << log;
    // Searching for a second "y" report, starting after the first one, must fail, because a
    // repeated update must not report the same problem again.
    EXPECT_EQ(log.find("attribute \"y\"", log.find("attribute \"y\"") + 1), std::string::npos) << "reported twice";
    // Only the two points with both coordinates are kept in the model.
    EXPECT_EQ(lineItem()->model().series[0]->points.size(), 2u);
    expectProbes({{{200, 150}, kRed}}, "the line through the good points, on the data's y range");

    ::testing::internal::CaptureStderr();
    page.reset();
    showChart(pieChart({{"c", json::array({json{{"t", "section"}, {"i", "neg"}, {"value", -2}, {"color", "#FF0000"}},
                                           json{{"t", "section"}, {"value", 1}, {"color", "#0000FF"}}})}}));
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Control neg (section): attribute \"value\""), std::string::npos) << log;
    // The negative section is reported, and the remaining section alone covers the full circle on
    // both sides.
    expectProbes({{at(45, 100), kBlue}, {at(225, 100), kBlue}}, "the other section takes the whole pie");

    for (const char* type : {"linechart", "barchart", "piechart"}) {
        page.reset();
        // A chart with no children must still build, and must draw nothing over the background
        // across its whole 300 × 200 frame.
        showChart({{"t", type}, {"width", 300}, {"height", 200}});
        EXPECT_EQ(dynamic_cast<ErrorControl*>(find("ch")), nullptr) << type;
        EXPECT_EQ(pixelsDifferingFrom(QRectF(0, 0, 300, 200), background()), 0) << type << ": an empty frame";
    }
}

} // namespace
} // namespace kelvane::ui
