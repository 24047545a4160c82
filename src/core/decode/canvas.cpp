/*
 * Turns the shape children of a canvas into plain ShapeData values, with their paints, gradients
 * and path elements, and keeps the results between rebuilds. decodeCanvasShape passes a control to
 * shapeData, which picks a reader by the control's type. Each attribute reader goes through
 * `within`, so any DecodeError becomes a ShapeError that carries the attribute's name.
 * decodeCanvasShape catches that error, reports it and returns nullopt, so only that one shape is
 * dropped. CanvasShapeCache::decodeShapes keeps one entry per child id and decodes again only when
 * the child's source view model differs from the stored one. A generation counter lets it remove
 * entries for children that are no longer present.
 */
#include "core/decode/canvas.h"

#include "core/app_state.h"
#include "core/control.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "core/decode/image_decoders.h"
#include "core/util/log.h"
#include "core/util/text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace kelvane {

bool operator==(const PathElement& a, const PathElement& b)
{
    // Nested subpath lists are shared pointers: they match when both point at the same list (both
    // null included) or when both lists are present and equal element by element.
    const bool sameNested = a.elements == b.elements || (a.elements && b.elements && *a.elements == *b.elements);
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.startAngle == b.startAngle && a.sweepAngle == b.sweepAngle && a.radius == b.radius &&
           a.rotation == b.rotation && a.largeArc == b.largeArc && a.clockwise == b.clockwise && a.cp1x == b.cp1x &&
           a.cp1y == b.cp1y && a.cp2x == b.cp2x && a.cp2y == b.cp2y && a.weight == b.weight &&
           a.borderRadius == b.borderRadius && sameNested;
}

