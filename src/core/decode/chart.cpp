/*
 * Decodes line, bar and pie chart controls into chart models, and holds the shared helpers those
 * decoders use: lines, dots, colour mixing, and the JSON records of chart events. Attribute
 * readers run through readAttributeIsolated or json::fromAttribute, so a malformed attribute is
 * handled attribute by attribute and not for the whole chart. decodeCommon collects the axes,
 * grid, range and tooltip look that line and bar charts share. decodeLineChart builds one series
 * per "data" child, optionally through LineSeriesCache. seriesFor stages reused or new entries in
 * m_next, and decodeLineChart then moves m_next into m_entries at the end of each pass, so the two
 * must be called in that order.
 */
#include "core/decode/chart.h"

#include "core/decode/borders.h"
#include "core/decode/box.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/decode/gradient.h"
#include "core/decode/animation.h"
#include "core/util/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace kelvane {
namespace {

constexpr Color kInvalidDotColor = Color::fromArgb(0xFF4CAF50u); // a dot colour that names no colour
constexpr Color kDefaultLineColor = Color::fromArgb(0xFF00BCD4u); // cyan
constexpr Color kLineTooltipBackground = Color::fromArgb(0xFF607D8Bu); // blue grey
constexpr Color kRodTooltipColor = Color::fromArgb(0xFF607D8Bu);
// Used by chartAnimate when the chart has no "animate" attribute.
constexpr double kDefaultAnimationMs = 150;

std::vector<double> dashFrom(json::Object o, std::string_view key)
{
    std::vector<double> out;
    if (auto v = json::member(o, key)) {
        // Entries that are not numbers, or not above 0, are dropped without a report, so [4, -1,
        // "a"] gives [4].
        for (json::Element e : json::requireArray(*v, "dash_pattern"))
            if (auto d = json::toDouble(e); d && *d > 0)
                out.push_back(*d);
    }
    return out;
}

std::optional<Color> colorMember(const ThemeLookup* theme, json::Object o, std::string_view key)
{
    auto v = json::member(o, key);
    // An absent member gives nullopt. A present one is left to colorFromJson, including any error
    // it raises.
    return v ? colorFromJson(theme, *v) : std::nullopt;
}

// A colour member that, when given, must name a colour; one that does not is `invalid`.
std::optional<Color> dotColor(const ThemeLookup* theme, json::Object o, std::string_view key, Color invalid)
{
    auto v = json::member(o, key);
    if (!v)
        return std::nullopt;
    try {
        // An absent member stays nullopt, so the chart's default applies. A colour that is given
        // but unreadable becomes `invalid`, whether it resolves to nothing or throws.
        return colorFromJson(theme, *v).value_or(invalid);
    } catch (const DecodeError&) {
        return invalid;
    }
}

std::optional<std::vector<double>> chartDash(const Control& c, std::string_view attribute)
{
    return json::fromAttribute(c, attribute, [](json::Element e) -> std::optional<std::vector<double>> {
        std::vector<double> out;
        // Same filtering as dashFrom: only positive numbers are kept, and an empty array gives an
        // empty pattern.
        for (json::Element v : json::requireArray(e, "a dash pattern"))
            if (auto d = json::toDouble(v); d && *d > 0)
                out.push_back(*d);
        return out;
    });
}

std::optional<ChartDot> chartDotAttribute(const ThemeLookup* theme, const Control& c, std::string_view attribute,
                                     DotDefaults defaults)
{
    return json::fromAttribute(c, attribute,
                                   [&](json::Element e) { return chartDotFromJson(theme, e, defaults); });
}

std::optional<ChartSelectedLine> chartSelectedLineAttribute(const ThemeLookup* theme, const Control& c)
{
    return json::fromAttribute(c, "selectedBelowLine",
                                            [&](json::Element e) { return chartSelectedLineFromJson(theme, e); });
}

// A chart line attribute: nullopt when absent or describing no line.
std::optional<ChartLine> chartLineAttribute(const ThemeLookup* theme, const Control& c, std::string_view attribute)
{
    return json::fromAttribute(c, attribute, [&](json::Element e) { return chartLineFromJson(theme, e); });
}

std::optional<ChartGrid> chartGridAttribute(const ThemeLookup* theme, const Control& c, std::string_view attribute)
{
    return json::fromAttribute(c, attribute, [&](json::Element e) -> std::optional<ChartGrid> {
        ChartGrid grid;
        if (e.is_object()) {
            json::Object o = e.get_object();
            // An interval of 0 or less is dropped, which leaves the choice of interval unset.
            grid.interval = json::doubleAt(o, "interval");
            if (grid.interval && *grid.interval <= 0)
                grid.interval.reset();
        }
        // The grid line is read from the same object. A value that is not an object, or that has
        // no colour, width or dash, gives a grid with no line.
        grid.line = chartLineFromJson(theme, e);
        return grid;
    });
}

std::optional<double> chartNumber(const Control& c, std::string_view attribute)
{
    return readAttributeIsolated(c, attribute, [&]() -> std::optional<double> {
        const std::string* text = c.attr(attribute);
        // An absent attribute is simply no number. Present text that is not a finite number is
        // raised as a DecodeError inside readAttributeIsolated.
        if (!text)
            return std::nullopt;
        auto v = c.attrDouble(attribute);
        if (!v || !std::isfinite(*v))
            throw DecodeError("not a number");
        return v;
    });
}

std::optional<Color> chartColor(const ThemeLookup* theme, const Control& c, std::string_view attribute)
{
    return readAttributeIsolated(c, attribute, [&] { return parseColor(theme, c, attribute); });
}

std::optional<Gradient> chartGradient(const ThemeLookup* theme, const Control& c, std::string_view attribute)
{
    return readAttributeIsolated(c, attribute, [&] { return parseGradient(theme, c, attribute); });
}

std::optional<BorderSide> chartBorderSide(const ThemeLookup* theme, const Control& c, std::string_view attribute)
{
    return readAttributeIsolated(c, attribute, [&] { return parseBorderSide(theme, c, attribute); });
}

TextAlign chartTextAlign(const Control& c, std::string_view attribute)
{
    const auto text = c.attrString(attribute);
    // A missing or unknown alignment centres the text.
    return parseTextAlign(text ? std::optional<std::string_view>(*text) : std::nullopt, TextAlign::center);
}

// The visible children of `c`, in order.
std::vector<ControlPtr> visibleChildren(const AppState& state, const Control& c)
{
    std::vector<ControlPtr> out;
    out.reserve(c.childIds.size());
    // Children whose id has no record, and invisible children, are skipped; the order of childIds
    // is kept.
    for (const std::string& id : c.childIds)
        if (ControlPtr child = state.get(id); child && child->isVisible())
            out.push_back(std::move(child));
    return out;
}

ChartAxis decodeAxis(const AppState& state, const Control& axis)
{
    ChartAxis out;
    out.present = true;
    // The title size defaults to 16 and the label size to 22.
    out.titleSize = chartNumber(axis, "titleSize").value_or(16);
    out.showLabels = axis.attrBool("showLabels", true);
    out.labelsSize = chartNumber(axis, "labelsSize").value_or(22);
    out.labelsInterval = chartNumber(axis, "labelsInterval");
    // A non-positive interval is reported and removed.
    if (out.labelsInterval && *out.labelsInterval <= 0) {
        reportMalformedAttribute(axis, "labelsInterval", "an interval must be above 0; the chart chooses one");
        out.labelsInterval.reset();
    }
    for (const ControlPtr& child : visibleChildren(state, axis)) {
        if (child->name == "t") {
            // Only the first visible child named "t" becomes the title.
            if (!out.title)
                out.title = child;
        } else if (child->name == "l" || (!child->name && child->type == "l")) {
            const auto value = chartNumber(*child, "value");
            if (!value) {
                reportMalformedAttribute(*child, "value", "a label needs a \"value\"; the label is left out");
                continue;
            }
            const auto content = visibleChildren(state, *child);
            // The label's first visible child is its content; a label with none is skipped
            // silently.
            if (content.empty())
                continue; // a label without content shows nothing
            // When two labels share a value, the first one is kept and later ones are ignored.
            if (std::none_of(out.labels.begin(), out.labels.end(), [&](const auto& l) { return l.first == *value; }))
                out.labels.emplace_back(*value, content.front());
        }
    }
    return out;
}

// A range whose minimum lies above its maximum is reported and dropped: the data's range is used.
void checkRange(const Control& chart, std::optional<double>& min, std::optional<double>& max, std::string_view minName)
{
    // Both ends are dropped together. Example: miny 10 with maxy 5 leaves neither bound set.
    if (min && max && *min > *max) {
        reportMalformedAttribute(chart, minName, "the minimum lies above the maximum; the data's range is used");
        min.reset();
        max.reset();
    }
}

ChartCommon decodeCommon(const ThemeLookup* theme, const AppState& state, const Control& c, bool line)
{
    ChartCommon out;
    for (const ControlPtr& child : visibleChildren(state, c)) {
        // Only children of type "axis" that carry a name can be axes.
        if (child->type != "axis" || !child->name)
            continue;
        static constexpr std::pair<std::string_view, ChartSide> kSides[] = {
            {"l", kLeft}, {"t", kTop}, {"r", kRight}, {"b", kBottom}};
        for (const auto& [name, side] : kSides)
            if (*child->name == name && !out.axes[side].present)
                out.axes[side] = decodeAxis(state, *child);
    }
    out.border = readAttributeIsolated(c, "border", [&] { return parseBorder(theme, c); });
    out.background = chartColor(theme, c, "bgcolor");
    out.interactive = c.attrBool("interactive", true);
    out.sendsEvents = c.attrBool("onChartEvent", false);
    out.horizontalGrid = chartGridAttribute(theme, c, "horizontalGridLines");
    out.verticalGrid = chartGridAttribute(theme, c, "verticalGridLines");
    out.minY = chartNumber(c, "miny");
    out.maxY = chartNumber(c, "maxy");
    out.baselineY = chartNumber(c, "baseliney");
    checkRange(c, out.minY, out.maxY, "miny");

    ChartTooltipLook& t = out.tooltip;
    // The theme's "secondary" colour is looked up by role name, and kLineTooltipBackground stands
    // in when there is no theme or no such role.
    const Color secondary = theme ? themeRoleColor(*theme, "secondary").value_or(kLineTooltipBackground)
                                  : kLineTooltipBackground;
    // Line charts default to kLineTooltipBackground, while other charts use the secondary colour.
    t.background = chartColor(theme, c, "tooltipBgColor").value_or(line ? kLineTooltipBackground : secondary);
    t.radius = chartNumber(c, "tooltipRoundedRadius").value_or(4);
    t.margin = chartNumber(c, "tooltipMargin").value_or(16);
    // Default padding is EdgeInsets{16, 8, 16, 8}.
    t.padding = readAttributeIsolated(c, "tooltipPadding", [&] { return parseEdgeInsets(c, "tooltipPadding"); })
                    .value_or(EdgeInsets{16, 8, 16, 8});
    t.rotateAngle = chartNumber(c, "tooltipRotateAngle").value_or(0);
    t.horizontalOffset = chartNumber(c, "tooltipHorizontalOffset").value_or(0);
    t.border = chartBorderSide(theme, c, "tooltipBorderSide");
    t.fitInsideHorizontally = c.attrBool("tooltipFitInsideHorizontally", false);
    t.fitInsideVertically = c.attrBool("tooltipFitInsideVertically", false);
    out.disabled = c.isDisabled();
    return out;
}

std::optional<ImplicitAnimation> chartAnimate(const Control& c)
{
    // Without the attribute the default is kDefaultAnimationMs × 1000, which gives
    // Duration(150000), with a linear curve. When the attribute is present, parseAnimation
    // decides.
    if (!c.attr("animate"))
        return ImplicitAnimation{Duration(static_cast<long long>(kDefaultAnimationMs * 1000)), Curve::linear};
    return readAttributeIsolated(c, "animate", [&] { return parseAnimation(c, "animate"); });
}

ChartTooltipItem chartTooltipItem(const ThemeLookup* theme, const Control& c, std::string defaultText, Color defaultColor)
{
    ChartTooltipItem item;
    item.text = c.attrString("tooltip", defaultText);
    item.style = readAttributeIsolated(c, "tooltipStyle", [&] { return parseTextStyle(theme, c, "tooltipStyle"); })
                     .value_or(TextStyle{});
    if (!item.style.color)
        item.style.color = defaultColor;
    item.align = chartTextAlign(c, "tooltipAlign");
    item.show = c.attrBool("showTooltip", true);
    return item;
}

// The area above or below a line: its colour, gradient, spot line and cut-off, by their attribute names.
std::optional<LineChartArea> chartArea(const ThemeLookup* theme, const Control& c, std::string_view colorName,
                                        std::string_view gradientName, std::string_view lineName,
                                        std::string_view cutOffName)
{
    // An area exists only when its colour, gradient or line attribute is present. A cut-off on its
    // own creates no area.
    if (!c.attr(colorName) && !c.attr(gradientName) && !c.attr(lineName))
        return std::nullopt;
    LineChartArea area;
    area.color = chartColor(theme, c, colorName);
    area.gradient = chartGradient(theme, c, gradientName);
    area.spotLine = chartLineAttribute(theme, c, lineName);
    area.cutOffY = chartNumber(c, cutOffName);
    return area;
}

LineChartSeries decodeSeries(const ThemeLookup* theme, const Control& c, const std::vector<ControlPtr>& points)
{
    LineChartSeries s;
    s.id = c.id;
    s.color = chartColor(theme, c, "color").value_or(kDefaultLineColor);
    s.gradient = chartGradient(theme, c, "gradient");
    // The stroke width defaults to 2, and a negative width is clamped to 0.
    s.strokeWidth = std::max(0.0, chartNumber(c, "strokeWidth").value_or(2));
    s.curved = c.attrBool("curved", false);
    s.capRound = c.attrBool("strokeCapRound", false);
    s.dash = chartDash(c, "dashPattern").value_or(std::vector<double>{});
    if (auto shadows = readAttributeIsolated(c, "shadow", [&] { return parseBoxShadow(theme, c, "shadow"); });
        shadows && !shadows->empty())
        s.shadow = shadows->front();
    s.preventCurveOverShooting = c.attrBool("preventCurveOverShooting", false);
    s.curveOverShootingThreshold = chartNumber(c, "preventCurveOverShootingThreshold").value_or(10.0);
    s.above = chartArea(theme, c, "aboveLineBgcolor", "aboveLineGradient", "aboveLine", "aboveLineCutoffY");
    s.below = chartArea(theme, c, "belowLineBgcolor", "belowLineGradient", "belowLine", "belowLineCutoffY");
    s.dot = chartDotAttribute(theme, c, "point", DotDefaults::point);
    s.selectedDot = chartDotAttribute(theme, c, "selectedPoint", DotDefaults::selected);
    s.selectedBelowLine = chartSelectedLineAttribute(theme, c);
    // The default tooltip colour is the gradient's first colour when there is one, and otherwise
    // the series colour.
    const Color tooltipColor = s.gradient && !s.gradient->colors.empty() ? s.gradient->colors.front() : s.color;

    s.points.reserve(points.size());
    for (const ControlPtr& p : points) {
        const auto x = chartNumber(*p, "x");
        const auto y = chartNumber(*p, "y");
        if (!x || !y) {
            // The report names the missing coordinate. When both are missing, "x" is reported.
            if (x)
                reportMalformedAttribute(*p, "y", "a point needs \"x\" and \"y\"; the point is left out");
            else
                reportMalformedAttribute(*p, "x", "a point needs \"x\" and \"y\"; the point is left out");
            continue;
        }
        LineChartPoint point;
        point.x = *x;
        point.y = *y;
        // The default tooltip text is the formatted y value.
        point.tooltip = chartTooltipItem(theme, *p, text::formatDouble(*y), tooltipColor);
        point.selected = p->attrBool("selected", false);
        point.showAboveLine = p->attrBool("showAboveLine", true);
        point.showBelowLine = p->attrBool("showBelowLine", true);
        // Most points set none of these: skip the JSON reads then.
        if (p->attr("point"))
            point.dot = chartDotAttribute(theme, *p, "point", DotDefaults::point);
        if (p->attr("selectedPoint"))
            point.selectedDot = chartDotAttribute(theme, *p, "selectedPoint", DotDefaults::selected);
        if (p->attr("selectedBelowLine"))
            point.selectedBelowLine = chartSelectedLineAttribute(theme, *p);
        s.points.push_back(std::move(point));
    }
    return s;
}

std::optional<BorderRadius> chartRadius(const Control& c, std::string_view attribute)
{
    return readAttributeIsolated(c, attribute, [&] { return parseBorderRadius(c, attribute); });
}

} // namespace

