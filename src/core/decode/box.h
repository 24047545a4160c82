#pragma once
// Box shadows and box decorations.

#include "core/decode/json.h"
#include "core/models/view_models.h"
#include "core/value/decoration.h"
#include "core/value/theme_lookup.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kelvane {

class Control;

// "offset", "color" (default black), "blur_style" (exact name; others: normal), "blur_radius", "spread_radius".
[[nodiscard]] BoxShadow boxShadowFromJson(const ThemeLookup* theme, json::Element value);
// A list gives one shadow per element; a single object a list of one; null nullopt.
[[nodiscard]] std::optional<std::vector<BoxShadow>> boxShadowsFromJson(const ThemeLookup* theme, json::Element value);
[[nodiscard]] std::optional<std::vector<BoxShadow>> parseBoxShadow(const ThemeLookup* theme, const Control& control,
                                                                   std::string_view attribute);

// "shape", "border_radius", "color", "gradient", "blend_mode", "border", "shadow", "image".
// A circle drops the radius; the blend mode needs a colour or a gradient.
[[nodiscard]] std::optional<BoxDecoration> boxDecorationFromJson(const ThemeLookup* theme, json::Element value,
                                                                 const PageArgsModel* pageArgs);
[[nodiscard]] std::optional<BoxDecoration> parseBoxDecoration(const ThemeLookup* theme, const Control& control,
                                                              std::string_view attribute, const PageArgsModel* pageArgs);

struct BoxDecorationDetails {
    std::optional<BlendMode> blendMode;
    std::optional<Border> border;
    std::optional<BorderRadius> borderRadius;
    std::vector<BoxShadow> shadows;
    std::optional<Color> color;
    std::optional<Gradient> gradient;
    std::optional<DecorationImage> image;
    std::optional<BoxShape> shape;
};
// nullopt when nothing is given (colour, border, radius, gradient, shape, shadows and image all absent).
[[nodiscard]] std::optional<BoxDecoration> boxDecorationFromDetails(BoxDecorationDetails details);

} // namespace kelvane
