/*
 * Decodes image-related values from JSON and from control attributes: colour filters, blur filters
 * and decoration images. Decoration images combine the others with an image source, enum parsers
 * and geometry decoding. Missing or unresolvable parts mostly give nullopt or defaults rather than
 * errors.
 */
#include "core/decode/image_decoders.h"

#include "core/control.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "core/decode/image_source.h"

namespace kelvane {
namespace {

// The string is moved into the caller's storage and a view of it is returned. That view stays
// valid only until the same storage is written again, so each result must be consumed before the
// next textAt call that shares the storage.
std::optional<std::string_view> textAt(json::Object o, std::string_view key, std::string& storage)
{
    auto s = json::stringAt(o, key);
    if (!s)
        return std::nullopt;
    storage = std::move(*s);
    return storage;
}

} // namespace

std::optional<ColorFilter> colorFilterFromJson(const ThemeLookup* theme, json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "color filter");
    auto color = json::member(o, "color");
    std::string mode;
    // Both the colour and the blend mode are required. A missing colour, a colour that does not
    // resolve, or a missing or unknown blend mode gives nullopt rather than throwing.
    auto blendMode = parseBlendMode(textAt(o, "blend_mode", mode));
    auto resolved = color ? colorFromJson(theme, *color) : std::nullopt;
    if (!resolved || !blendMode)
        return std::nullopt;
    return ColorFilter{*resolved, *blendMode};
}

std::optional<ColorFilter> parseColorFilter(const ThemeLookup* theme, const Control& control)
{
    return json::fromAttribute(control, "colorFilter", [&](json::Element v) { return colorFilterFromJson(theme, v); });
}

std::optional<BlurFilter> blurFromJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    // A bare number blurs equally on both axes and leaves the tile mode unset.
    if (json::isNumber(value)) {
        const double sigma = json::toDouble(value, 0);
        return BlurFilter{sigma, sigma, std::nullopt};
    }
    json::Array list;
    if (value.get(list) == simdjson::SUCCESS) {
        if (list.size() == 0)
            return BlurFilter{}; // nothing to blur by
        const double x = json::toDouble(list.at(0).value_unsafe(), 0);
        // A single-element list copies x into y, so [3] gives sigma 3 on both axes. Entries after
        // the second are ignored.
        const double y = list.size() > 1 ? json::toDouble(list.at(1).value_unsafe(), 0) : x;
        return BlurFilter{x, y, std::nullopt};
    }
    json::Object o;
    if (value.get(o) == simdjson::SUCCESS) {
        std::string mode;
        return BlurFilter{json::doubleAt(o, "sigma_x", 0), json::doubleAt(o, "sigma_y", 0),
                          parseTileMode(textAt(o, "tile_mode", mode))};
    }
    // Any other kind, such as a string or a boolean, gives a default BlurFilter instead of an
    // error.
    return BlurFilter{};
}

std::optional<BlurFilter> parseBlur(const Control& control) { return json::fromAttribute(control, "blur", blurFromJson); }

std::optional<DecorationImage> decorationImageFromJson(const ThemeLookup* theme, json::Element value,
                                                       const PageArgsModel* pageArgs)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "decoration image");
    // A missing "src" or "src_base64" is passed as "". If no provider can be built, the whole
    // image is nullopt.
    auto source = getImageProvider(json::stringAt(o, "src").value_or(""), json::stringAt(o, "src_base64").value_or(""),
                                   pageArgs);
    if (!source)
        return std::nullopt;
    DecorationImage image;
    image.source = std::move(*source);
    if (auto filter = json::member(o, "color_filter"))
        image.colorFilter = colorFilterFromJson(theme, *filter);
    std::string storage;
    // One storage string serves fit, repeat and filter_quality in turn, which works because each
    // view is parsed before the next textAt overwrites the storage.
    image.fit = parseBoxFit(textAt(o, "fit", storage));
    if (auto alignment = json::member(o, "alignment"))
        image.alignment = alignmentFromJson(*alignment).value_or(Alignment::center());
    image.repeat = parseImageRepeat(textAt(o, "repeat", storage));
    image.matchTextDirection = json::boolAt(o, "match_text_direction", false);
    image.scale = json::doubleAt(o, "scale", 1.0);
    image.opacity = json::doubleAt(o, "opacity", 1.0);
    image.filterQuality = parseFilterQuality(textAt(o, "filter_quality", storage));
    image.invertColors = json::boolAt(o, "invert_colors", false);
    image.isAntiAlias = json::boolAt(o, "anti_alias", false);
    return image;
}

std::optional<DecorationImage> parseDecorationImage(const ThemeLookup* theme, const Control& control,
                                                    const PageArgsModel* pageArgs)
{
    return json::fromAttribute(control, "image",
                               [&](json::Element v) { return decorationImageFromJson(theme, v, pageArgs); });
}

} // namespace kelvane
