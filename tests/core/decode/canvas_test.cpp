/*
 * Exercises the canvas decoder, which turns control records into drawable shapes, and the cache
 * that keeps decoded shapes between updates. Small helpers build a Control by hand, decode it
 * against an empty state, and pull the expected variant alternative out of the result. The tests
 * build up from the parts: first paint and gradient JSON, then path element lists, then each shape
 * type with its defaults. They go on to the stderr reports for shapes that cannot be drawn. Last
 * comes CanvasShapeCache, which must decode again only the records that changed, including a text
 * whose span child changed in the state.
 */
#include "core/app_state.h"
#include "core/decode/canvas.h"
#include "decode_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvane {
namespace {

using testing::controlWith;

// Builds a shape's control record directly, without an app state. Children are listed by id only,
// so any child record must be placed in a state separately.
ControlPtr shapeRecord(std::string id, std::string type, std::vector<AttributeMap::Entry> attrs,
                       std::vector<std::string> childIds = {}, std::string pid = "canvas")
{
    auto c = std::make_shared<Control>();
    c->id = std::move(id);
    c->pid = std::move(pid);
    c->type = std::move(type);
    c->attrs = AttributeMap(std::move(attrs));
    c->childIds = std::move(childIds);
    return c;
}

// Decodes against an empty state, so a shape that reads child records finds none here.
std::optional<CanvasShape> decode(const ControlPtr& c, const ThemeLookup* theme = nullptr)
{
    return decodeCanvasShape(theme, ControlTreeViewModel{c, {}});
}

// Unwraps the expected alternative. std::get throws bad_variant_access when the decoder produced a
// different shape type, which fails the test.
template <class T>
const T& as(const std::optional<CanvasShape>& shape)
{
    EXPECT_TRUE(shape.has_value());
    return std::get<T>(shape->data);
}

TEST(CanvasPaint, AbsentKeysGiveOpaqueBlackFilledHairlineAntiAliased)
{
    // An empty object gives the default-constructed Paint; the lines after it spell out what that
    // default holds.
    const Paint p = paintFromJson(nullptr, json::parse("{}"));
    EXPECT_EQ(p, Paint{});
    EXPECT_EQ(p.color, Color::fromArgb(0xFF000000u));
    EXPECT_EQ(p.style, PaintStyle::fill);
    EXPECT_EQ(p.strokeWidth, 0.0);
    EXPECT_EQ(p.strokeMiterLimit, 4.0);
    EXPECT_TRUE(p.antiAlias);
    // null is treated like an empty object rather than rejected.
    EXPECT_EQ(paintFromJson(nullptr, json::parse("null")), Paint{});
}

TEST(CanvasPaint, EveryKeyIsReadLenientlyAndNamesMatchAnyCase)
{
    testing::FakeTheme theme;
    theme.colors[ColorRole::primary] = Color::fromArgb(0xFF112233u);
    // Values are read leniently: booleans and numbers may come as strings, and the dash list may
    // mix numbers with numeric strings. The colour name primary is looked up in the theme's colour
    // roles.
    const Paint p = paintFromJson(&theme, json::parse(R"({"color": "primary", "blend_mode": "MULTIPLY",
        "anti_alias": "false", "stroke_width": "3.5", "stroke_cap": "round", "stroke_join": "bevel",
        "stroke_miter_limit": 9, "style": "stroke", "stroke_dash_pattern": [10, "5"], "blur_image": [2, 3]})"));
    EXPECT_EQ(p.color, Color::fromArgb(0xFF112233u));
    EXPECT_EQ(p.blendMode, BlendMode::multiply);
    EXPECT_FALSE(p.antiAlias);
    EXPECT_EQ(p.strokeWidth, 3.5);
    EXPECT_EQ(p.strokeCap, StrokeCap::round);
    EXPECT_EQ(p.strokeJoin, StrokeJoin::bevel);
    EXPECT_EQ(p.strokeMiterLimit, 9);
    EXPECT_EQ(p.style, PaintStyle::stroke);
    EXPECT_EQ(p.dashPattern, (std::vector<double>{10, 5}));
    // A two-element blur_image list gives separate x and y sigmas.
    ASSERT_TRUE(p.blur);
    EXPECT_EQ(p.blur->sigmaX, 2);
    EXPECT_EQ(p.blur->sigmaY, 3);

    // A text that is no colour paints black; unknown names take the defaults.
    const Paint q =
        paintFromJson(nullptr, json::parse(R"({"color": "#zz00", "blend_mode": "nope", "stroke_cap": "x"})"));
    EXPECT_EQ(q.color, Color::fromArgb(0xFF000000u));
    EXPECT_EQ(q.blendMode, BlendMode::srcOver);
    EXPECT_EQ(q.strokeCap, StrokeCap::butt);
}

TEST(CanvasGradient, PointsAreCanvasPixelsGivenAsListsOrObjects)
{
    // Gradient points are canvas coordinates, each given as a two-element list or as an x/y
    // object, and their values may be numeric strings.
    auto linear = canvasGradientFromJson(nullptr, json::parse(R"({"type": "linear", "begin": [10, 20],
        "end": {"x": 30, "y": "40"}, "colors": ["red", "#0000FF"], "color_stops": [0.25, 1], "tile_mode": "MIRROR"})"));
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->begin, (Offset{10, 20}));
    EXPECT_EQ(linear->end, (Offset{30, 40}));
    EXPECT_EQ(linear->colors.size(), 2u);
    EXPECT_EQ(linear->stops, (std::vector<double>{0.25, 1}));
    EXPECT_EQ(linear->tileMode, TileMode::mirror);

    // Without color_stops the stops stay unset, so the colours are spaced evenly.
    auto radial = canvasGradientFromJson(nullptr, json::parse(R"({"type": "radial", "center": [5, 6], "radius": 7,
        "focal": [1, 2], "focal_radius": 3, "colors": ["red", "blue"]})"));
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->center, (Offset{5, 6}));
    EXPECT_EQ(radial->radius, 7);
    EXPECT_EQ(radial->focal, (Offset{1, 2}));
    EXPECT_EQ(radial->focalRadius, 3);
    EXPECT_FALSE(radial->stops);

    auto sweep = canvasGradientFromJson(nullptr, json::parse(R"({"type": "sweep", "center": [0, 0],
        "start_angle": 1, "end_angle": 2, "rotation": 0.5, "colors": ["red", "blue"], "color_stops": []})"));
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->startAngle, 1);
    EXPECT_EQ(sweep->endAngle, 2);
    EXPECT_EQ(sweep->rotation, 0.5);
    EXPECT_FALSE(sweep->stops); // an empty list: evenly spaced

