/*
 * Decodes a gradient object into Gradient by dispatching on its "type" string. Kind-specific
 * geometry is read first, then the colours, stops, tile mode and rotation that all kinds share.
 * The anonymous helpers turn missing keys into defaults, while a colour that the theme cannot
 * resolve raises DecodeError.
 */
#include "core/decode/gradient.h"

#include "core/control.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"

namespace kelvane {
namespace {

// Both a missing key and a null value give defaultValue.
Alignment alignmentAt(json::Object o, std::string_view key, Alignment defaultValue)
{
    auto v = json::member(o, key);
    return v ? alignmentFromJson(*v).value_or(defaultValue) : defaultValue;
}

// If "colors" is missing, this returns an empty list rather than an error. If any element fails to
// resolve, it throws, and the message includes that element's JSON text.
std::vector<Color> colorsAt(const ThemeLookup* theme, json::Object o)
{
    std::vector<Color> colors;
    auto list = json::member(o, "colors");
    if (!list)
        return colors;
    for (json::Element c : json::requireArray(*list, "gradient colors")) {
        auto color = colorFromJson(theme, c);
        if (!color)
            throw DecodeError("gradient colour does not resolve: " + json::toText(c));
        colors.push_back(*color);
    }
    return colors;
}

std::optional<std::vector<double>> stopsAt(json::Object o)
{
    auto list = json::member(o, "stops");
    if (!list)
        return std::nullopt;
    std::vector<double> stops;
    for (json::Element s : json::requireArray(*list, "gradient stops"))
        stops.push_back(json::toDouble(s, 0));
    // An empty list is treated the same as a missing "stops" key.
    if (stops.empty())
        return std::nullopt; // evenly spaced
    return stops;
}

} // namespace

std::optional<Gradient> gradientFromJson(const ThemeLookup* theme, json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "gradient");
    auto type = json::stringAt(o, "type");
    Gradient g;
    // stringAt yields an optional, so a missing "type" matches none of the names below and reaches
    // the nullopt branch.
    if (type == "linear") {
        g.kind = Gradient::Kind::linear;
        g.begin = alignmentAt(o, "begin", Alignment::centerLeft());
        g.end = alignmentAt(o, "end", Alignment::centerRight());
    } else if (type == "radial") {
        g.kind = Gradient::Kind::radial;
        g.center = alignmentAt(o, "center", Alignment::center());
        g.radius = json::doubleAt(o, "radius", 0.5);
        // The focal point is set only when the key is present. A null value leaves it nullopt.
        if (auto focal = json::member(o, "focal"))
            g.focal = alignmentFromJson(*focal);
        g.focalRadius = json::doubleAt(o, "focal_radius", 0.0);
    } else if (type == "sweep") {
        g.kind = Gradient::Kind::sweep;
        g.center = alignmentAt(o, "center", Alignment::center());
        g.startAngle = json::doubleAt(o, "start_angle", 0.0);
        g.endAngle = json::doubleAt(o, "end_angle", 0.0);
    } else {
        // This returns before colours are read, so unresolvable colours inside an unknown gradient
        // type raise no error.
        return std::nullopt;
    }
    g.colors = colorsAt(theme, o);
    g.stops = stopsAt(o);
    auto tileMode = json::stringAt(o, "tile_mode");
    // The optional string is turned into an optional view for the parser. An absent or unknown
    // name gives clamp.
    g.tileMode = parseTileMode(tileMode ? std::optional<std::string_view>(*tileMode) : std::nullopt, TileMode::clamp);
    g.rotation = json::doubleAt(o, "rotation");
    return g;
}

std::optional<Gradient> parseGradient(const ThemeLookup* theme, const Control& control, std::string_view attribute)
{
    return json::fromAttribute(control, attribute, [&](json::Element v) { return gradientFromJson(theme, v); });
}

} // namespace kelvane
