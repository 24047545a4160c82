#pragma once
// The tooltip and the badge that any control can carry ("tooltip" and "badge" attributes).

#include "core/decode/json.h"
#include "core/decode/text_style.h"
#include "core/value/animation.h"
#include "core/value/color.h"
#include "core/value/decoration.h"
#include "core/value/geometry.h"
#include "core/value/text_style.h"
#include "core/value/theme_lookup.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class Control;

enum class TooltipTriggerMode { manual, longPress, tap };

// "manual", "longpress", "tap" in any case; otherwise nullopt.
[[nodiscard]] std::optional<TooltipTriggerMode> parseTooltipTriggerMode(std::optional<std::string_view> text);

struct Tooltip {
    std::string message;
    std::optional<BoxDecoration> decoration; // none: the style's own
    std::optional<TextStyle> textStyle;
    std::optional<TextAlign> textAlign;
    std::optional<EdgeInsets> padding;
    std::optional<EdgeInsets> margin;
    std::optional<double> height;
    std::optional<double> verticalOffset;
    std::optional<bool> preferBelow;
    std::optional<bool> excludeFromSemantics;
    std::optional<bool> enableFeedback;
    bool enableTapToDismiss = true;
    std::optional<Duration> waitDuration;
    std::optional<Duration> showDuration;
    std::optional<Duration> exitDuration;
    std::optional<TooltipTriggerMode> triggerMode;
    friend bool operator==(const Tooltip&, const Tooltip&) = default;
};

struct Badge {
    std::optional<std::string> label; // none: the small badge without text
    bool labelVisible = true;         // whether the badge shows at all
    std::optional<Offset> offset;
    std::optional<Alignment> alignment;
    std::optional<Color> backgroundColor;
    std::optional<Color> textColor;
    std::optional<double> smallSize;
    std::optional<double> largeSize;
    std::optional<EdgeInsets> padding;
    std::optional<TextStyle> textStyle;
    friend bool operator==(const Badge&, const Badge&) = default;
};

// JSON null: none. A string: that message, padding 4 and an 800 ms wait. An object: every key,
// its box decoration dark grey (white in a dark theme) with 4 px corners unless it says
// otherwise. Another kind raises DecodeError. `theme` resolves colour names.
[[nodiscard]] std::optional<Tooltip> tooltipFromJson(json::Element value, const ThemeLookup* theme);
[[nodiscard]] std::optional<Tooltip> parseTooltip(const Control& control, const ThemeLookup* theme);
// JSON null: none. A string: a badge with that label. An object: every key.
[[nodiscard]] std::optional<Badge> badgeFromJson(json::Element value, const ThemeLookup* theme);
[[nodiscard]] std::optional<Badge> parseBadge(const Control& control, const ThemeLookup* theme);

} // namespace kelvane
