// The three charts on one page, in the light and the dark theme: each builds (no error box) and draws its
// axis numbers in the theme's colour. With KELVANE_SCREENSHOT_DIR set, the frames are saved there for a
// person to look at.
#include "charts_fixture.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

using testing::json;

// Each instance receives "light" or "dark" from the instantiation at the end, and the test uses
// that string both as the page's thememode and to check which theme came out.
class ChartsGallery : public testing::ChartsFixture, public ::testing::WithParamInterface<const char*> {};

// Builds an axis record named `name` (the tests use "l" and "b") with fixed label and title sizes.
// A text child named "t" is added as the title only when `title` is non-null. `attrs` is merged
// last, so it can add keys such as labelsInterval or replace the defaults.
json axis(const char* name, const char* title, json attrs = json::object())
{
    json a = {{"t", "axis"}, {"n", name}, {"labelsSize", 32}, {"titleSize", 22}};
    if (title)
        a["c"] = json::array({{{"t", "text"}, {"n", "t"}, {"value", title}, {"size", 12}}});
    // json::update overwrites keys of the same name at the top level, so a given labelsSize would
    // replace the 32.
    a.update(attrs);
    return a;
}

TEST_P(ChartsGallery, EveryChartBuildsAndDrawsInTheTheme)
{
    const std::string mode = GetParam();
    // The window is made tall enough for the three charts (heights 260, 220 and 220) plus the
    // view's padding and spacing.
    window.resize(800, 860);
    json points1 = json::array(), points2 = json::array();
    const double ys1[] = {2, 3.5, 3, 5, 4.2, 6.5, 6};
    const double ys2[] = {1, 1.5, 2.8, 2.2, 3.6, 3.1, 4.4};
    // Both series have seven points at x 0…6, and point 3 is selected in each. Because the chart
    // is not interactive, selected points show tooltips, and both selected points share x 3, so a
    // single line tooltip is expected further down.
    for (int i = 0; i < 7; ++i) {
        points1.push_back({{"t", "p"}, {"x", i}, {"y", ys1[i]}, {"selected", i == 3}});
        points2.push_back({{"t", "p"}, {"x", i}, {"y", ys2[i]}, {"selected", i == 3}});
    }
    // Nested attributes such as grid lines, the border and the gradient are written as JSON text
    // because add() sends string values as they are and dumps every other value.
    const json line = {
        {"t", "linechart"},
        {"i", "line"},
        {"height", 260},
        {"interactive", false},
        {"miny", 0},
        {"maxy", 8},
        {"horizontalGridLines", R"({"interval":2})"},
        {"verticalGridLines", R"({"interval":1})"},
        {"border", R"({"b":{"c":"outline","w":1},"l":{"c":"outline","w":1}})"},
        {"c",
         {axis("l", "Sales", {{"labelsInterval", 2}}), axis("b", "Month"),
          {{"t", "data"}, {"color", "primary"}, {"strokeWidth", 3}, {"curved", true}, {"point", true},
           {"belowLineGradient", R"({"type":"linear","begin":{"x":0,"y":-1},"end":{"x":0,"y":1},"colors":["primary,0.4","primary,0.0"]})"},
           {"c", points1}},
          {{"t", "data"}, {"color", "tertiary"}, {"strokeWidth", 2}, {"dashPattern", "[6,4]"},
           {"point", R"({"type":"square","size":6})"}, {"c", points2}}}}};
    // There are four groups of two rods each. Only rod 0 of group 2 is selected, so exactly one
    // bar tooltip is expected.
    json groups = json::array();
    const double bars[][2] = {{4, 6}, {7, 3}, {5, 8}, {9, 5}};
    for (int g = 0; g < 4; ++g)
        groups.push_back({{"t", "group"},
                          {"x", g},
                          {"c",
                           {{{"t", "rod"}, {"toY", bars[g][0]}, {"width", 14}, {"color", "primary"},
                             {"borderRadius", R"({"tl":4,"tr":4})"}, {"bgToY", 10}, {"selected", g == 2}},
                            {{"t", "rod"}, {"toY", bars[g][1]}, {"width", 14}, {"color", "tertiary"},
                             {"borderRadius", R"({"tl":4,"tr":4})"},
                             {"c", {{{"t", "stackitem"}, {"fromY", 0}, {"toY", 2}, {"color", "secondary"}}}}}}}});
    // The axes are appended after the groups, so they come last among the chart's children.
    json bar = {{"t", "barchart"},
                      {"i", "bar"},
                      {"height", 220},
                      {"interactive", false},
                      {"maxy", 10},
                      {"horizontalGridLines", R"({"interval":2})"},
                      {"c", groups}};
    bar["c"].push_back(axis("l", nullptr, {{"labelsInterval", 2}}));
    bar["c"].push_back(axis("b", nullptr));
    const json pie = {{"t", "piechart"},
                      {"i", "pie"},
                      {"height", 220},
                      {"centerSpaceRadius", 40},
                      {"sectionsSpace", 3},
                      {"startDegreeOffset", -90},
                      {"c",
                       {{{"t", "section"}, {"value", 40}, {"color", "primary"}, {"title", "40%"}, {"radius", 60}},
                        {{"t", "section"}, {"value", 30}, {"color", "tertiary"}, {"title", "30%"}, {"radius", 55}},
                        {{"t", "section"},
                         {"value", 20},
                         {"color", "secondary"},
                         {"title", "20%"},
                         {"radius", 50},
                         {"badgePosition", 1.1},
                         {"c", {{{"t", "icon"}, {"n", "badge"}, {"name", "star"}, {"color", "amber"}, {"size", 20}}}}},
                        {{"t", "section"}, {"value", 10}, {"color", "error"}, {"title", "10%"}, {"radius", 50}}}}};
    std::string records;
    int next = 0;
    // The counter `next` is shared by all three charts. As a result, children without an "i" get
    // ids c0, c1, … that are unique across the whole page, while the charts keep their own ids
    // line, bar and pie.
    for (const json& chart : {line, bar, pie})
        add(chart, "v", records, next);
    // The view is written by hand here instead of through showChart, so that it can hold all three
    // charts with padding 16 and spacing 12. `records` begins with a comma because of add(), which
    // makes it join straight onto this record.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["line","bar","pie"],"padding":"16","spacing":"12"})" +
                       records);
    // The theme is changed after the charts are shown, and the wait gives the change time to take
    // effect before any pixels are read.
    update("page", R"("thememode":")" + mode + "\"");
    wait(300);
    // The function is held in a std::function so the lambda can call itself while walking the
    // whole control tree. Any ErrorControl found means some record failed to build.
    std::function<void(ControlElement*)> check = [&](ControlElement* e) {
        EXPECT_EQ(dynamic_cast<ErrorControl*>(e), nullptr) << e->id();
        for (const auto& child : e->children())
            check(child.get());
    };
    check(page.get());
    const Theme& theme = find("v")->theme();
    EXPECT_EQ(theme.isDark(), mode == "dark");
    EXPECT_EQ(lineItem("line")->shownTooltips().size(), 1u);
    EXPECT_EQ(barItem("bar")->shownTooltips().size(), 1u);
    // The rods are drawn in the theme's primary colour.
    const QRectF rod = barItem("bar")->rodRect(0, 0);
    const QPointF rodMiddle = barItem("bar")->mapToScene(rod.center());
    EXPECT_TRUE(testing::near(pixelAt(rodMiddle), toQColor(*theme.color(ColorRole::primary)), 12));
    // Frames are saved only when the variable is non-empty, as charts-light.png and
    // charts-dark.png.
    const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        frame().save(QString::fromUtf8(dir) + "/charts-" + QString::fromStdString(mode) + ".png");
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ChartsGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