    // The type must be lower case: "Linear" is not recognised, and the result is no gradient
    // rather than an error. null likewise gives none.
    EXPECT_FALSE(canvasGradientFromJson(nullptr, json::parse(R"({"type": "Linear", "begin": [0, 0], "end": [1, 1]})")));
    EXPECT_FALSE(canvasGradientFromJson(nullptr, json::parse("null")));
}

TEST(CanvasGradient, WhatCannotBeDrawnIsAnError)
{
    // These inputs throw DecodeError instead of falling back to defaults. They are: a missing
    // required point, a stop count that differs from the colour count (1 stop for 2 colours), an
    // unreadable colour in colors, and an infinite coordinate or radius.
    for (const char* bad : {
             R"({"type": "linear", "end": [1, 1], "colors": ["red"]})", // no begin
             R"({"type": "radial", "colors": ["red"]})",                // no center
             R"({"type": "linear", "begin": [0, 0], "end": [1, 1], "colors": ["red", "blue"], "color_stops": [0]})",
             R"({"type": "linear", "begin": [0, 0], "end": [1, 1], "colors": ["red", "nocolour"]})",
             R"({"type": "linear", "begin": ["inf", 0], "end": [1, 1], "colors": ["red"]})",
             R"({"type": "radial", "center": [0, 0], "radius": "inf", "colors": ["red"]})",
         })
        EXPECT_THROW((void)canvasGradientFromJson(nullptr, json::parse(bad)), DecodeError) << bad;
}

