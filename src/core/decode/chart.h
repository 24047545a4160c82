#pragma once
// Charts: the line, bar and pie chart controls' subtrees (series, points, axes, groups, rods, stack items,
// sections) decoded into plain values the chart item draws, and the touch records sent as "chart_event".
//
// Every attribute is read isolated: a malformed one is reported once and takes its default. Items that lack
// a required number (a point without "x" or "y", a label without "value", a stack item without "fromY" or
// "color") are reported once and skipped; a section with a negative value is reported and counts as 0.

#include "core/control.h"
#include "core/decode/json.h"
#include "core/app_state.h"
#include "core/value/animation.h"
#include "core/value/decoration.h"
#include "core/value/geometry.h"
#include "core/decode/text_style.h"
#include "core/value/theme_lookup.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// A line of the chart (grid lines, spot lines of the areas): colour, width and dashes.
struct ChartLine {
    Color color = Color::fromArgb(0xFF000000u);
    double width = 2.0;
    std::vector<double> dash;
    friend bool operator==(const ChartLine&, const ChartLine&) = default;
};
// "color" (no colour: black), "width", "dash_pattern"; an object with none of the three describes no line
// (nullopt). O(size).
[[nodiscard]] std::optional<ChartLine> chartLineFromJson(const ThemeLookup* theme, json::Element value);

// The indicator line of a touched or selected point; a colour left unset is the point colour.
struct ChartSelectedLine {
    std::optional<Color> color;
    double width = 3.0;
    std::vector<double> dash;
    friend bool operator==(const ChartSelectedLine&, const ChartSelectedLine&) = default;
};
// false: invisible (black, width 0); true: width 3 in the point colour; an object: "color", "width" (2),
// "dash_pattern". Other kinds give nullopt.
[[nodiscard]] std::optional<ChartSelectedLine> chartSelectedLineFromJson(const ThemeLookup* theme, json::Element value);

// A dot drawn on a point; colours left unset are the point colour (fill) and the stroke colour (the point
// colour darkened).
struct ChartDot {
    enum class Kind { none, circle, square, cross };
    Kind kind = Kind::none;
    std::optional<Color> color;
    double size = 4;         // circle: radius; square and cross: side
    std::optional<Color> strokeColor;
    double strokeWidth = 1;  // the cross: its line width
    friend bool operator==(const ChartDot&, const ChartDot&) = default;
};
enum class DotDefaults { point, selected };
// false: no dot; true: the default dot of its kind; an object with "type" "circle", "square" or "cross".
// A colour that names no colour is green. Other kinds give nullopt (not given).
[[nodiscard]] std::optional<ChartDot> chartDotFromJson(const ThemeLookup* theme, json::Element value,
                                                       DotDefaults defaults);

// The colour darkened by `percent` of its lightness (HSL), as the stroke of a dot. O(1).
[[nodiscard]] Color darkenColor(Color color, double percent = 40);
// The colour of `gradient` at `t` (0…1) by its stops. O(colours).
[[nodiscard]] Color gradientColorAt(const Gradient& gradient, double t);

// ---- axes and the chart's shared settings ----

