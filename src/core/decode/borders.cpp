/*
 * Decodes border radii, border sides, whole borders and outlined shapes from JSON, each with a
 * parse* wrapper that reads one control attribute through json::fromAttribute. borderFromJson
 * builds each edge with borderSideFromJson, and outlinedBorderFromJson reuses borderRadiusFromJson
 * for the rectangle kinds. The theme pointer is only passed down to colour decoding.
 */
#include "core/decode/borders.h"

#include "core/control.h"
#include "core/decode/colors.h"

namespace kelvane {

std::optional<BorderRadius> borderRadiusFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    // A bare number such as 8 gives the same circular radius of 8 on all four corners.
    if (json::isNumber(value))
        return BorderRadius::circular(json::toDouble(value, 0));
    auto o = json::requireObject(value, "border radius");
    return BorderRadius{Radius::circular(json::doubleAt(o, "tl", 0)), Radius::circular(json::doubleAt(o, "tr", 0)),
                        Radius::circular(json::doubleAt(o, "bl", 0)), Radius::circular(json::doubleAt(o, "br", 0))};
}

std::optional<BorderRadius> parseBorderRadius(const Control& control, std::string_view attribute)
{
    return json::fromAttribute(control, attribute, borderRadiusFromJson);
}

std::optional<BorderSide> borderSideFromJson(const ThemeLookup* theme, json::Element value, std::optional<Color> defaultColor)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "border side");
    BorderSide side;
    // The fallback colour is opaque black unless the caller supplies one; a "c" that decodes to no
    // colour leaves that fallback in place.
    side.color = defaultColor.value_or(Color::fromArgb(0xFF000000u));
    if (auto c = json::member(o, "c"))
        if (auto color = colorFromJson(theme, *c))
            side.color = *color;
    side.width = json::doubleAt(o, "w", 1.0);
    side.strokeAlign = json::doubleAt(o, "sa", BorderSide::kStrokeAlignInside);
    return side;
}

std::optional<BorderSide> parseBorderSide(const ThemeLookup* theme, const Control& control, std::string_view attribute,
                                          std::optional<Color> defaultColor)
{
    return json::fromAttribute(control, attribute,
                               [&](json::Element v) { return borderSideFromJson(theme, v, defaultColor); });
}

std::optional<Border> borderFromJson(const ThemeLookup* theme, json::Element value, std::optional<Color> defaultColor)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "border");
    // A missing edge key and an edge whose value is null both give nullopt for that edge.
    auto side = [&](std::string_view key) -> std::optional<BorderSide> {
        auto v = json::member(o, key);
        return v ? borderSideFromJson(theme, *v, defaultColor) : std::nullopt;
    };
    return Border{side("t"), side("r"), side("b"), side("l")};
}

std::optional<Border> parseBorder(const ThemeLookup* theme, const Control& control, std::optional<Color> defaultColor)
{
    return json::fromAttribute(control, "border", [&](json::Element v) { return borderFromJson(theme, v, defaultColor); });
}

std::optional<OutlinedBorderShape> outlinedBorderFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "shape");
    auto type = json::stringAt(o, "type");
    // A shape object without "type" gives nullopt rather than an error.
    if (!type)
        return std::nullopt;
    using Kind = OutlinedBorderShape::Kind;
    // Evaluated only for the rectangle kinds. A missing or null "radius" gives an empty
    // BorderRadius, while a radius of the wrong kind still throws DecodeError from
    // borderRadiusFromJson.
    auto radius = [&] {
        auto r = json::member(o, "radius");
        return r ? borderRadiusFromJson(*r).value_or(BorderRadius{}) : BorderRadius{};
    };
    // Type names are compared case-sensitively; stadium and circle ignore any "radius".
    if (*type == "roundedRectangle")
        return OutlinedBorderShape{Kind::roundedRectangle, radius()};
    if (*type == "stadium")
        return OutlinedBorderShape{Kind::stadium, {}};
    if (*type == "circle")
        return OutlinedBorderShape{Kind::circle, {}};
    if (*type == "beveledRectangle")
        return OutlinedBorderShape{Kind::beveledRectangle, radius()};
    if (*type == "continuousRectangle")
        return OutlinedBorderShape{Kind::continuousRectangle, radius()};
    return std::nullopt;
}

std::optional<OutlinedBorderShape> parseOutlinedBorder(const Control& control, std::string_view attribute)
{
    return json::fromAttribute(control, attribute, outlinedBorderFromJson);
}

} // namespace kelvane
