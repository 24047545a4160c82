/*
 * Builds the rich-text HTML for one code block. The code sits in a pre element in the base style,
 * inside a one-cell table painted with the block background and padded. The pre holds either the
 * escaped plain source or the highlighted tree as nested spans. The constructor settles the base
 * style and the background once, from the code theme's "root" entry with the colour scheme as
 * fallback, so html can be called again when the highlighting arrives.
 */
#include "ui/controls/markdown/highlight_view.h"

#include "ui/controls/text/span_markup.h"

#include <QColor>

namespace kelvane::ui {
namespace {
constexpr auto kTabAsSpaces = QLatin1StringView("        "); // eight spaces
}

HighlightView::HighlightView(Settings settings, const Theme& theme) : m_settings(std::move(settings))
{
    m_settings.source.replace(QLatin1Char('\t'), kTabAsSpaces);
    const TextStyle* root = m_settings.codeTheme ? codeStyleOf(*m_settings.codeTheme, "root") : nullptr;
    // Colour fallback chain: the theme's root colour, else onSurfaceVariant, else onSurface, else
    // opaque black; the code text style merged next can still override it.
    m_base.color = root && root->color ? root->color
                                       : theme.color(ColorRole::onSurfaceVariant).value_or(
                                             theme.color(ColorRole::onSurface).value_or(Color::fromArgb(0xFF000000)));
    m_base.fontFamily = "monospace";
    m_base = m_base.mergedWith(m_settings.codeTextStyle);
    // The background follows the same chain: root background, else surfaceContainerHighest, else
    // surface, else opaque white.
    m_background = root && root->backgroundColor
                       ? *root->backgroundColor
                       : theme.color(ColorRole::surfaceContainerHighest)
                             .value_or(theme.color(ColorRole::surface).value_or(Color::fromArgb(0xFFFFFFFF)));
}

QString HighlightView::html(const HighlightNode* highlighted) const
{
    const EdgeInsets& p = m_settings.padding;
    // The colour is written as #rrggbb, so the background's alpha is dropped.
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
                                  "style=\"background-color:%1\"><tr><td style=\"padding-left:%2px;padding-top:%3px;"
                                  "padding-right:%4px;padding-bottom:%5px\"><pre style=\"margin:0;%6\">")
                       .arg(QColor::fromRgba(m_background.argb).name(QColor::HexRgb))
                       .arg(p.left)
                       .arg(p.top)
                       .arg(p.right)
                       .arg(p.bottom)
                       .arg(styleToCss(m_base));
    if (highlighted)
        appendNode(html, *highlighted);
    else
        html += m_settings.source.toHtmlEscaped();
    html += QStringLiteral("</pre></td></tr></table>");
    return html;
}

void HighlightView::appendNode(QString& html, const HighlightNode& node) const
{
    // A node with no children is written out as its text, with tabs widened as in the source so
    // highlighted and plain output line up; a group with no children therefore adds nothing.
    if (node.children.empty()) {
        QString text = node.text;
        text.replace(QLatin1Char('\t'), kTabAsSpaces);
        html += text.toHtmlEscaped();
        return;
    }
    const TextStyle* style = m_settings.codeTheme ? codeStyleOf(*m_settings.codeTheme, node.className.toStdString()) : nullptr;
    // Only classes the theme styles get a span; other nodes, the unclassed root among them, add
    // their children directly, and those take the pre's base style.
    if (style)
        html += QStringLiteral("<span style=\"%1\">").arg(styleToCss(*style));
    for (const HighlightNode& child : node.children)
        appendNode(html, child);
    if (style)
        html += QStringLiteral("</span>");
}

} // namespace kelvane::ui
