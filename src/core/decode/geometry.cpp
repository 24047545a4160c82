/*
 * Decodes geometry values from JSON elements and from control attributes. Each parse… wrapper
 * hands its attribute to json::fromAttribute together with the matching …FromJson function.
 * Several decoders reuse alignmentFromJson and offsetFromJson for nested values, so a nested null
 * falls back to a default instead of failing.
 */
#include "core/decode/geometry.h"

#include "core/control.h"

namespace kelvane {
using json::fromAttribute;
using json::isNumber;

// There are three shapes, checked in order: null, then a bare number, then an object. For example,
// 8 gives 8 on every side, and {"l":4,"b":2} gives left 4, top 0, right 0, bottom 2.
std::optional<EdgeInsets> edgeInsetsFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    if (isNumber(value))
        return EdgeInsets::all(json::toDouble(value, 0));
    auto o = json::requireObject(value, "insets");
    return EdgeInsets{json::doubleAt(o, "l", 0), json::doubleAt(o, "t", 0), json::doubleAt(o, "r", 0),
                      json::doubleAt(o, "b", 0)};
}

std::optional<EdgeInsets> parseEdgeInsets(const Control& control, std::string_view attribute)
{
    return fromAttribute(control, attribute, edgeInsetsFromJson);
}

// This decodes through the non-directional form, so null, number and object inputs behave the same
// and raise the same errors. Only the field meaning changes.
std::optional<EdgeInsetsDirectional> edgeInsetsDirectionalFromJson(json::Element value)
{
    auto insets = edgeInsetsFromJson(value);
    if (!insets)
        return std::nullopt;
    return EdgeInsetsDirectional{insets->left, insets->top, insets->right, insets->bottom};
}

std::optional<EdgeInsetsDirectional> parseEdgeInsetsDirectional(const Control& control)
{
    return fromAttribute(control, "padding", edgeInsetsDirectionalFromJson);
}

std::optional<Alignment> alignmentFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "alignment");
    return Alignment{json::doubleAt(o, "x", 0), json::doubleAt(o, "y", 0)};
}

std::optional<Alignment> parseAlignment(const Control& control, std::string_view attribute)
{
    return fromAttribute(control, attribute, alignmentFromJson);
}

// A list is tried first. A list of two or more elements uses its first two entries and ignores the
// rest, so [3,4,9] gives (3,4). A shorter list fails the size check and falls through to
// requireObject as the wrong kind.
std::optional<Offset> offsetFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    json::Array list;
    // value_unsafe is reached only after size() >= 2 has shown that indexes 0 and 1 exist.
    if (value.get(list) == simdjson::SUCCESS && list.size() >= 2)
        return Offset{json::toDouble(list.at(0).value_unsafe(), 0), json::toDouble(list.at(1).value_unsafe(), 0)};
    auto o = json::requireObject(value, "offset");
    return Offset{json::doubleAt(o, "x", 0), json::doubleAt(o, "y", 0)};
}

std::optional<Offset> parseOffset(const Control& control, std::string_view attribute)
{
    return fromAttribute(control, attribute, offsetFromJson);
}

std::optional<std::vector<Offset>> parseOffsetList(const Control& control)
{
    return fromAttribute(control, "points", [](json::Element value) -> std::optional<std::vector<Offset>> {
        if (value.is_null())
            return std::nullopt;
        std::vector<Offset> points;
        // A null element becomes Offset{} rather than being dropped, so the output keeps one entry
        // per input element in the same order.
        for (json::Element point : json::requireArray(value, "points"))
            points.push_back(offsetFromJson(point).value_or(Offset{}));
        return points;
    });
}

// Unlike the other decoders here, a non-object or a missing or non-numeric dimension gives nullopt
// instead of throwing. For example, {"width":10} gives nullopt.
std::optional<Size> sizeFromJson(json::Element value)
{
    json::Object o;
    if (value.get(o) != simdjson::SUCCESS)
        return std::nullopt;
    auto width = json::member(o, "width");
    auto height = json::member(o, "height");
    if (!width || !height || !isNumber(*width) || !isNumber(*height))
        return std::nullopt;
    return Size{*json::toDouble(*width), *json::toDouble(*height)};
}

std::optional<BoxConstraints> boxConstraintsFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "box constraints");
    // An empty object gives 0 to unbounded on both axes. Setting only "max_width":100 limits width
    // and leaves height unbounded.
    return BoxConstraints{json::doubleAt(o, "min_width", 0), json::doubleAt(o, "max_width", BoxConstraints::kUnbounded),
                          json::doubleAt(o, "min_height", 0),
                          json::doubleAt(o, "max_height", BoxConstraints::kUnbounded)};
}

std::optional<BoxConstraints> parseBoxConstraints(const Control& control, std::string_view attribute)
{
    return fromAttribute(control, attribute, boxConstraintsFromJson);
}

std::optional<Radius> parseRadius(const Control& control)
{
    // This reads the attribute as a plain number through attrDouble, not as JSON.
    auto r = control.attrDouble("cursorRadius");
    return r ? std::optional<Radius>(Radius::circular(*r)) : std::nullopt;
}

std::optional<RotationDetails> rotateFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    if (isNumber(value))
        return RotationDetails{json::toDouble(value, 0), Alignment::center()};
    auto o = json::requireObject(value, "rotate");
    auto alignment = json::member(o, "alignment");
    // If the alignment is missing or null, this uses the centre: alignmentFromJson returns nullopt
    // for null, and value_or then supplies Alignment::center().
    return RotationDetails{json::doubleAt(o, "angle", 0),
                           alignment ? alignmentFromJson(*alignment).value_or(Alignment::center()) : Alignment::center()};
}

std::optional<RotationDetails> parseRotate(const Control& control) { return fromAttribute(control, "rotate", rotateFromJson); }

std::optional<ScaleDetails> scaleFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    // In the number form, only the uniform factor is set and scale_x and scale_y stay nullopt.
    if (isNumber(value))
        return ScaleDetails{json::toDouble(value), std::nullopt, std::nullopt, Alignment::center()};
    auto o = json::requireObject(value, "scale");
    auto alignment = json::member(o, "alignment");
    // The three factors are read with no default, unlike the other decoders, so absent keys stay
    // unset rather than becoming 0.
    return ScaleDetails{json::doubleAt(o, "scale"), json::doubleAt(o, "scale_x"), json::doubleAt(o, "scale_y"),
                        alignment ? alignmentFromJson(*alignment).value_or(Alignment::center()) : Alignment::center()};
}

std::optional<ScaleDetails> parseScale(const Control& control) { return fromAttribute(control, "scale", scaleFromJson); }

} // namespace kelvane
