#pragma once
// Turns a text's value and its spans into the rich-text markup Qt Quick's text items draw. Each
// run of text carries its span's full style (the surrounding style merged down the span tree), so
// nothing depends on Qt's default link look. Spans that react to taps or hovering become links
// named "span:<index>", the index into `interactive`.

#include "core/decode/text_spans.h"
#include "core/value/text_style.h"

#include <QString>

#include <vector>

namespace kelvane::ui {

struct SpanMarkup {
    QString html;
    std::vector<const InlineSpan*> interactive; // points into the spans given to buildSpanMarkup
};

// O(size of the span tree + text length). `base` is the text's own final style. `invisible`
// draws every run transparent and without background: the same layout, nothing shown.
[[nodiscard]] SpanMarkup buildSpanMarkup(const QString& value, const std::vector<InlineSpan>& spans,
                                         const TextStyle& base, bool invisible = false);

// The span a link named by buildSpanMarkup stands for; nullptr for any other link.
[[nodiscard]] const InlineSpan* spanOfLink(const SpanMarkup& markup, const QString& link);

// The CSS declarations Qt's rich text understands for `style` (colour, background, font, decorations, spacing).
[[nodiscard]] QString styleToCss(const TextStyle& style);

// `text` with the HTML special characters escaped and line breaks kept.
[[nodiscard]] QString escapeText(const QString& text);

} // namespace kelvane::ui