TEST(CanvasPathElements, EveryTypeWithItsKeys)
{
    // Collects the type names of skipped elements in the order they are met, including those
    // inside subpaths.
    std::vector<std::string> unknown;
    const auto elements = pathElementsFromJson(json::parse(R"([
        {"type": "moveto", "x": 1, "y": 2},
        {"type": "lineto", "x": "3", "y": 4},
        {"type": "arc", "x": 1, "y": 2, "width": 3, "height": 4, "start_angle": 0.5, "sweep_angle": 1.5},
        {"type": "arcto", "x": 9, "y": 8, "radius": 7, "rotation": 6, "large_arc": "TRUE", "clockwise": false},
        {"type": "oval", "x": 1, "y": 2, "width": 3, "height": 4},
        {"type": "rect", "x": 1, "y": 2, "width": 3, "height": 4, "border_radius": {"tl": 2}},
        {"type": "conicto", "cp1x": 1, "cp1y": 2, "x": 3, "y": 4, "w": 0.5},
        {"type": "cubicto", "cp1x": 1, "cp1y": 2, "cp2x": 3, "cp2y": 4, "x": 5, "y": 6},
        {"type": "quadraticto", "cp1x": 1, "cp1y": 2, "x": 3, "y": 4},
        {"type": "bezier", "x": 1},
        {"type": "subpath", "x": 10, "y": 20, "elements": [{"type": "moveto"}, {"type": "spiral"}, {"type": "close"}]},
        {"type": "close"}])"),
                                               &unknown);
    using K = PathElement::Kind;
    // Twelve entries go in and eleven come out, because the bezier entry is dropped rather than
    // replaced.
    ASSERT_EQ(elements.size(), 11u);
    const K kinds[] = {K::moveTo,  K::lineTo,  K::arc,         K::arcTo,   K::oval, K::rect,
                       K::conicTo, K::cubicTo, K::quadraticTo, K::subPath, K::close};
    for (std::size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(elements[i].kind, kinds[i]) << i;
    EXPECT_EQ(elements[1].x, 3);
    EXPECT_EQ(elements[2].sweepAngle, 1.5);
    EXPECT_TRUE(elements[3].largeArc);
    EXPECT_FALSE(elements[3].clockwise);
    // border_radius sets only the corners it names; the other corners are circular(0).
    EXPECT_EQ(elements[5].borderRadius->topLeft, Radius::circular(2));
    EXPECT_EQ(elements[5].borderRadius->bottomRight, Radius::circular(0));
    EXPECT_EQ(elements[6].weight, 0.5);
    EXPECT_EQ(elements[7].cp2y, 4);
    // The subpath keeps two of its three children, moveto and close. spiral is dropped and
    // reported after bezier.
    ASSERT_TRUE(elements[9].elements);
    EXPECT_EQ(elements[9].elements->size(), 2u);
    EXPECT_EQ(elements[9].x, 10);
    EXPECT_EQ(unknown, (std::vector<std::string>{"bezier", "spiral"}));
    // null is read as an empty element list.
    EXPECT_TRUE(pathElementsFromJson(json::parse("null")).empty());
}

TEST(CanvasShapes, EachTypeReadsItsAttributesWithTheirDefaults)
{
    // Shape attribute keys are the lower-case names with no underscores, such as x1 or startangle,
    // while the paint attribute holds snake_case JSON.
    auto line = decode(shapeRecord(
        "l", "line",
        {{"x1", "1"}, {"y1", "2"}, {"x2", "3"}, {"y2", "4"}, {"paint", R"({"style": "fill", "stroke_width": 2})"}}));
    EXPECT_EQ(as<LineShape>(line).to, (Offset{3, 4}));
    EXPECT_EQ(as<LineShape>(line).paint.style,
              PaintStyle::stroke); // a line is always stroked

    // A missing radius reads as 0 and a missing paint as the default Paint.
    auto circle = decode(shapeRecord("c", "circle", {{"x", "5"}, {"y", "6"}}));
    EXPECT_EQ(as<CircleShape>(circle).radius, 0);
    EXPECT_EQ(as<CircleShape>(circle).paint, Paint{});

    auto arc = decode(shapeRecord(
        "a", "arc",
        {{"x", "0"}, {"y", "0"}, {"width", "10"}, {"startangle", "1"}, {"sweepangle", "2"}, {"usecenter", "true"}}));
    // A missing height reads as 0 rather than being an error.
    EXPECT_EQ(as<ArcShape>(arc).height, 0);
    EXPECT_EQ(as<ArcShape>(arc).sweepAngle, 2);
    EXPECT_TRUE(as<ArcShape>(arc).useCenter);

    auto rect =
        decode(shapeRecord("r", "rect", {{"x", "1"}, {"y", "2"}, {"width", "3"}, {"borderradius", R"({"tl": 4})"}}));
    EXPECT_EQ(as<RectShape>(rect).borderRadius->topLeft, Radius::circular(4));
    EXPECT_EQ(as<RectShape>(rect).borderRadius->topRight, Radius::circular(0));

    auto points =
        decode(shapeRecord("p", "points", {{"points", R"([[1, 2], {"x": 3, "y": 4}])"}, {"pointmode", "POLYGON"}}));
    EXPECT_EQ(as<PointsShape>(points).points, (std::vector<Offset>{{1, 2}, {3, 4}}));
    EXPECT_EQ(as<PointsShape>(points).mode, PointMode::polygon);
    // An unknown point mode falls back to points instead of failing the shape.
    EXPECT_EQ(as<PointsShape>(decode(shapeRecord("p", "points", {{"pointmode", "spiral"}}))).mode, PointMode::points);

    auto shadow = decode(shapeRecord("s", "shadow", {{"path", R"([{"type": "moveto"}])"}, {"elevation", "4"}}));
    EXPECT_EQ(as<ShadowShape>(shadow).elements.size(), 1u);
    // A shadow without a colour is opaque black.
    EXPECT_EQ(as<ShadowShape>(shadow).color, Color::fromArgb(0xFF000000u));

    auto color = decode(shapeRecord("k", "color", {}));
    EXPECT_EQ(as<ColorShape>(color).color,
              Color::fromArgb(0xFF000000u)); // no colour: black
    EXPECT_EQ(as<ColorShape>(decode(shapeRecord("k", "color", {{"blendmode", "xor"}}))).blendMode, BlendMode::xor_);

    // A path without an elements attribute decodes to an empty path.
    EXPECT_TRUE(as<PathShape>(decode(shapeRecord("p", "path", {}))).elements.empty());
    EXPECT_FALSE(decode(shapeRecord("x", "container", {{"x", "1"}, {"y", "1"}}))); // not a shape
}

