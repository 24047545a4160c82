/*
 * Builds box shadows and box decorations, either from JSON or from already-decoded details.
 * boxDecorationFromJson reads each member with the colour, gradient, border, radius, shadow and
 * image decoders. It then applies two rules that boxDecorationFromDetails also applies: a circle
 * carries no border radius, and a blend mode is kept only when there is a colour or gradient to
 * blend. The parse* functions hand a control's attribute and a decoding lambda to
 * json::fromAttribute.
 */
#include "core/decode/box.h"

#include "core/control.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "core/decode/gradient.h"
#include "core/decode/image_decoders.h"

namespace kelvane {
namespace {

// An absent name (nullopt) compares unequal to every literal, so it also yields BlurStyle::normal.
BlurStyle blurStyleFromName(std::optional<std::string> name)
{
    // Compared with the value as given; an unknown style draws the normal blur.
    if (name == "solid")
        return BlurStyle::solid;
    if (name == "outer")
        return BlurStyle::outer;
    if (name == "inner")
        return BlurStyle::inner;
    return BlurStyle::normal;
}

} // namespace

BoxShadow boxShadowFromJson(const ThemeLookup* theme, json::Element value)
{
    // Unlike the list decoder, this does not accept null: a null or non-object item throws
    // DecodeError through requireObject.
    auto o = json::requireObject(value, "shadow");
    BoxShadow shadow;
    // An offset that decodes to nothing becomes Offset{}, and a colour that decodes to nothing
    // keeps BoxShadow's default colour.
    if (auto offset = json::member(o, "offset"))
        shadow.offset = offsetFromJson(*offset).value_or(Offset{});
    if (auto color = json::member(o, "color"))
        shadow.color = colorFromJson(theme, *color).value_or(shadow.color);
    shadow.blurStyle = blurStyleFromName(json::stringAt(o, "blur_style"));
    shadow.blurRadius = json::doubleAt(o, "blur_radius", 0);
    shadow.spreadRadius = json::doubleAt(o, "spread_radius", 0);
    return shadow;
}

std::optional<std::vector<BoxShadow>> boxShadowsFromJson(const ThemeLookup* theme, json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    std::vector<BoxShadow> shadows;
    json::Array list;
    // An array gives one shadow per item, and any other non-null value is read as a single shadow.
    // An empty array therefore gives an empty list, not nullopt.
    if (value.get(list) == simdjson::SUCCESS) {
        for (json::Element item : list)
            shadows.push_back(boxShadowFromJson(theme, item));
    } else {
        shadows.push_back(boxShadowFromJson(theme, value));
    }
    return shadows;
}

std::optional<std::vector<BoxShadow>> parseBoxShadow(const ThemeLookup* theme, const Control& control,
                                                     std::string_view attribute)
{
    return json::fromAttribute(control, attribute, [&](json::Element v) { return boxShadowsFromJson(theme, v); });
}

std::optional<BoxDecoration> boxDecorationFromDetails(BoxDecorationDetails d)
{
    // When every field is absent the result is nullopt; any one field, even a shape alone, makes a
    // decoration.
    if (!d.color && !d.border && !d.borderRadius && !d.gradient && !d.shape && d.shadows.empty() && !d.image)
        return std::nullopt;
    BoxDecoration decoration;
    decoration.shape = d.shape.value_or(BoxShape::rectangle);
    decoration.color = d.color;
    decoration.gradient = std::move(d.gradient);
    decoration.border = d.border;
    // A circle drops any radius.
    decoration.borderRadius = decoration.shape == BoxShape::circle ? std::nullopt : d.borderRadius;
    decoration.shadows = std::move(d.shadows);
    decoration.image = std::move(d.image);
    // The blend mode survives only with a colour or gradient, so a blend mode given with just a
    // border yields none.
    decoration.blendMode = (decoration.color || decoration.gradient) ? d.blendMode : std::nullopt;
    return decoration;
}

std::optional<BoxDecoration> boxDecorationFromJson(const ThemeLookup* theme, json::Element value,
                                                   const PageArgsModel* pageArgs)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "box decoration");
    BoxDecoration decoration;
    auto shape = json::stringAt(o, "shape");
    decoration.shape = parseBoxShape(shape ? std::optional<std::string_view>(*shape) : std::nullopt, BoxShape::rectangle);
    if (auto color = json::member(o, "color"))
        decoration.color = colorFromJson(theme, *color);
    if (auto gradient = json::member(o, "gradient"))
        decoration.gradient = gradientFromJson(theme, *gradient);
    if (auto border = json::member(o, "border"))
        decoration.border = borderFromJson(theme, *border);
    // For a circle the radius is not even decoded, so a malformed "border_radius" on a circle
    // raises no error.
    if (auto radius = json::member(o, "border_radius"); radius && decoration.shape != BoxShape::circle)
        decoration.borderRadius = borderRadiusFromJson(*radius);
    // A null "shadow" becomes an empty list.
    if (auto shadow = json::member(o, "shadow"))
        decoration.shadows = boxShadowsFromJson(theme, *shadow).value_or(std::vector<BoxShadow>{});
    if (auto image = json::member(o, "image"))
        decoration.image = decorationImageFromJson(theme, *image, pageArgs);
    // This test must follow the colour and gradient reads above, since it depends on their
    // results.
    if (decoration.color || decoration.gradient) {
        auto mode = json::stringAt(o, "blend_mode");
        decoration.blendMode = parseBlendMode(mode ? std::optional<std::string_view>(*mode) : std::nullopt);
    }
    // An object with no usable members still yields a rectangle decoration here, whereas
    // boxDecorationFromDetails returns nullopt when every field is absent.
    return decoration;
}

std::optional<BoxDecoration> parseBoxDecoration(const ThemeLookup* theme, const Control& control,
                                                std::string_view attribute, const PageArgsModel* pageArgs)
{
    return json::fromAttribute(control, attribute,
                               [&](json::Element v) { return boxDecorationFromJson(theme, v, pageArgs); });
}

} // namespace kelvane
