#pragma once
// Rich text: the "textspan" children of a text control, described with their styles and the
// events they send; the text element renders the description and calls the span actions below.

#include "core/models/view_models.h"
#include "core/value/text_style.h"
#include "core/value/theme_lookup.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// What a tap on a span does: open "url" (when not "") with "urlTarget", then send "click" when asked.
struct SpanTap {
    std::string url;
    std::optional<std::string> urlTarget;
    bool sendClick = false;
    friend bool operator==(const SpanTap&, const SpanTap&) = default;
};

enum class SpanCursor { click, defer }; // defer: the cursor of whatever lies below

struct InlineSpan {
    std::string id;
    std::optional<std::string> text;
    std::vector<InlineSpan> children;
    std::optional<TextStyle> style;
    std::optional<SpanTap> tap;
    bool sendsEnter = false;
    bool sendsExit = false;
    std::optional<std::string> semanticsLabel;
    std::optional<bool> spellOut;
    SpanCursor cursor = SpanCursor::defer;
    friend bool operator==(const InlineSpan&, const InlineSpan&) = default;
};

// The spans of `tree`'s children ("textspan" only, others dropped). `canSendEvents` says whether
// the element has an event sender. O(size of the subtree).
[[nodiscard]] std::vector<InlineSpan> parseTextSpans(const ThemeLookup* theme, const ControlTreeViewModel& tree,
                                                     bool parentDisabled, bool canSendEvents);
// One child as a span; nullopt when it is not a "textspan". A span's own "disabled" affects only
// itself: its children get the `parentDisabled` it was given.
[[nodiscard]] std::optional<InlineSpan> parseInlineSpan(const ThemeLookup* theme, const ControlTreeViewModel& child,
                                                        bool parentDisabled, bool canSendEvents);

using SpanEventSender = std::function<void(std::string_view id, std::string_view event, std::string_view data)>;
using UrlOpener = std::function<void(std::string_view url, const std::optional<std::string>& target)>;

// The span's reactions: each logs, then opens/sends as described (events carry the empty text).
void tapSpan(const InlineSpan& span, const SpanEventSender& send, const UrlOpener& openUrl);
void enterSpan(const InlineSpan& span, const SpanEventSender& send);
void exitSpan(const InlineSpan& span, const SpanEventSender& send);

} // namespace kelvane