TEST(CanvasShapes, TextTakesTheBodyStyleAndItsColourUnderItsOwn)
{
    // The theme's bodyMedium style is the base, and the shape's own style is laid over it.
    testing::FakeTheme theme;
    TextStyle body;
    body.fontSize = 14;
    body.color = Color::fromArgb(0xFF101010u);
    theme.styles[TextStyleRole::bodyMedium] = body;
    auto text = decode(shapeRecord("t", "text",
                                   {{"x", "50"},
                                    {"y", "60"},
                                    {"text", "Hi"},
                                    {"style", R"({"size": 20})"},
                                    {"alignment", R"({"x": 0, "y": 0})"},
                                    {"rotate", "1.5"},
                                    {"maxwidth", "80"},
                                    {"maxlines", "2"},
                                    {"ellipsis", "…"},
                                    {"textalign", "center"}}),
                       &theme);
    const auto& t = as<TextShape>(text);
    EXPECT_EQ(t.text, "Hi");
    // The size 20 comes from the shape's own style.
    EXPECT_EQ(t.style.fontSize, 20);
    // The colour comes from the body style, because the shape's own style leaves it out.
    EXPECT_EQ(t.style.color, Color::fromArgb(0xFF101010u));
    // The alignment {x: 0, y: 0} equals Alignment::center().
    EXPECT_EQ(t.alignment, Alignment::center());
    EXPECT_EQ(t.rotate, 1.5);
    EXPECT_EQ(t.maxWidth, 80);
    EXPECT_EQ(t.maxLines, 2);
    EXPECT_EQ(t.ellipsis, "…");
    EXPECT_EQ(t.textAlign, TextAlign::center);

    const auto plainShape = decode(shapeRecord("t", "text", {{"x", "0"}, {"y", "0"}}), &theme);
    const auto& plain = as<TextShape>(plainShape);
    EXPECT_EQ(plain.alignment, (Alignment{-1, -1})); // top left at (x, y)
    EXPECT_FALSE(plain.maxWidth);                    // unbounded
}

// One record that cannot be drawn, paired with the attribute its error report must name.
struct BadShape {
    const char* name;
    ControlPtr record;
    const char* attribute; // named in the log line
};

