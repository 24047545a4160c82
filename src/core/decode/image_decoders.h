#pragma once
// Colour filters, blur filters and the image of a box decoration.

#include "core/decode/json.h"
#include "core/models/view_models.h"
#include "core/value/image.h"
#include "core/value/theme_lookup.h"

#include <optional>

namespace kelvane {

class Control;

// "color" and "blend_mode"; nullopt unless both resolve.
[[nodiscard]] std::optional<ColorFilter> colorFilterFromJson(const ThemeLookup* theme, json::Element value);
[[nodiscard]] std::optional<ColorFilter> parseColorFilter(const ThemeLookup* theme, const Control& control); // "colorFilter"

// A number s: both sigmas s; a list: [x, y] (or [x] for both); an object: "sigma_x", "sigma_y",
// "tile_mode"; any other value: a blur of 0. JSON null gives nullopt.
[[nodiscard]] std::optional<BlurFilter> blurFromJson(json::Element value);
[[nodiscard]] std::optional<BlurFilter> parseBlur(const Control& control); // "blur"

// "src"/"src_base64" (through getImageProvider; nothing to show gives nullopt) and the drawing options.
[[nodiscard]] std::optional<DecorationImage> decorationImageFromJson(const ThemeLookup* theme, json::Element value,
                                                                     const PageArgsModel* pageArgs);
[[nodiscard]] std::optional<DecorationImage> parseDecorationImage(const ThemeLookup* theme, const Control& control,
                                                                  const PageArgsModel* pageArgs); // "image"

} // namespace kelvane
