#include "style/tooltip_badge.h"

#include "decode/colors.h"
#include "decode/material_palette.h"
#include "util/text.h"

namespace kelvane {
namespace {

// A plain-text tooltip: 4 px of padding on every side and 800 ms before it shows.
constexpr std::string_view kPlainTooltipPadding = "4";
constexpr std::string_view kPlainTooltipWaitMs = "800";
constexpr std::string_view kTooltipCornerRadius = "4";
constexpr int kDarkGreyShade = 700;
constexpr Color kWhite = Color::fromArgb(0xFFFFFFFFu);

std::optional<RawJson> rawMember(json::Object o, std::string_view key)
{
    const auto value = json::member(o, key);
    return value ? rawJson(*value) : std::nullopt;
}

Color defaultTooltipBackground(const ThemeLookup* theme)
{
    if (theme && theme->isDark())
        return kWhite;
    return findMaterialSwatch("grey")->shadeColor(kDarkGreyShade).value();
}

std::optional<Color> colorMember(json::Object o, std::string_view key, const ThemeLookup* theme)
{
    const auto value = json::member(o, key);
    return value ? colorFromJson(theme, *value) : std::nullopt;
}

} // namespace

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
    if (value.is_string()) {
        t.message = std::string(json::requireString(value, "tooltip"));
        t.padding = RawJson{std::string(kPlainTooltipPadding)};
        t.waitDuration = RawJson{std::string(kPlainTooltipWaitMs)};
        return t;
    }
    const json::Object o = json::requireObject(value, "tooltip");
    t.message = json::stringAt(o, "message").value_or("");
    TooltipDecoration d;
    d.backgroundColor = colorMember(o, "bgcolor", theme).value_or(defaultTooltipBackground(theme));
    d.borderRadius = rawMember(o, "border_radius").value_or(RawJson{std::string(kTooltipCornerRadius)});
    d.gradient = rawMember(o, "gradient");
    d.border = rawMember(o, "border");
    d.shape = json::stringAt(o, "shape");
    d.blendMode = json::stringAt(o, "blend_mode");
    d.boxShadow = rawMember(o, "box_shadow");
    d.image = rawMember(o, "image");
    t.decoration = std::move(d);
    t.textStyle = rawMember(o, "text_style");
    t.textAlign = json::stringAt(o, "text_align");
    t.padding = rawMember(o, "padding");
    t.margin = rawMember(o, "margin");
    t.height = json::doubleAt(o, "height");
    t.verticalOffset = json::doubleAt(o, "vertical_offset");
    t.preferBelow = json::boolAt(o, "prefer_below");
    t.excludeFromSemantics = json::boolAt(o, "exclude_from_semantics");
    t.enableFeedback = json::boolAt(o, "enable_feedback");
    t.enableTapToDismiss = json::boolAt(o, "enable_tap_to_dismiss", true);
    t.waitDuration = rawMember(o, "wait_duration");
    t.showDuration = rawMember(o, "show_duration");
    t.exitDuration = rawMember(o, "exit_duration");
    t.triggerMode = parseTooltipTriggerMode(json::stringAt(o, "trigger_mode"));
    return t;
}

std::optional<Tooltip> parseTooltip(const Control& control, const ThemeLookup* theme)
{
    const auto value = json::parseAttribute(control, "tooltip");
    return value ? tooltipFromJson(*value, theme) : std::nullopt;
}

std::optional<Badge> badgeFromJson(json::Element value, const ThemeLookup* theme)
{
    if (value.is_null())
        return std::nullopt;
    Badge b;
    if (value.is_string()) {
        b.label = std::string(json::requireString(value, "badge"));
        return b;
    }
    const json::Object o = json::requireObject(value, "badge");
    b.label = json::stringAt(o, "text");
    b.labelVisible = json::boolAt(o, "label_visible", true);
    b.offset = rawMember(o, "offset");
    b.alignment = rawMember(o, "alignment");
    b.backgroundColor = colorMember(o, "bgcolor", theme);
    b.textColor = colorMember(o, "text_color", theme);
    b.smallSize = json::doubleAt(o, "small_size");
    b.largeSize = json::doubleAt(o, "large_size");
    b.padding = rawMember(o, "padding");
    b.textStyle = rawMember(o, "text_style");
    return b;
}

std::optional<Badge> parseBadge(const Control& control, const ThemeLookup* theme)
{
    const auto value = json::parseAttribute(control, "badge");
    return value ? badgeFromJson(*value, theme) : std::nullopt;
}

} // namespace kelvane