// ---- shared values ----

std::optional<ChartLine> chartLineFromJson(const ThemeLookup* theme, json::Element value)
{
    // Anything that is not an object describes no line.
    if (!value.is_object())
        return std::nullopt;
    json::Object o = value.get_object();
    const auto colorValue = json::member(o, "color");
    const auto width = json::member(o, "width");
    const auto dash = json::member(o, "dash_pattern");
    // An object needs at least one of "color", "width" or "dash_pattern" to count as a line.
    if (!colorValue && !width && !dash)
        return std::nullopt;
    ChartLine line;
    if (colorValue) {
        try {
            // An unresolved or unparsable colour gives the same fallback value, instead of
            // failing.
            line.color = colorFromJson(theme, *colorValue).value_or(Color::fromArgb(0xFF000000u));
        } catch (const DecodeError&) {
            line.color = Color::fromArgb(0xFF000000u);
        }
    }
    // The width defaults to 2 and is clamped at 0.
    line.width = std::max(0.0, json::doubleAt(o, "width", 2.0));
    line.dash = dashFrom(o, "dash_pattern");
    return line;
}

std::optional<ChartSelectedLine> chartSelectedLineFromJson(const ThemeLookup* theme, json::Element value)
{
    if (value.is_bool()) {
        // false keeps a line value of width 0; true gives a colourless line of width 3, so the
        // chart's own colour applies.
        if (!value.get_bool().value())
            return ChartSelectedLine{Color::fromArgb(0xFF000000u), 0, {}};
        return ChartSelectedLine{std::nullopt, 3, {}};
    }
    if (!value.is_object())
        return std::nullopt;
    json::Object o = value.get_object();
    ChartSelectedLine line;
    // Here an absent colour stays nullopt, and any colour error is not caught.
    line.color = colorMember(theme, o, "color");
    line.width = std::max(0.0, json::doubleAt(o, "width", 2.0));
    line.dash = dashFrom(o, "dash_pattern");
    return line;
}