namespace {

constexpr Color kBlack = Color::fromArgb(0xFF000000u);

// The attribute a shape could not be read by, and why: the shape is logged with it and skipped.
class ShapeError : public DecodeError {
public:
    // Raised only by the shape readers below. `within` passes an existing ShapeError through
    // unchanged, so when readers nest, the innermost attribute name is the one that gets reported.
    ShapeError(std::string_view attribute, const std::string& why) : DecodeError(why), m_attribute(attribute) {}
    [[nodiscard]] const std::string& attribute() const { return m_attribute; }

private:
    std::string m_attribute;
};

// A number a drawing is made of: NaN and the infinities have no place on a canvas.
double finite(double value, std::string_view what)
{
    // `what` only names the value in the message. finiteAt passes the JSON key here, so the
    // message names the member that failed.
    if (!std::isfinite(value))
        throw DecodeError(std::string(what) + " is not a finite number");
    return value;
}

double finiteAt(json::Object o, std::string_view key, double defaultValue)
{
    // The default takes part in the check too, but an absent member with a finite default always
    // passes.
    return finite(json::doubleAt(o, key, defaultValue), key);
}

std::optional<std::string_view> textOf(const std::optional<std::string>& text)
{
    // Bridges an optional owned string to the optional view that the enum parsers take, without
    // copying the text.
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

Offset requiredPoint(json::Object o, std::string_view key)
{
    // Gradient geometry has no default point. An absent member, a value that is no point, and a
    // non-finite coordinate each raise their own DecodeError.
    auto value = json::member(o, key);
    if (!value)
        throw DecodeError("gradient \"" + std::string(key) + "\" is required");
    auto point = offsetFromJson(*value);
    if (!point)
        throw DecodeError("gradient \"" + std::string(key) + "\" is no point");
    return {finite(point->x, key), finite(point->y, key)};
}

std::vector<double> dashPatternFromJson(json::Element value)
{
    std::vector<double> pattern;
    double total = 0;
    // Non-array input is left to requireArray to reject. An entry that is not a number is read as
    // 0, so it passes the sign check and only adds nothing to the total.
    for (json::Element length : json::requireArray(value, "stroke_dash_pattern")) {
        const double v = finite(json::toDouble(length, 0), "a dash length");
        if (v < 0)
            throw DecodeError("a dash length is negative");
        pattern.push_back(v);
        total += v;
    }
    // An empty pattern draws the line undashed; lengths that add up to nothing would never advance.
    if (!pattern.empty() && total <= 0)
        throw DecodeError("the dash lengths add up to nothing");
    return pattern;
}

PathElement pathElementFromJson(json::Object o, std::string_view type, std::vector<std::string>* unknown)
{
    using K = PathElement::Kind;
    PathElement e;
    // Both helpers write straight into `e`; any coordinate that is absent reads as 0.
    auto point = [&] {
        e.x = finiteAt(o, "x", 0);
        e.y = finiteAt(o, "y", 0);
    };
    auto box = [&] {
        point();
        e.width = finiteAt(o, "width", 0);
        e.height = finiteAt(o, "height", 0);
    };
    // Only the members that belong to the chosen kind are read; every other field of `e` keeps
    // PathElement's default.
    if (type == "moveto" || type == "lineto") {
        e.kind = type == "moveto" ? K::moveTo : K::lineTo;
        point();
    } else if (type == "arc") {
        e.kind = K::arc;
        box();
        e.startAngle = finiteAt(o, "start_angle", 0);
        e.sweepAngle = finiteAt(o, "sweep_angle", 0);
    } else if (type == "arcto") {
        e.kind = K::arcTo;
        point();
        e.radius = finiteAt(o, "radius", 0);
        e.rotation = finiteAt(o, "rotation", 0);
        e.largeArc = json::boolAt(o, "large_arc", false);
        // "clockwise" is the one member here whose default is true.
        e.clockwise = json::boolAt(o, "clockwise", true);
    } else if (type == "oval") {
        e.kind = K::oval;
        box();
    } else if (type == "rect") {
        e.kind = K::rect;
        box();
        // A radius is read only when the member is present, so a plain rect keeps borderRadius
        // empty.
        if (auto radius = json::member(o, "border_radius"))
            e.borderRadius = borderRadiusFromJson(*radius);
    } else if (type == "conicto") {
        e.kind = K::conicTo;
        point();
        e.cp1x = finiteAt(o, "cp1x", 0);
        e.cp1y = finiteAt(o, "cp1y", 0);
        // The conic's weight is read from the member "w".
        e.weight = finiteAt(o, "w", 0);
    } else if (type == "quadraticto") {
        e.kind = K::quadraticTo;
        point();
        e.cp1x = finiteAt(o, "cp1x", 0);
        e.cp1y = finiteAt(o, "cp1y", 0);
    } else if (type == "cubicto") {
        e.kind = K::cubicTo;
        point();
        e.cp1x = finiteAt(o, "cp1x", 0);
        e.cp1y = finiteAt(o, "cp1y", 0);
        e.cp2x = finiteAt(o, "cp2x", 0);
        e.cp2y = finiteAt(o, "cp2y", 0);
    } else if (type == "subpath") {
        e.kind = K::subPath;
        point();
        auto nested = json::member(o, "elements");
        // Nested elements go through the same filter and share the same `unknown` list, so unknown
        // types inside a subpath are reported along with the top-level ones. An absent "elements"
        // gives an empty subpath rather than a null pointer.
        e.elements = std::make_shared<const std::vector<PathElement>>(nested ? pathElementsFromJson(*nested, unknown)
                                                                             : std::vector<PathElement>{});
    } else {
        e.kind = K::close; // "close"; the caller has left other types out
    }
    return e;
}

// ---- reading a shape's attributes: each failure names the attribute
// ----------------------------

template <class Read>
auto within(std::string_view attribute, Read&& read) -> decltype(read())
{
    // Adds the attribute name to any failure inside `read`. Example: finite(NaN, "x") raised
    // inside within("x", …) arrives as ShapeError("x", "x is not a finite number").
    try {
        return read();
    } catch (const ShapeError&) {
        throw;
    } catch (const DecodeError& e) {
        throw ShapeError(attribute, e.what());
    }
}

double requiredNumber(const Control& c, std::string_view attribute)
{
    // Absent and non-numeric text are rejected here together, before `within` is entered.
    auto value = c.attrDouble(attribute);
    if (!value)
        throw ShapeError(attribute, "required, and missing or not a number");
    return within(attribute, [&] { return finite(*value, attribute); });
}

double number(const Control& c, std::string_view attribute, double defaultValue)
{
    // The default goes to attrDouble, and the result is then checked for being finite.
    const double value = c.attrDouble(attribute, defaultValue);
    return within(attribute, [&] { return finite(value, attribute); });
}

Paint shapePaint(const ThemeLookup* theme, const Control& c, std::string_view attribute)
{
    return within(attribute, [&] {
        auto value = json::parseAttribute(c, attribute);
        // An absent attribute gives Paint{}. A present one must parse, and paintFromJson then
        // applies its own defaults.
        return value ? paintFromJson(theme, *value) : Paint{};
    });
}

std::vector<PathElement> shapeElements(const Control& c, std::string_view attribute)
{
    return within(attribute, [&] {
        auto value = json::parseAttribute(c, attribute);
        if (!value)
            return std::vector<PathElement>{};
        // Unknown element types are each reported on their own but do not throw, so the path is
        // still drawn without them.
        std::vector<std::string> unknown;
        auto elements = pathElementsFromJson(*value, &unknown);
        for (const auto& type : unknown)
            reportMalformedAttribute(c, attribute, "a path element of unknown type \"" + type + "\" is left out");
        return elements;
    });
}

Color shapeColor(const ThemeLookup* theme, const Control& c, std::string_view attribute)
{
    // An absent or unresolved colour falls back to kBlack. Only errors raised while parsing end
    // the shape.
    return within(attribute, [&] { return parseColor(theme, c, attribute).value_or(kBlack); });
}

std::vector<Offset> shapePoints(const Control& c, std::string_view attribute)
{
    return within(attribute, [&] {
        std::vector<Offset> points;
        auto value = json::parseAttribute(c, attribute);
        // Absent and JSON null both mean "no points" and give an empty list.
        if (!value || value->is_null())
            return points;
        for (json::Element p : json::requireArray(*value, "points")) {
            // An entry that does not read as a point becomes (0, 0) instead of failing; only
            // non-finite coordinates throw.
            const Offset point = offsetFromJson(p).value_or(Offset{});
            points.push_back({finite(point.x, "a point"), finite(point.y, "a point")});
        }
        return points;
    });
}

PointMode pointMode(const Control& c)
{
    // Matched without regard to case; any other text, or none, gives PointMode::points.
    const std::string mode = text::toLower(c.attrString("pointMode", ""));
    if (mode == "lines")
        return PointMode::lines;
    if (mode == "polygon")
        return PointMode::polygon;
    return PointMode::points;
}

// "alignment": a malformed value skips the shape, like every other of its attributes.
Alignment textAlignment(const Control& control)
{
    auto value = json::parseAttribute(control, "alignment");
    // Without the attribute the text box's (-1, -1) point is placed at (x, y).
    if (!value)
        return Alignment{-1, -1};
    return alignmentFromJson(*value).value_or(Alignment{-1, -1});
}

TextShape textShape(const ThemeLookup* theme, const ControlTreeViewModel& tree)
{
    const Control& c = *tree.control;
    TextShape t;
    t.x = requiredNumber(c, "x");
    t.y = requiredNumber(c, "y");
    t.text = c.attrString("text", "");
    t.spans = parseTextSpans(theme, tree, false, false);
    // The theme's medium body style is the base; "style" (a theme style name or a style object) goes over it.
    const TextStyle body = theme ? theme->textStyle(TextStyleRole::bodyMedium).value_or(TextStyle{}) : TextStyle{};
    std::optional<TextStyle> own;
    // "style" is tried first as the name of a theme style. Only when that lookup yields nothing is
    // it parsed as a style object, and a failure there is reported against "style". An empty
    // string counts as no style.
    if (const std::string* style = c.attr("style"); style && !style->empty()) {
        own = getTextStyle(theme, *style);
        if (!own)
            own = within("style", [&] { return parseTextStyle(theme, c, "style"); });
    }
    t.style = own ? body.mergedWith(*own) : body;
    // The colour must always end up set: the base style's colour if it has one, then the theme's
    // onSurface colour, then kBlack.
    if (!t.style.color) {
        const auto onSurface = theme ? theme->color(ColorRole::onSurface) : std::nullopt;
        t.style.color = body.color ? body.color : onSurface.value_or(kBlack);
    }
    t.textAlign = parseTextAlign(c.attrString("textAlign"), TextAlign::start);
    // Non-positive counts leave maxLines empty. Larger ones are capped at 1 << 20 (1048576) so
    // they fit in an int.
    if (auto maxLines = c.attrInt("maxLines"); maxLines && *maxLines > 0)
        t.maxLines = int(std::min<long long>(*maxLines, 1 << 20));
    // Negative or non-finite widths are ignored, which leaves the text unbounded.
    if (auto maxWidth = c.attrDouble("maxWidth"); maxWidth && std::isfinite(*maxWidth) && *maxWidth >= 0)
        t.maxWidth = maxWidth;
    t.ellipsis = c.attrString("ellipsis");
    // Both coordinates of the alignment are checked for being finite, so a non-finite value ends
    // the shape under the "alignment" name.
    t.alignment = within("alignment", [&] {
        const Alignment a = textAlignment(c);
        return Alignment{finite(a.x, "alignment"), finite(a.y, "alignment")};
    });
    t.rotate = number(c, "rotate", 0);
    return t;
}

ShapeData shapeData(const ThemeLookup* theme, const ControlTreeViewModel& tree)
{
    const Control& c = *tree.control;
    const std::string& type = c.type;
    // Attributes are read in this order, and the first one that fails is the one reported for the
    // shape.
    if (type == "line") {
        LineShape s;
        s.from = {requiredNumber(c, "x1"), requiredNumber(c, "y1")};
        s.to = {requiredNumber(c, "x2"), requiredNumber(c, "y2")};
        s.paint = shapePaint(theme, c, "paint");
        s.paint.style = PaintStyle::stroke; // a line is always a stroke
        return s;
    }
    if (type == "circle") {
        CircleShape s;
        s.center = {requiredNumber(c, "x"), requiredNumber(c, "y")};
        s.radius = number(c, "radius", 0);
        s.paint = shapePaint(theme, c, "paint");
        return s;
    }
    if (type == "arc") {
        ArcShape s;
        s.x = requiredNumber(c, "x");
        s.y = requiredNumber(c, "y");
        s.width = number(c, "width", 0);
        s.height = number(c, "height", 0);
        s.startAngle = number(c, "startAngle", 0);
        s.sweepAngle = number(c, "sweepAngle", 0);
        s.useCenter = c.attrBool("useCenter", false);
        s.paint = shapePaint(theme, c, "paint");
        return s;
    }
    if (type == "oval") {
        OvalShape s;
        s.x = requiredNumber(c, "x");
        s.y = requiredNumber(c, "y");
        s.width = number(c, "width", 0);
        s.height = number(c, "height", 0);
        s.paint = shapePaint(theme, c, "paint");
        return s;
    }
    if (type == "rect") {
        RectShape s;
        s.x = requiredNumber(c, "x");
        s.y = requiredNumber(c, "y");
        s.width = number(c, "width", 0);
        s.height = number(c, "height", 0);
        s.borderRadius = within("borderRadius", [&] {
            auto value = json::parseAttribute(c, "borderRadius");
            return value ? borderRadiusFromJson(*value) : std::nullopt;
        });
        s.paint = shapePaint(theme, c, "paint");
        return s;
    }
    if (type == "path") {
        PathShape s;
        s.elements = shapeElements(c, "elements");
        s.paint = shapePaint(theme, c, "paint");
        return s;
    }
    if (type == "points") {
        PointsShape s;
        s.points = shapePoints(c, "points");
        s.mode = pointMode(c);
        s.paint = shapePaint(theme, c, "paint");
        return s;
    }
    if (type == "shadow") {
        ShadowShape s;
        s.elements = shapeElements(c, "path");
        s.color = shapeColor(theme, c, "color");
        // A negative elevation is clamped to 0 instead of failing.
        s.elevation = std::max(0.0, number(c, "elevation", 0));
        s.transparentOccluder = c.attrBool("transparentOccluder", false);
        return s;
    }
    if (type == "color") {
        ColorShape s;
        s.color = shapeColor(theme, c, "color");
        // A missing or unknown blend mode falls back to srcOver.
        s.blendMode = parseBlendMode(c.attrString("blendMode"), BlendMode::srcOver);
        return s;
    }
    if (type == "fill")
        return FillShape{shapePaint(theme, c, "paint")};
    // decodeCanvasShape only lets the types from isCanvasShapeType through, and every other one is
    // matched above, so what reaches this line is "text".
    return textShape(theme, tree);
}

} // namespace

Paint paintFromJson(const ThemeLookup* theme, json::Element value)
{
    Paint p;
    // JSON null gives the default Paint. Every other value must be an object.
    if (value.is_null())
        return p;
    const json::Object o = json::requireObject(value, "paint");
    if (auto color = json::member(o, "color")) {
        try {
            // A colour that does not resolve, or that cannot be parsed at all, paints kBlack
            // instead of ending the shape. A paint without "color" keeps Paint's own default.
            p.color = colorFromJson(theme, *color).value_or(kBlack);
        } catch (const DecodeError&) {
            p.color = kBlack; // a text that is no colour paints black
        }
    }
    p.blendMode = parseBlendMode(textOf(json::stringAt(o, "blend_mode")), BlendMode::srcOver);
    p.antiAlias = json::boolAt(o, "anti_alias", true);
    if (auto blur = json::member(o, "blur_image")) {
        p.blur = blurFromJson(*blur);
        if (p.blur) {
            // Blur sigmas must be finite; negative ones are clamped to 0.
            p.blur->sigmaX = std::max(0.0, finite(p.blur->sigmaX, "blur sigma"));
            p.blur->sigmaY = std::max(0.0, finite(p.blur->sigmaY, "blur sigma"));
        }
    }
    if (auto gradient = json::member(o, "gradient"))
        p.gradient = canvasGradientFromJson(theme, *gradient);
    // The miter limit defaults to 4 and the stroke width to 0; both are clamped at 0.
    p.strokeMiterLimit = std::max(0.0, finiteAt(o, "stroke_miter_limit", 4.0));
    p.strokeWidth = std::max(0.0, finiteAt(o, "stroke_width", 0.0));
    p.strokeCap = parseStrokeCap(textOf(json::stringAt(o, "stroke_cap")), StrokeCap::butt);
    p.strokeJoin = parseStrokeJoin(textOf(json::stringAt(o, "stroke_join")));
    const auto style = json::stringAt(o, "style");
    // Only "stroke", in any letter case, strokes; every other style, or none, fills.
    p.style = style && text::equalsIgnoreCase(*style, "stroke") ? PaintStyle::stroke : PaintStyle::fill;
    if (auto pattern = json::member(o, "stroke_dash_pattern"))
        p.dashPattern = dashPatternFromJson(*pattern);
    return p;
}

std::optional<CanvasGradient> canvasGradientFromJson(const ThemeLookup* theme, json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    const json::Object o = json::requireObject(value, "gradient");
    // A missing "type" never equals any of the names below, so the function returns nullopt, as it
    // does for an unknown type.
    const auto type = json::stringAt(o, "type");
    CanvasGradient g;
    if (type == "linear") {
        g.kind = CanvasGradient::Kind::linear;
        g.begin = requiredPoint(o, "begin");
        g.end = requiredPoint(o, "end");
    } else if (type == "radial") {
        g.kind = CanvasGradient::Kind::radial;
        g.center = requiredPoint(o, "center");
        g.radius = std::max(0.0, finiteAt(o, "radius", 0));
        // The focal point is optional. When present it must be a valid point, which the presence
        // check alone does not ensure.
        if (json::member(o, "focal"))
            g.focal = requiredPoint(o, "focal");
        g.focalRadius = std::max(0.0, finiteAt(o, "focal_radius", 0));
    } else if (type == "sweep") {
        g.kind = CanvasGradient::Kind::sweep;
        g.center = requiredPoint(o, "center");
        g.startAngle = finiteAt(o, "start_angle", 0);
        g.endAngle = finiteAt(o, "end_angle", 0);
        // The rotation is set only when given, so an absent one stays distinct from 0.
        if (json::member(o, "rotation"))
            g.rotation = finiteAt(o, "rotation", 0);
    } else {
        return std::nullopt;
    }
    if (auto colors = json::member(o, "colors")) {
        for (json::Element c : json::requireArray(*colors, "gradient colors")) {
            auto color = colorFromJson(theme, c);
            // Each colour must resolve. One that does not ends the shape, with the colour's JSON
            // text in the message.
            if (!color)
                throw DecodeError("gradient colour does not resolve: " + json::toText(c));
            g.colors.push_back(*color);
        }
    }
    if (auto stops = json::member(o, "color_stops")) {
        std::vector<double> list;
        for (json::Element s : json::requireArray(*stops, "color_stops"))
            list.push_back(finite(json::toDouble(s, 0), "a colour stop"));
        if (!list.empty()) {
            // A non-empty stop list must match the colour list in length. Example: 2 stops for 3
            // colours throws "2 colour stops for 3 colours". "colors" is read first, so stops
            // given without colours are compared against 0.
            if (list.size() != g.colors.size())
                throw DecodeError(std::to_string(list.size()) + " colour stops for " + std::to_string(g.colors.size()) +
                                  " colours");
            g.stops = std::move(list);
        }
    }
    g.tileMode = parseTileMode(textOf(json::stringAt(o, "tile_mode")), TileMode::clamp);
    return g;
}

std::vector<PathElement> pathElementsFromJson(json::Element value, std::vector<std::string>* unknown)
{
    std::vector<PathElement> elements;
    // JSON null gives an empty list. Any other non-array is rejected.
    if (value.is_null())
        return elements;
    for (json::Element item : json::requireArray(value, "path elements")) {
        const json::Object o = json::requireObject(item, "path element");
        // An element without a "type" reads as the empty string, which is not in the list, so ""
        // is what goes into `unknown`.
        const std::string type = json::stringAt(o, "type").value_or("");
        static constexpr std::string_view kTypes[] = {"moveto",  "lineto",  "arc",         "arcto",   "oval", "rect",
                                                      "conicto", "cubicto", "quadraticto", "subpath", "close"};
        if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes)) {
            if (unknown)
                unknown->push_back(type);
            continue;
        }
        elements.push_back(pathElementFromJson(o, type, unknown));
    }
    return elements;
}