TEST(CanvasShapes, WhatCannotBeDrawnIsLoggedOnceWithTheShapeIdAndSkipped)
{
    const BadShape cases[] = {
        {"missing x", shapeRecord("bad-missing", "circle", {{"y", "1"}, {"radius", "3"}}), "x"},
        {"x not a number", shapeRecord("bad-text", "circle", {{"x", "abc"}, {"y", "1"}}), "x"},
        {"infinite", shapeRecord("bad-inf", "rect", {{"x", "inf"}, {"y", "1"}}), "x"},
        {"NaN", shapeRecord("bad-nan", "oval", {{"x", "1"}, {"y", "1"}, {"width", "nan"}}), "width"},
        {"line end missing", shapeRecord("bad-line", "line", {{"x1", "1"}, {"y1", "1"}, {"x2", "1"}}), "y2"},
        {"zero dashes",
         shapeRecord(
             "bad-dash0", "line",
             {{"x1", "0"}, {"y1", "0"}, {"x2", "9"}, {"y2", "0"}, {"paint", R"({"stroke_dash_pattern": [0, 0]})"}}),
         "paint"},
        {"negative dash", shapeRecord("bad-dashneg", "path", {{"paint", R"({"stroke_dash_pattern": [5, -1]})"}}),
         "paint"},
        {"stops mismatch", shapeRecord("bad-stops", "fill", {{"paint", R"({"gradient": {"type": "linear",
            "begin": [0, 0], "end": [1, 0], "colors": ["red", "blue"], "color_stops": [0, 0.5, 1]}})"}}),
         "paint"},
        {"paint not JSON", shapeRecord("bad-json", "circle", {{"x", "1"}, {"y", "1"}, {"paint", "{color"}}), "paint"},
        {"paint not an object", shapeRecord("bad-kind", "fill", {{"paint", "[1]"}}), "paint"},
        {"elements not a list", shapeRecord("bad-elements", "path", {{"elements", R"({"type": "moveto"})"}}),
         "elements"},
        {"infinite path point",
         shapeRecord("bad-pathinf", "path", {{"elements", R"([{"type": "lineto", "x": "inf"}])"}}), "elements"},
        {"infinite point", shapeRecord("bad-points", "points", {{"points", R"([[1, "inf"]])"}}), "points"},
        {"text without y", shapeRecord("bad-textshape", "text", {{"x", "1"}, {"text", "a"}}), "y"},
    };
    // Each run gets ids of its own: a report is made once per control, attribute and text.
    static int run = 0;
    ++run;
    for (const auto& c : cases) {
        // Works on a copy, so the run number is appended to the copy's id and the case record
        // keeps the id it was built with.
        auto record = std::make_shared<Control>(*c.record);
        record->id += "-" + std::to_string(run);
        ::testing::internal::CaptureStderr();
        // Decoding twice must fail both times, yet the log must hold the id only once, so the
        // second failure's report has to be held back.
        EXPECT_FALSE(decode(record)) << c.name;
        EXPECT_FALSE(decode(record)) << c.name;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(record->id), std::string::npos) << c.name << ": " << log;
        // The report quotes the attribute name, so searching for the quoted name avoids matching a
        // single letter such as x inside other words.
        EXPECT_NE(log.find("\"" + std::string(c.attribute) + "\""), std::string::npos) << c.name << ": " << log;
        // find and rfind land on the same position only when the id occurs once.
        EXPECT_EQ(log.find(record->id), log.rfind(record->id)) << c.name << " is logged once: " << log;
    }
}