std::optional<ChartDot> chartDotFromJson(const ThemeLookup* theme, json::Element value, DotDefaults defaults)
{
    if (value.is_bool()) {
        // false gives the default ChartDot.
        if (!value.get_bool().value())
            return ChartDot{}; // an invisible dot
        ChartDot dot;
        dot.kind = ChartDot::Kind::circle;
        // true gives a circle sized by `defaults`: size 4 with stroke 1 for a point, size 8 with
        // stroke 2 for a selected point.
        dot.size = defaults == DotDefaults::point ? 4 : 8;
        dot.strokeWidth = defaults == DotDefaults::point ? 1 : 2;
        return dot;
    }
    // Values that are neither bool nor object give nullopt.
    if (!value.is_object())
        return std::nullopt;
    json::Object o = value.get_object();
    const std::string type = json::stringAt(o, "type").value_or("");
    ChartDot dot;
    if (type == "circle") {
        dot.kind = ChartDot::Kind::circle;
        // A circle's size comes from "radius", while a square and a cross read "size".
        dot.size = json::doubleAt(o, "radius", 4);
        dot.strokeWidth = json::doubleAt(o, "stroke_width", 1.0);
        dot.strokeColor = dotColor(theme, o, "stroke_color", kInvalidDotColor);
    } else if (type == "square") {
        dot.kind = ChartDot::Kind::square;
        dot.size = json::doubleAt(o, "size", 4.0);
        dot.strokeWidth = json::doubleAt(o, "stroke_width", 1.0);
        dot.strokeColor = dotColor(theme, o, "stroke_color", kInvalidDotColor);
    } else if (type == "cross") {
        dot.kind = ChartDot::Kind::cross;
        dot.size = json::doubleAt(o, "size", 8.0);
        // A cross reads its stroke from "width" and takes no stroke colour.
        dot.strokeWidth = json::doubleAt(o, "width", 2.0);
    } else {
        // An unknown or missing "type" gives the same default dot as false.
        return ChartDot{}; // an unknown type draws no dot of its own
    }
    // Every dot kind reads "color" the same way; a given but unreadable one becomes
    // kInvalidDotColor.
    dot.color = dotColor(theme, o, "color", kInvalidDotColor);
    return dot;
}