struct ChartAxis {
    bool present = false;
    ControlPtr title;       // the "t" child, built as an element
    double titleSize = 16;
    bool showLabels = false; // a missing axis hides its labels
    double labelsSize = 22;
    std::optional<double> labelsInterval;
    // Custom labels, value → content element, in the order given (the first of a value wins).
    std::vector<std::pair<double, ControlPtr>> labels;
    friend bool operator==(const ChartAxis&, const ChartAxis&) = default;
};
enum ChartSide { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

struct ChartGrid {
    std::optional<double> interval;
    std::optional<ChartLine> line; // none: the chart's default grid line
    friend bool operator==(const ChartGrid&, const ChartGrid&) = default;
};

struct ChartTooltipLook {
    Color background;
    double radius = 4;
    double margin = 16;
    EdgeInsets padding{16, 8, 16, 8};
    std::optional<double> maxWidth;
    double rotateAngle = 0; // degrees
    double horizontalOffset = 0;
    std::optional<BorderSide> border;
    bool fitInsideHorizontally = false;
    bool fitInsideVertically = false;
    bool showOnTopOfChartBox = false;
    enum class Direction { automatic, top, bottom };
    Direction direction = Direction::automatic;
    friend bool operator==(const ChartTooltipLook&, const ChartTooltipLook&) = default;
};

// What a tooltip shows for one spot or rod.
struct ChartTooltipItem {
    std::string text;
    TextStyle style;
    TextAlign align = TextAlign::center;
    bool show = true;
    friend bool operator==(const ChartTooltipItem&, const ChartTooltipItem&) = default;
};

struct ChartCommon {
    std::array<ChartAxis, 4> axes; // by ChartSide
    std::optional<Border> border;
    std::optional<Color> background;
    bool interactive = true;
    bool sendsEvents = false; // "onChartEvent"
    std::optional<ChartGrid> horizontalGrid, verticalGrid;
    std::optional<double> minX, maxX, minY, maxY, baselineX, baselineY;
    ChartTooltipLook tooltip;
    std::optional<double> pointLineStart, pointLineEnd;
    std::optional<ImplicitAnimation> animate;
    bool disabled = false;
    friend bool operator==(const ChartCommon&, const ChartCommon&) = default;
};

// ---- line chart ----

struct LineChartPoint {
    double x = 0, y = 0;
    ChartTooltipItem tooltip;
    bool selected = false;
    bool showAboveLine = true, showBelowLine = true;
    std::optional<ChartDot> dot, selectedDot;
    std::optional<ChartSelectedLine> selectedBelowLine;
    friend bool operator==(const LineChartPoint&, const LineChartPoint&) = default;
};

struct LineChartArea {
    std::optional<Color> color;
    std::optional<Gradient> gradient;
    std::optional<ChartLine> spotLine;
    std::optional<double> cutOffY;
    friend bool operator==(const LineChartArea&, const LineChartArea&) = default;
};

struct LineChartSeries {
    std::string id;
    std::vector<LineChartPoint> points;
    Color color;
    std::optional<Gradient> gradient;
    double strokeWidth = 2;
    bool curved = false;
    bool capRound = false;
    std::vector<double> dash;
    std::optional<BoxShadow> shadow;
    bool preventCurveOverShooting = false;
    double curveOverShootingThreshold = 10.0;
    std::optional<LineChartArea> above, below;
    std::optional<ChartDot> dot, selectedDot;
    std::optional<ChartSelectedLine> selectedBelowLine;
    // The colour of the point at index `i` (by the gradient when there is one).
    [[nodiscard]] Color pointColor(std::size_t i, double minX, double maxX) const;
    friend bool operator==(const LineChartSeries&, const LineChartSeries&) = default;
};

struct LineChartModel {
    ChartCommon common;
    std::vector<std::shared_ptr<const LineChartSeries>> series;
    friend bool operator==(const LineChartModel& a, const LineChartModel& b);
};

// ---- bar chart ----

struct BarChartStackItem {
    double fromY = 0, toY = 0;
    Color color;
    std::optional<BorderSide> border;
    friend bool operator==(const BarChartStackItem&, const BarChartStackItem&) = default;
};

struct BarChartRod {
    double fromY = 0, toY = 0;
    std::optional<double> width;
    Color color;
    std::optional<Gradient> gradient;
    std::optional<BorderRadius> borderRadius;
    std::optional<BorderSide> border;
    bool hasBackground = false;
    std::optional<double> bgFromY, bgToY;
    std::optional<Color> bgColor;
    std::optional<Gradient> bgGradient;
    std::vector<BarChartStackItem> stack;
    ChartTooltipItem tooltip;
    bool selected = false;
    friend bool operator==(const BarChartRod&, const BarChartRod&) = default;
};

struct BarChartGroup {
    long long x = 0;
    std::optional<double> barsSpace;
    bool groupVertically = false;
    std::vector<BarChartRod> rods;
    friend bool operator==(const BarChartGroup&, const BarChartGroup&) = default;
};

struct BarChartModel {
    ChartCommon common;
    std::optional<double> groupsSpace;
    std::vector<BarChartGroup> groups;
    friend bool operator==(const BarChartModel&, const BarChartModel&) = default;
};

// ---- pie chart ----

struct PieChartSection {
    double value = 0;
    Color color;
    std::optional<double> radius;
    std::string title;
    TextStyle titleStyle;
    double titlePosition = 0.5;
    double badgePosition = 0.5;
    std::optional<BorderSide> border;
    ControlPtr badge;
    friend bool operator==(const PieChartSection&, const PieChartSection&) = default;
};

struct PieChartModel {
    std::optional<ImplicitAnimation> animate;
    bool sendsEvents = false;
    std::optional<Color> centerSpaceColor;
    std::optional<double> centerSpaceRadius;
    double sectionsSpace = 0;
    double startDegreeOffset = 0;
    std::vector<PieChartSection> sections;
    friend bool operator==(const PieChartModel&, const PieChartModel&) = default;
};

// Reuses the series decoded last time whose records (the series and its points) are the same objects, so
// a change to one point decodes one series. O(points of the changed series + series).
class LineSeriesCache {
public:
    [[nodiscard]] std::shared_ptr<const LineChartSeries> seriesFor(const ThemeLookup* theme, const AppState& state,
                                                                const ControlPtr& series);
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        ControlPtr record;
        std::vector<ControlPtr> points;
        std::shared_ptr<const LineChartSeries> decoded;
    };
    std::vector<Entry> m_entries;
    std::vector<Entry> m_next;
    friend LineChartModel decodeLineChart(const ThemeLookup*, const AppState&, const Control&, LineSeriesCache*);
};

// The chart's model from its record and the records below it in `state`. O(size of the subtree).
[[nodiscard]] LineChartModel decodeLineChart(const ThemeLookup* theme, const AppState& state, const Control& chart,
                                             LineSeriesCache* cache = nullptr);
[[nodiscard]] BarChartModel decodeBarChart(const ThemeLookup* theme, const AppState& state, const Control& chart);
[[nodiscard]] PieChartModel decodePieChart(const ThemeLookup* theme, const AppState& state, const Control& chart);

// ---- touch records ----

struct LineChartEventData {
    std::string type;
    std::vector<std::pair<int, int>> spots; // (series index, point index)
    [[nodiscard]] std::string toJson() const;
    friend bool operator==(const LineChartEventData&, const LineChartEventData&) = default;
};
struct BarChartEventData {
    std::string type;
    std::optional<int> groupIndex, rodIndex, stackItemIndex;
    [[nodiscard]] std::string toJson() const;
    friend bool operator==(const BarChartEventData&, const BarChartEventData&) = default;
};
struct PieChartEventData {
    std::string type;
    std::optional<int> sectionIndex;
    std::optional<double> lx, ly;
    [[nodiscard]] std::string toJson() const;
    friend bool operator==(const PieChartEventData&, const PieChartEventData&) = default;
};

// The pie chart's name for a touch kind ("TapDownEvent" → "tapDown"); "undefined" for other texts.
[[nodiscard]] std::string pieTouchType(std::string_view touchKind);

} // namespace kelvane