TEST(CanvasShapes, AnUnknownPathElementIsLoggedAndLeftOutOfAPathThatIsStillDrawn)
{
    static int run = 0; // ids of its own per run: a report is made once per control, attribute and text
    ::testing::internal::CaptureStderr();
    auto path = decode(shapeRecord("odd-path-" + std::to_string(++run), "path",
                                   {{"elements", R"([{"type": "moveto"}, {"type": "wiggle"},
        {"type": "lineto", "x": 5, "y": 5}])"}}));
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The path keeps its moveto and lineto; only the unknown wiggle is left out, and it is
    // reported together with the shape's id.
    EXPECT_EQ(as<PathShape>(path).elements.size(), 2u);
    EXPECT_NE(log.find("odd-path"), std::string::npos);
    EXPECT_NE(log.find("wiggle"), std::string::npos);
}

// A canvas's children in a state, for the cache.
struct CanvasState {
    // Holds the records by id, where the cache looks up records that are not in the child list,
    // such as text spans.
    AppState state;
    // The canvas's shape records in drawing order, passed to decodeShapes apart from the state.
    std::vector<ControlPtr> children;

    // Builds count circles with ids s0, s1 and so on, each with its own x.
    explicit CanvasState(int count)
    {
        for (int i = 0; i < count; ++i)
            add(shapeRecord("s" + std::to_string(i), "circle",
                            {{"x", std::to_string(i)}, {"y", "1"}, {"radius", "2"}, {"paint", R"({"color": "red"})"}}));
    }
    // Keeps the state map and the child list in step; insert_or_assign overwrites an existing id
    // instead of failing.
    void add(ControlPtr record)
    {
        state.controls.insert_or_assign(record->id, record);
        children.push_back(std::move(record));
    }
    // Puts the copyWith result into both the list and the map, so only this position holds a new
    // record and every other record stays the same object.
    void replace(std::size_t index, std::vector<AttributeMap::Entry> attrs)
    {
        children[index] = children[index]->copyWith(AttributeMap(std::move(attrs)));
        state.controls.insert_or_assign(children[index]->id, children[index]);
    }
};

TEST(CanvasShapeCache, DecodesOnlyTheShapesWhoseRecordsChanged)
{
    // With 2000 records, a full decode is easy to tell apart from decoding a single record.
    CanvasState canvas(2000);
    CanvasShapeCache cache;
    EXPECT_EQ(cache.decodeShapes(nullptr, canvas.state, canvas.children).size(), 2000u);
    EXPECT_EQ(cache.lastDecodeCount(), 2000u);
    // Keeps the pointer so its identity can be compared after the next update.
    const CanvasShapePtr untouched = cache.shapes()[7];

    canvas.replace(1234, {{"x", "1"}, {"y", "1"}, {"radius", "50"}});
    cache.decodeShapes(nullptr, canvas.state, canvas.children);
    // Only the replaced record is decoded again.
    EXPECT_EQ(cache.lastDecodeCount(), 1u);
    EXPECT_EQ(std::get<CircleShape>(cache.shapes()[1234]->data).radius, 50);
    // The pointers are equal: the shape for an unchanged record is reused, not decoded anew.
    EXPECT_EQ(cache.shapes()[7], untouched); // the very same decoded shape

    // A shape that can no longer be drawn drops out; removed children are forgotten.
    canvas.replace(5, {{"y", "1"}});
    // Record 5 loses its x and can no longer be drawn. Keeping only the first ten children then
    // leaves nine shapes.
    canvas.children.erase(canvas.children.begin() + 10, canvas.children.end());
    ::testing::internal::CaptureStderr();
    // stderr is captured around this call to swallow the report for record 5.
    EXPECT_EQ(cache.decodeShapes(nullptr, canvas.state, canvas.children).size(), 9u);
    (void)::testing::internal::GetCapturedStderr();
    // Only record 5 was decoded; the removed records cost nothing.
    EXPECT_EQ(cache.lastDecodeCount(), 1u);

    // After invalidate, all ten children are decoded again, the undrawable one included, so the
    // count is 10 even though only 9 shapes result.
    cache.invalidate();
    cache.decodeShapes(nullptr, canvas.state, canvas.children);
    EXPECT_EQ(cache.lastDecodeCount(), 10u);
}

TEST(CanvasShapeCache, AChangedSpanDecodesItsTextAgain)
{
    CanvasState canvas(1);
    // The text lists span as a child by id; the span record is placed only in the state map, not
    // in the canvas's child list.
    auto text = shapeRecord("t", "text", {{"x", "1"}, {"y", "1"}}, {"span"});
    auto span = shapeRecord("span", "textspan", {{"text", "one"}}, {}, "t");
    canvas.state.controls.insert_or_assign("span", span);
    canvas.add(text);
    CanvasShapeCache cache;
    cache.decodeShapes(nullptr, canvas.state, canvas.children);
    // The circle s0 sits at index 0, so the text shape is at index 1.
    EXPECT_EQ(std::get<TextShape>(cache.shapes()[1]->data).spans.at(0).text, "one");

    // Only the span's record in the state changes, and the cache must still notice it through the
    // parent text.
    canvas.state.controls.insert_or_assign(
        "span", span->copyWith(AttributeMap(std::vector<AttributeMap::Entry>{{"text", "two"}})));
    cache.decodeShapes(nullptr, canvas.state, canvas.children);
    // Just the text is decoded again; the circle is not.
    EXPECT_EQ(cache.lastDecodeCount(), 1u);
    EXPECT_EQ(std::get<TextShape>(cache.shapes()[1]->data).spans.at(0).text, "two");
}

} // namespace
} // namespace kelvane