Color darkenColor(Color color, double percent)
{
    // HSL lightness lowered by `percent` points.
    const double r = color.red() / 255.0, g = color.green() / 255.0, b = color.blue() / 255.0;
    const double maxC = std::max({r, g, b}), minC = std::min({r, g, b});
    double h = 0, s = 0;
    // Converts to HSL with hue and lightness in 0..1, lowers the lightness and converts back,
    // keeping the alpha.
    double l = (maxC + minC) / 2;
    const double d = maxC - minC;
    // Grey has no chroma: hue and saturation stay 0, and the result below is grey with the new
    // lightness.
    if (d > 0) {
        s = l > 0.5 ? d / (2 - maxC - minC) : d / (maxC + minC);
        if (maxC == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (maxC == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    // Example: grey 128 has a lightness of about 0.502. A percent of 20 lowers it to about 0.302,
    // and each channel becomes round(0.302 × 255) = 77.
    l = std::clamp(l - percent / 100.0, 0.0, 1.0);
    auto hue = [](double p, double q, double t) {
        if (t < 0)
            t += 1;
        if (t > 1)
            t -= 1;
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    double rr = l, gg = l, bb = l;
    if (s > 0) {
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        rr = hue(p, q, h + 1.0 / 3);
        gg = hue(p, q, h);
        bb = hue(p, q, h - 1.0 / 3);
    }
    // Channels are clamped to 0..1 before rounding, so the cast cannot overflow.
    auto byte = [](double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return Color::fromRgba(byte(rr), byte(gg), byte(bb), color.alpha());
}

Color gradientColorAt(const Gradient& gradient, double t)
{
    const auto& colors = gradient.colors;
    // No colours give a default Color, and a single colour is returned for every t.
    if (colors.empty())
        return Color{};
    if (colors.size() == 1)
        return colors.front();
    const std::size_t n = colors.size();
    auto stopAt = [&](std::size_t i) {
        // Stops are used only when their count matches the colours; otherwise the colours are
        // spaced evenly from 0 to 1.
        return gradient.stops && gradient.stops->size() == n ? (*gradient.stops)[i] : double(i) / double(n - 1);
    };
    if (t <= stopAt(0))
        return colors.front();
    for (std::size_t i = 1; i < n; ++i) {
        const double s0 = stopAt(i - 1), s1 = stopAt(i);
        if (t <= s1) {
            // Two equal stops give f = 1, which means an instant switch to the later colour.
            const double f = s1 > s0 ? (t - s0) / (s1 - s0) : 1.0;
            const Color a = colors[i - 1], b = colors[i];
            // Example: red 0 to 200 with stops 0 and 1 at t = 0.25 mixes to round(0 + 200 × 0.25)
            // = 50.
            auto mix = [f](std::uint8_t x, std::uint8_t y) { return std::uint8_t(std::lround(x + (y - x) * f)); };
            return Color::fromRgba(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                                   mix(a.alpha(), b.alpha()));
        }
    }
    // A t beyond the last stop takes the last colour.
    return colors.back();
}

Color LineChartSeries::pointColor(std::size_t i, double minX, double maxX) const
{
    if (gradient && gradient->kind == Gradient::Kind::linear && i < points.size()) {
        // Only a linear gradient maps x to a colour. Example: minX 0, maxX 10 and a point at x 5
        // give t = 0.5. An empty x range reads as 0.
        const double t = maxX > minX ? (points[i].x - minX) / (maxX - minX) : 0.0;
        return gradientColorAt(*gradient, std::clamp(t, 0.0, 1.0));
    }
    // Other gradients, or an index out of range, use the gradient's first colour and then the
    // series colour.
    if (gradient && !gradient->colors.empty())
        return gradient->colors.front();
    return color;
}

bool operator==(const LineChartModel& a, const LineChartModel& b)
{
    if (!(a.common == b.common) || a.series.size() != b.series.size())
        return false;
    for (std::size_t i = 0; i < a.series.size(); ++i)
        if (a.series[i] != b.series[i] && !(*a.series[i] == *b.series[i]))
            return false;
    return true;
}

// ---- charts ----

std::shared_ptr<const LineChartSeries> LineSeriesCache::seriesFor(const ThemeLookup* theme, const AppState& state,
                                                               const ControlPtr& series)
{
    std::vector<ControlPtr> points = visibleChildren(state, *series);
    // The entries from the previous pass are searched in order. A match needs the same series
    // record and the same points, in the same order.
    for (Entry& e : m_entries) {
        if (e.record == series && e.points.size() == points.size() &&
            std::equal(points.begin(), points.end(), e.points.begin())) {
            // The entry is carried into m_next so that it survives this pass.
            m_next.push_back(e);
            return e.decoded;
        }
    }
    auto decoded = std::make_shared<const LineChartSeries>(decodeSeries(theme, *series, points));
    // A series that does not match is decoded and staged with the points it was decoded from.
    m_next.push_back({series, std::move(points), decoded});
    return decoded;
}

LineChartModel decodeLineChart(const ThemeLookup* theme, const AppState& state, const Control& chart,
                               LineSeriesCache* cache)
{
    LineChartModel model;
    model.common = decodeCommon(theme, state, chart, true);
    model.common.animate = chartAnimate(chart);
    ChartCommon& c = model.common;
    c.minX = chartNumber(chart, "minx");
    c.maxX = chartNumber(chart, "maxx");
    c.baselineX = chartNumber(chart, "baselinex");
    checkRange(chart, c.minX, c.maxX, "minx");
    c.tooltip.maxWidth = chartNumber(chart, "tooltipMaxContentWidth").value_or(120.0);
    c.tooltip.showOnTopOfChartBox = chart.attrBool("tooltipShowOnTopOfChartBoxArea", false);
    c.pointLineStart = chartNumber(chart, "pointLineStart");
    c.pointLineEnd = chartNumber(chart, "pointLineEnd");
    for (const ControlPtr& child : visibleChildren(state, chart)) {
        if (child->type != "data")
            continue;
        if (cache)
            model.series.push_back(cache->seriesFor(theme, state, child));
        else
            model.series.push_back(
                std::make_shared<const LineChartSeries>(decodeSeries(theme, *child, visibleChildren(state, *child))));
    }
    if (cache) {
        // Only series seen in this pass are kept for the next one; the others are dropped.
        cache->m_entries = std::move(cache->m_next);
        cache->m_next.clear();
    }
    return model;
}

BarChartModel decodeBarChart(const ThemeLookup* theme, const AppState& state, const Control& chart)
{
    BarChartModel model;
    model.common = decodeCommon(theme, state, chart, false);
    model.common.animate = chartAnimate(chart);
    // Bar charts leave the tooltip width unset by default, whereas line charts default it to 120.
    model.common.tooltip.maxWidth = chartNumber(chart, "tooltipMaxWidth");
    const std::string direction = chart.attrString("tooltipDirection", "");
    // Only "top" and "bottom" are recognised; any other value means automatic.
    model.common.tooltip.direction = direction == "top"      ? ChartTooltipLook::Direction::top
                                     : direction == "bottom" ? ChartTooltipLook::Direction::bottom
                                                             : ChartTooltipLook::Direction::automatic;
    model.groupsSpace = chartNumber(chart, "groupsSpace");
    const Color primary = theme ? themeRoleColor(*theme, "primary").value_or(kDefaultLineColor) : kDefaultLineColor;
    for (const ControlPtr& g : visibleChildren(state, chart)) {
        if (g->type != "group")
            continue;
        BarChartGroup group;
        // A group's x is an integer and defaults to 0.
        group.x = g->attrInt("x", 0);
        group.barsSpace = chartNumber(*g, "barsSpace");
        group.groupVertically = g->attrBool("groupVertically", false);
        for (const ControlPtr& r : visibleChildren(state, *g)) {
            BarChartRod rod;
            rod.fromY = chartNumber(*r, "fromY").value_or(0);
            rod.toY = chartNumber(*r, "toY").value_or(0);
            rod.width = chartNumber(*r, "width");
            const auto rodColor = chartColor(theme, *r, "color");
            // Rods without a colour use the theme's "primary" colour, and kDefaultLineColor when
            // there is no theme or no such role.
            rod.color = rodColor.value_or(primary);
            rod.gradient = chartGradient(theme, *r, "gradient");
            rod.borderRadius = chartRadius(*r, "borderRadius");
            rod.border = chartBorderSide(theme, *r, "borderSide");
            rod.bgFromY = chartNumber(*r, "bgFromY");
            rod.bgToY = chartNumber(*r, "bgToY");
            rod.bgColor = chartColor(theme, *r, "bgColor");
            rod.bgGradient = chartGradient(theme, *r, "bgGradient");
            // A background counts as given when any background attribute is present, even one that
            // did not read.
            rod.hasBackground = r->attr("bgFromY") || r->attr("bgToY") || r->attr("bgColor") || r->attr("bgGradient");
            for (const ControlPtr& s : visibleChildren(state, *r)) {
                const auto from = chartNumber(*s, "fromY");
                const auto stackColor = chartColor(theme, *s, "color");
                if (!from || !stackColor) {
                    // A stack item needs both "fromY" and "color". When both are missing, "fromY"
                    // is reported.
                    if (from)
                        reportMalformedAttribute(*s, "color", "a stack item needs a \"color\"; the item is left out");
                    else
                        reportMalformedAttribute(*s, "fromY", "a stack item needs \"fromY\"; the item is left out");
                    continue;
                }
                rod.stack.push_back({*from, chartNumber(*s, "toY").value_or(0), *stackColor, chartBorderSide(theme, *s, "borderSide")});
            }
            // The tooltip colour falls back from the gradient's first colour to the rod's own
            // colour and then to kRodTooltipColor, never to the primary default.
            const Color tooltipColor = rod.gradient && !rod.gradient->colors.empty() ? rod.gradient->colors.front()
                                       : rodColor                                    ? *rodColor
                                                                                     : kRodTooltipColor;
            rod.tooltip = chartTooltipItem(theme, *r, text::formatDouble(rod.toY), tooltipColor);
            rod.selected = r->attrBool("selected", false);
            group.rods.push_back(std::move(rod));
        }
        model.groups.push_back(std::move(group));
    }
    return model;
}

PieChartModel decodePieChart(const ThemeLookup* theme, const AppState& state, const Control& chart)
{
    PieChartModel model;
    model.animate = chartAnimate(chart);
    model.sendsEvents = chart.attrBool("onChartEvent", false);
    model.centerSpaceColor = chartColor(theme, chart, "centerSpaceColor");
    model.centerSpaceRadius = chartNumber(chart, "centerSpaceRadius");
    // A negative radius is dropped without a report.
    if (model.centerSpaceRadius && *model.centerSpaceRadius < 0)
        model.centerSpaceRadius.reset();
    model.sectionsSpace = std::max(0.0, chartNumber(chart, "sectionsSpace").value_or(0));
    model.startDegreeOffset = chartNumber(chart, "startDegreeOffset").value_or(0);
    const Color primary = theme ? themeRoleColor(*theme, "primary").value_or(kDefaultLineColor) : kDefaultLineColor;
    for (const ControlPtr& s : visibleChildren(state, chart)) {
        if (s->type != "section")
            continue;
        PieChartSection section;
        section.value = chartNumber(*s, "value").value_or(0);
        // A negative value is reported and counts as 0, so the section is kept.
        if (section.value < 0) {
            reportMalformedAttribute(*s, "value", "a section's value cannot be negative; it counts as 0");
            section.value = 0;
        }
        section.color = chartColor(theme, *s, "color").value_or(primary);
        section.radius = chartNumber(*s, "radius");
        section.title = s->attrString("title", "");
        section.titleStyle =
            readAttributeIsolated(*s, "titleStyle", [&] { return parseTextStyle(theme, *s, "titleStyle"); })
                .value_or(TextStyle{});
        // The title and badge positions both default to 0.5.
        section.titlePosition = chartNumber(*s, "titlePosition").value_or(0.5);
        section.badgePosition = chartNumber(*s, "badgePosition").value_or(0.5);
        section.border = chartBorderSide(theme, *s, "borderSide");
        for (const ControlPtr& child : visibleChildren(state, *s))
            if (child->name == "badge") {
                section.badge = child;
                break;
            }
        model.sections.push_back(std::move(section));
    }
    return model;
}

// ---- touch records ----

std::string LineChartEventData::toJson() const
{
    // An ordered_json keeps keys in insertion order, so "type" comes before "spots".
    nlohmann::ordered_json spotList = nlohmann::ordered_json::array();
    for (const auto& [bar, spot] : spots)
        spotList.push_back(nlohmann::ordered_json{{"bar_index", bar}, {"spot_index", spot}});
    return nlohmann::ordered_json{{"type", type}, {"spots", spotList}}.dump();
}

namespace {
// An absent value is written as JSON null, so every key is always present.
nlohmann::ordered_json orNull(const std::optional<int>& v) { return v ? nlohmann::ordered_json(*v) : nullptr; }
nlohmann::ordered_json orNull(const std::optional<double>& v) { return v ? nlohmann::ordered_json(*v) : nullptr; }
} // namespace

std::string BarChartEventData::toJson() const
{
    return nlohmann::ordered_json{{"type", type},
                                  {"group_index", orNull(groupIndex)},
                                  {"rod_index", orNull(rodIndex)},
                                  {"stack_item_index", orNull(stackItemIndex)}}
        .dump();
}

std::string PieChartEventData::toJson() const
{
    return nlohmann::ordered_json{
        {"type", type}, {"section_index", orNull(sectionIndex)}, {"lx", orNull(lx)}, {"ly", orNull(ly)}}
        .dump();
}

std::string pieTouchType(std::string_view touchKind)
{
    // Maps each touch kind's name to the event type sent to the app.
    static const std::map<std::string_view, std::string_view> kNames = {
        {"TapDownEvent", "tapDown"},           {"TapUpEvent", "tapUp"},
        {"TapCancelEvent", "tapCancel"},       {"PanDownEvent", "panDown"},
        {"PanStartEvent", "panStart"},         {"PanUpdateEvent", "panUpdate"},
        {"PanCancelEvent", "panCancel"},       {"PanEndEvent", "panEnd"},
        {"LongPressStart", "longPressStart"},  {"LongPressMoveUpdate", "longPressMoveUpdate"},
        {"LongPressEnd", "longPressEnd"},      {"PointerEnterEvent", "pointerEnter"},
        {"PointerHoverEvent", "pointerHover"}, {"PointerExitEvent", "pointerExit"},
    };
    const auto it = kNames.find(touchKind);
    // Kinds that are not in the table are sent as "undefined".
    return std::string(it == kNames.end() ? "undefined" : it->second);
}

} // namespace kelvane
