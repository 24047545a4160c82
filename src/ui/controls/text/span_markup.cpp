/*
 * Builds Qt rich-text HTML for a text and its span tree. The text's value comes first, followed by
 * each span's run. A run carries CSS from the surrounding style merged with the span's own style.
 * Interactive runs become numbered links whose numbers index `interactive`, and spanOfLink maps a
 * link back to its span. The pointers in `interactive` point into the caller's span vector, so a
 * link lookup holds only while that vector is alive and unchanged.
 */
#include "ui/controls/text/span_markup.h"

#include <QColor>

namespace kelvane::ui {
namespace {

// Links are named "span:" followed by the index; spanOfLink strips this prefix to recover the
// index.
constexpr auto kLinkPrefix = QLatin1StringView("span:");

QString cssColor(Color c)
{
    // An opaque colour becomes "#rrggbb". Anything else becomes rgba(), so 0x80FF0000 gives
    // "rgba(255,0,0,128)".
    const QColor q = QColor::fromRgba(c.argb);
    if (q.alpha() == 255)
        return q.name(QColor::HexRgb);
    // Qt's CSS reads the alpha of rgba() as 0–255.
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(q.red()).arg(q.green()).arg(q.blue()).arg(q.alpha());
}

void appendSpan(SpanMarkup& markup, const InlineSpan& span, const TextStyle& surrounding, bool invisible)
{
    // Children merge their style onto this merged style, not onto `surrounding`, so a style set on
    // a span carries down to all of its descendants.
    TextStyle style = span.style ? surrounding.mergedWith(*span.style) : surrounding;
    // Invisible runs keep every font and spacing setting, so the layout stays identical; only the
    // ink and the background go.
    if (invisible) {
        style.color = Color::fromArgb(0);
        style.backgroundColor.reset();
    }
    const bool interactive = span.tap || span.sendsEnter || span.sendsExit;
    // A span with no text, or with empty text, adds neither markup nor a link number, but its
    // children are still walked.
    if (span.text && !span.text->empty()) {
        const QString css = styleToCss(style);
        const QString text = escapeText(QString::fromStdString(*span.text));
        if (interactive) {
            // The run is the link itself, styled in full: Qt's default link colour and underline do not apply.
            markup.html += QStringLiteral("<a href=\"%1%2\" style=\"%3\">%4</a>")
                               .arg(kLinkPrefix)
                               .arg(markup.interactive.size())
                               .arg(css, text);
            markup.interactive.push_back(&span);
        } else {
            markup.html += QStringLiteral("<span style=\"%1\">%2</span>").arg(css, text);
        }
    }
    // A child's text belongs to the child alone: it reacts only as the child asks.
    for (const InlineSpan& child : span.children)
        appendSpan(markup, child, style, invisible);
}

} // namespace

QString escapeText(const QString& text)
{
    // Escaping runs before newlines are replaced, so the inserted "<br/>" tags are not escaped
    // themselves.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return escaped;
}

QString styleToCss(const TextStyle& style)
{
    QStringList css;
    if (style.color)
        css << QStringLiteral("color:") + cssColor(*style.color);
    if (style.backgroundColor)
        css << QStringLiteral("background-color:") + cssColor(*style.backgroundColor);
    if (style.fontSize)
        css << QStringLiteral("font-size:%1px").arg(std::max(1, int(*style.fontSize)));
    if (style.fontWeight)
        css << QStringLiteral("font-weight:%1").arg(*style.fontWeight);
    if (style.italic)
        css << (*style.italic ? QStringLiteral("font-style:italic") : QStringLiteral("font-style:normal"));
    if (style.fontFamily)
        css << QStringLiteral("font-family:'%1'").arg(QString::fromStdString(*style.fontFamily).toHtmlEscaped());
    const std::uint8_t decoration = style.decoration.value_or(TextDecoration::none);
    QStringList lines;
    if (decoration & TextDecoration::underline)
        lines << QStringLiteral("underline");
    if (decoration & TextDecoration::overline)
        lines << QStringLiteral("overline");
    if (decoration & TextDecoration::lineThrough)
        lines << QStringLiteral("line-through");
    // A text-decoration is always written, "none" when no flag is set, so an unstyled run does not
    // pick up a link underline.
    css << QStringLiteral("text-decoration:") + (lines.isEmpty() ? QStringLiteral("none") : lines.join(' '));
    if (style.letterSpacing)
        css << QStringLiteral("letter-spacing:%1px").arg(*style.letterSpacing);
    if (style.wordSpacing)
        css << QStringLiteral("word-spacing:%1px").arg(*style.wordSpacing);
    return css.join(';');
}

SpanMarkup buildSpanMarkup(const QString& value, const std::vector<InlineSpan>& spans, const TextStyle& base,
                           bool invisible)
{
    SpanMarkup markup;
    // pre-wrap keeps the spaces and line breaks of the texts as they were sent.
    markup.html = QStringLiteral("<div style=\"white-space:pre-wrap\">") + escapeText(value);
    for (const InlineSpan& span : spans)
        appendSpan(markup, span, base, invisible);
    markup.html += QStringLiteral("</div>");
    return markup;
}

const InlineSpan* spanOfLink(const SpanMarkup& markup, const QString& link)
{
    if (!link.startsWith(kLinkPrefix))
        return nullptr;
    bool ok = false;
    // Any text after the prefix that is not an integer leaves ok false, which yields nullptr.
    const qsizetype index = link.mid(kLinkPrefix.size()).toLongLong(&ok);
    // A negative index or one past the end is rejected: with two interactive spans, "span:2"
    // returns nullptr.
    return ok && index >= 0 && std::size_t(index) < markup.interactive.size() ? markup.interactive[index] : nullptr;
}

} // namespace kelvane::ui
