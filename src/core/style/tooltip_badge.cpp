/*
 * Decodes the JSON of a control's tooltip and badge attributes into Tooltip and Badge values.
 * tooltipFromJson and badgeFromJson each accept null, a plain string or an object. parseTooltip
 * and parseBadge pass the control's attribute to them through json::fromAttribute. For objects,
 * every member is optional: decodeAt runs a decoder only when the member exists, colorAt and
 * durationAt wrap it, and tooltipDecoration builds the tooltip's box with its own background and
 * corner defaults. The theme pointer is passed down to every decoder that resolves colours.
 */
#include "core/style/tooltip_badge.h"

#include "core/decode/animation.h"
#include "core/decode/borders.h"
#include "core/decode/box.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "core/decode/gradient.h"
#include "core/decode/image_decoders.h"
#include "core/decode/material_palette.h"
#include "core/util/text.h"

#include <chrono>

namespace kelvane {
namespace {

// A plain-text tooltip: 4 px of padding on every side and 800 ms before it shows.
constexpr double kPlainTooltipPadding = 4.0;
constexpr std::chrono::milliseconds kPlainTooltipWait{800};
constexpr double kTooltipCornerRadius = 4.0;
constexpr int kDarkGreyShade = 700;
constexpr Color kWhite = Color::fromArgb(0xFFFFFFFFu);

// A null theme counts as light, so it gets the grey shade; only a theme whose isDark is true gets
// white.
Color defaultTooltipBackground(const ThemeLookup* theme)
{
    if (theme && theme->isDark())
        return kWhite;
    return findMaterialSwatch("grey")->shadeColor(kDarkGreyShade).value();
}

// The member `key` decoded by `decode`, or nullopt when absent or null.
template <class Decode>
auto decodeAt(json::Object object, std::string_view key, Decode&& decode) -> decltype(decode(std::declval<json::Element>()))
{
    // The return type is whatever `decode` returns, so every decoder passed in must yield an
    // optional; when the member is missing, the decoder is never called.
    if (const auto value = json::member(object, key))
        return decode(*value);
    return std::nullopt;
}

std::optional<Color> colorAt(json::Object o, std::string_view key, const ThemeLookup* theme)
{
    return decodeAt(o, key, [theme](json::Element e) { return colorFromJson(theme, e); });
}

std::optional<Duration> durationAt(json::Object o, std::string_view key)
{
    return decodeAt(o, key, [](json::Element e) { return durationFromJson(e); });
}

// Only the background and the corner radius have fallbacks. An object with no decoration keys
// still gets a grey box (white in a dark theme) with circular 4 px corners, and missing shadows
// become an empty list rather than none.
std::optional<BoxDecoration> tooltipDecoration(json::Object o, const ThemeLookup* theme)
{
    BoxDecorationDetails details;
    details.color = colorAt(o, "bgcolor", theme).value_or(defaultTooltipBackground(theme));
    details.gradient = decodeAt(o, "gradient", [theme](json::Element e) { return gradientFromJson(theme, e); });
    details.border = decodeAt(o, "border", [theme](json::Element e) { return borderFromJson(theme, e); });
    details.borderRadius = decodeAt(o, "border_radius", [](json::Element e) { return borderRadiusFromJson(e); })
                               .value_or(BorderRadius::circular(kTooltipCornerRadius));
    details.shape = parseBoxShape(json::stringAt(o, "shape"));
    details.blendMode = parseBlendMode(json::stringAt(o, "blend_mode"));
    details.shadows = decodeAt(o, "box_shadow", [theme](json::Element e) { return boxShadowsFromJson(theme, e); })
                          .value_or(std::vector<BoxShadow>{});
    details.image = decodeAt(o, "image", [theme](json::Element e) { return decorationImageFromJson(theme, e, nullptr); });
    return boxDecorationFromDetails(std::move(details));
}

} // namespace

// Lower-cases without trimming, so "LongPress" maps to longPress, while " tap" or "long_press"
// give nullopt.
std::optional<TooltipTriggerMode> parseTooltipTriggerMode(std::optional<std::string_view> value)
{
    if (!value)
        return std::nullopt;
    const std::string lowered = text::toLower(*value);
    if (lowered == "manual")
        return TooltipTriggerMode::manual;
    if (lowered == "longpress")
        return TooltipTriggerMode::longPress;
    if (lowered == "tap")
        return TooltipTriggerMode::tap;
    return std::nullopt;
}

std::optional<Tooltip> tooltipFromJson(json::Element value, const ThemeLookup* theme)
{
    if (value.is_null())
        return std::nullopt;
    Tooltip t;
    // The string form sets only message, padding and wait; decoration and every other field keep
    // their defaults, so enableTapToDismiss stays true.
    if (value.is_string()) {
        t.message = std::string(json::requireString(value, "tooltip"));
        t.padding = EdgeInsets::all(kPlainTooltipPadding);
        t.waitDuration = kPlainTooltipWait;
        return t;
    }
    // Any other non-null kind, such as a number or an array, is rejected here by requireObject.
    const json::Object o = json::requireObject(value, "tooltip");
    // A missing message becomes an empty string, not an error.
    t.message = json::stringAt(o, "message").value_or("");
    t.decoration = tooltipDecoration(o, theme);
    t.textStyle = decodeAt(o, "text_style", [theme](json::Element e) { return textStyleFromJson(theme, e); });
    // textAlign stays unset when text_align is absent; only a present string goes through
    // parseTextAlign.
    if (const auto align = json::stringAt(o, "text_align"))
        t.textAlign = parseTextAlign(*align, TextAlign::start);
    t.padding = decodeAt(o, "padding", [](json::Element e) { return edgeInsetsFromJson(e); });
    t.margin = decodeAt(o, "margin", [](json::Element e) { return edgeInsetsFromJson(e); });
    t.height = json::doubleAt(o, "height");
    t.verticalOffset = json::doubleAt(o, "vertical_offset");
    t.preferBelow = json::boolAt(o, "prefer_below");
    t.excludeFromSemantics = json::boolAt(o, "exclude_from_semantics");
    t.enableFeedback = json::boolAt(o, "enable_feedback");
    // Unlike the other flags, tap-to-dismiss defaults to true, matching the struct's initializer,
    // so leaving the key out does not turn it off.
    t.enableTapToDismiss = json::boolAt(o, "enable_tap_to_dismiss", true);
    // Unlike the string form, the object form gets no 800 ms wait: an absent wait_duration leaves
    // the field unset.
    t.waitDuration = durationAt(o, "wait_duration");
    t.showDuration = durationAt(o, "show_duration");
    t.exitDuration = durationAt(o, "exit_duration");
    t.triggerMode = parseTooltipTriggerMode(json::stringAt(o, "trigger_mode"));
    return t;
}

std::optional<Tooltip> parseTooltip(const Control& control, const ThemeLookup* theme)
{
    return json::fromAttribute(control, "tooltip", [theme](json::Element value) { return tooltipFromJson(value, theme); });
}

std::optional<Badge> badgeFromJson(json::Element value, const ThemeLookup* theme)
{
    if (value.is_null())
        return std::nullopt;
    Badge b;
    if (value.is_string()) {
        // A string yields only a label; labelVisible keeps its default of true.
        b.label = std::string(json::requireString(value, "badge"));
        return b;
    }
    const json::Object o = json::requireObject(value, "badge");
    // Without "text" the label stays unset, which the struct treats as the small badge without
    // text.
    b.label = json::stringAt(o, "text");
    b.labelVisible = json::boolAt(o, "label_visible", true);
    b.offset = decodeAt(o, "offset", [](json::Element e) { return offsetFromJson(e); });
    b.alignment = decodeAt(o, "alignment", [](json::Element e) { return alignmentFromJson(e); });
    b.backgroundColor = colorAt(o, "bgcolor", theme);
    b.textColor = colorAt(o, "text_color", theme);
    b.smallSize = json::doubleAt(o, "small_size");
    b.largeSize = json::doubleAt(o, "large_size");
    b.padding = decodeAt(o, "padding", [](json::Element e) { return edgeInsetsFromJson(e); });
    b.textStyle = decodeAt(o, "text_style", [theme](json::Element e) { return textStyleFromJson(theme, e); });
    return b;
}

std::optional<Badge> parseBadge(const Control& control, const ThemeLookup* theme)
{
    return json::fromAttribute(control, "badge", [theme](json::Element value) { return badgeFromJson(value, theme); });
}

} // namespace kelvane
