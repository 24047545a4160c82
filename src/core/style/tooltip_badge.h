#pragma once
// The tooltip and the badge that any control can carry ("tooltip" and "badge" attributes).

#include "style/raw_json.h"
#include "value/color.h"
#include "value/theme_lookup.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class Control;

enum class TooltipTriggerMode { manual, longPress, tap };

// "manual", "longpress", "tap" in any case; otherwise nullopt.
[[nodiscard]] std::optional<TooltipTriggerMode> parseTooltipTriggerMode(std::optional<std::string_view> text);

// The box behind the tooltip's text; the parts other than the colour go to the box decoration decoder.
struct TooltipDecoration {
    Color backgroundColor;
    RawJson borderRadius;
    std::optional<RawJson> gradient;
    std::optional<RawJson> border;
    std::optional<std::string> shape;     // box shape name
    std::optional<std::string> blendMode; // blend mode name
    std::optional<RawJson> boxShadow;
    std::optional<RawJson> image;
    friend bool operator==(const TooltipDecoration&, const TooltipDecoration&) = default;
};

struct Tooltip {
    std::string message;
    std::optional<TooltipDecoration> decoration;
    std::optional<RawJson> textStyle;
    std::optional<std::string> textAlign;
    std::optional<RawJson> padding;
    std::optional<RawJson> margin;
    std::optional<double> height;
    std::optional<double> verticalOffset;
    std::optional<bool> preferBelow;
    std::optional<bool> excludeFromSemantics;
    std::optional<bool> enableFeedback;
    bool enableTapToDismiss = true;
    std::optional<RawJson> waitDuration; // durations as the duration decoder reads them
    std::optional<RawJson> showDuration;
    std::optional<RawJson> exitDuration;
    std::optional<TooltipTriggerMode> triggerMode;
    friend bool operator==(const Tooltip&, const Tooltip&) = default;
};

struct Badge {
    std::optional<std::string> label; // none: the small badge without text
    bool labelVisible = true;         // whether the badge shows at all
    std::optional<RawJson> offset;
    std::optional<RawJson> alignment;
    std::optional<Color> backgroundColor;
    std::optional<Color> textColor;
    std::optional<double> smallSize;
    std::optional<double> largeSize;
    std::optional<RawJson> padding;
    std::optional<RawJson> textStyle;
    friend bool operator==(const Badge&, const Badge&) = default;
};

// JSON null: none. A string: that message, padding 4 and an 800 ms wait. An object: every key.
// Another kind raises DecodeError. `theme` resolves colour names and picks the default background.
[[nodiscard]] std::optional<Tooltip> tooltipFromJson(json::Element value, const ThemeLookup* theme);
[[nodiscard]] std::optional<Tooltip> parseTooltip(const Control& control, const ThemeLookup* theme);
// JSON null: none. A string: a badge with that label. An object: every key.
[[nodiscard]] std::optional<Badge> badgeFromJson(json::Element value, const ThemeLookup* theme);
[[nodiscard]] std::optional<Badge> parseBadge(const Control& control, const ThemeLookup* theme);

} // namespace kelvane
