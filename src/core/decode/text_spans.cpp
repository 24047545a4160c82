/*
 * Builds InlineSpan descriptions from the "textspan" children of a control tree, and runs a span's
 * tap, enter and exit reactions. parseTextSpans and parseInlineSpan call each other to walk the
 * subtree. The reactions act only on flags set during parsing, so a disabled span, or one parsed
 * without an event sender, never sends an event.
 */
#include "core/decode/text_spans.h"

#include "core/decode/text_style.h"
#include "core/util/log.h"

namespace kelvane {

std::vector<InlineSpan> parseTextSpans(const ThemeLookup* theme, const ControlTreeViewModel& tree, bool parentDisabled,
                                       bool canSendEvents)
{
    std::vector<InlineSpan> spans;
    // A child that is not a "textspan" is skipped together with its whole subtree.
    for (const ControlTreeViewModel& child : tree.children)
        if (auto span = parseInlineSpan(theme, child, parentDisabled, canSendEvents))
            spans.push_back(std::move(*span));
    return spans;
}

std::optional<InlineSpan> parseInlineSpan(const ThemeLookup* theme, const ControlTreeViewModel& child,
                                          bool parentDisabled, bool canSendEvents)
{
    const Control& control = *child.control;
    if (control.type != "textspan")
        return std::nullopt;
    const bool disabled = control.isDisabled() || parentDisabled;
    // reacts gates tap, enter and exit alike: a disabled span still gets text and style but no
    // actions.
    const bool reacts = !disabled && canSendEvents;

    InlineSpan span;
    span.id = control.id;
    span.text = control.attrString("text");
    span.style = parseTextStyle(theme, control, "style");
    span.spellOut = control.attrBool("spellOut");
    span.semanticsLabel = control.attrString("semanticsLabel");
    span.children = parseTextSpans(theme, child, parentDisabled, canSendEvents);

    std::string url = control.attrString("url", "");
    const bool onClick = control.attrBool("onClick", false);
    // A tap exists only when the span reacts and has a click handler or a non-empty url; a url of
    // "" with onClick false gives no tap.
    if (reacts && (onClick || !url.empty()))
        span.tap = SpanTap{std::move(url), control.attrString("urlTarget"), onClick};
    span.sendsEnter = reacts && control.attrBool("onEnter", false);
    span.sendsExit = reacts && control.attrBool("onExit", false);
    // Only tappable spans show the click cursor; spans that only send enter or exit defer.
    span.cursor = span.tap ? SpanCursor::click : SpanCursor::defer;
    return span;
}

void tapSpan(const InlineSpan& span, const SpanEventSender& send, const UrlOpener& openUrl)
{
    if (!span.tap)
        return;
    log::debug("TextSpan " + span.id + " clicked!");
    // The url is opened before the click event is sent; a missing opener or sender skips just that
    // step.
    if (!span.tap->url.empty() && openUrl)
        openUrl(span.tap->url, span.tap->urlTarget);
    if (span.tap->sendClick && send)
        send(span.id, "click", "");
}

void enterSpan(const InlineSpan& span, const SpanEventSender& send)
{
    if (!span.sendsEnter || !send)
        return;
    log::debug("TextSpan " + span.id + " entered!");
    send(span.id, "enter", "");
}

void exitSpan(const InlineSpan& span, const SpanEventSender& send)
{
    if (!span.sendsExit || !send)
        return;
    log::debug("TextSpan " + span.id + " exited!");
    send(span.id, "exit", "");
}

} // namespace kelvane