bool isCanvasShapeType(std::string_view type)
{
    // These are the eleven kinds that shapeData handles.
    static constexpr std::string_view kTypes[] = {"line",   "circle", "arc",  "color",  "oval", "fill",
                                                  "points", "rect",   "path", "shadow", "text"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

std::optional<CanvasShape> decodeCanvasShape(const ThemeLookup* theme, const ControlTreeViewModel& shape)
{
    // A missing control or a type that is not a shape returns nullopt without any report.
    if (!shape.control || !isCanvasShapeType(shape.control->type))
        return std::nullopt;
    try {
        return CanvasShape{shape.control->id, shapeData(theme, shape)};
    } catch (const ShapeError& e) {
        // ShapeError is caught before DecodeError because it derives from it. Attribute failures
        // are reported against the control, while any other failure is logged with the shape's id
        // and type.
        reportMalformedAttribute(*shape.control, e.attribute(), std::string(e.what()) + "; the shape is not drawn");
    } catch (const DecodeError& e) {
        log::error("Shape " + shape.control->id + " (" + shape.control->type + ") is not drawn: " + e.what());
    }
    return std::nullopt;
}

const std::vector<CanvasShapePtr>& CanvasShapeCache::decodeShapes(const ThemeLookup* theme, const AppState& state,
                                                                  const std::vector<ControlPtr>& children)
{
    // Every call starts a new generation and rebuilds the output list from scratch, in the
    // children's order.
    m_lastDecodeCount = 0;
    ++m_generation;
    m_shapes.clear();
    m_shapes.reserve(children.size());
    for (const ControlPtr& child : children) {
        // Only a shape with records below it (a text's spans) pays for reading its subtree.
        ControlTreeViewModel source =
            child->childIds.empty() ? ControlTreeViewModel{child, {}} : ControlTreeViewModel::fromState(state, child);
        // A new id creates an empty Entry, which counts as `inserted` and is always decoded.
        auto [it, inserted] = m_entries.try_emplace(child->id);
        Entry& entry = it->second;
        if (inserted || !(entry.source == source)) {
            ++m_lastDecodeCount;
            auto decoded = decodeCanvasShape(theme, source);
            entry.source = std::move(source);
            // A shape that fails to decode is still cached with a null shape. It is then not
            // decoded or reported again until its source changes.
            entry.shape = decoded ? std::make_shared<const CanvasShape>(std::move(*decoded)) : nullptr;
        }
        // Every entry a child reaches gets the current generation, whether it was decoded again or
        // not.
        entry.generation = m_generation;
        if (entry.shape)
            m_shapes.push_back(entry.shape);
    }
    // Shapes that are gone.
    if (m_entries.size() > children.size())
        std::erase_if(m_entries, [this](const auto& item) { return item.second.generation != m_generation; });
    // The returned list belongs to the cache and is rebuilt on the next call.
    return m_shapes;
}

} // namespace kelvane
