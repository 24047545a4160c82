/*
 * Turns Markdown bytes into one Qt rich-text string. renderMarkdown hands md4c a parser whose
 * callbacks all land in a Writer. The Writer appends HTML as blocks and spans open and close, and
 * keeps a stack of containers plus quote and list depths that later paragraphs consult. Code
 * blocks and images are first gathered whole and then passed to the caller's codeBlock and image
 * callbacks, or written escaped when those are unset. The style sheet supplies every colour,
 * margin, padding and alignment, so one sheet and one source always give the same HTML.
 */
#include "ui/controls/markdown/markdown_renderer.h"

#include "ui/controls/text/span_markup.h"

#include <QColor>
#include <QRegularExpression>

#include <md4c.h>

#include <algorithm>
#include <vector>

namespace kelvane::ui {
namespace {

// md4c attributes are not null-terminated, so the explicit size bounds the read; a null text
// pointer gives a null QString.
QString attributeText(const MD_ATTRIBUTE& attribute)
{
    return attribute.text ? QString::fromUtf8(attribute.text, int(attribute.size)) : QString();
}

// HexRgb drops the alpha channel and gives "#rrggbb", because the CSS here takes no transparency.
QString cssColor(Color c) { return QColor::fromRgba(c.argb).name(QColor::HexRgb); }

// Only end and center produce an attribute; start and any other value emit nothing and leave Qt's
// default left alignment.
QString alignAttribute(WrapAlignment alignment)
{
    switch (alignment) {
    case WrapAlignment::end: return QStringLiteral(" align=\"right\"");
    case WrapAlignment::center: return QStringLiteral(" align=\"center\"");
    default: return {};
    }
}

// extraBottom adds to the bottom padding, so a padding bottom of 4 with a block spacing of 8 gives
// margin-bottom:12px.
QString marginCss(const EdgeInsets& padding, double extraBottom)
{
    return QStringLiteral("margin-left:%1px;margin-top:%2px;margin-right:%3px;margin-bottom:%4px")
        .arg(padding.left)
        .arg(padding.top)
        .arg(padding.right)
        .arg(padding.bottom + extraBottom);
}

// The md4c callbacks write into one HTML string; a few blocks collect their text first (code
// blocks go to the highlighter, images need their alternative text before they are written).
class Writer {
public:
    // Holds references to the sheet and options, so both must outlive the Writer; renderMarkdown
    // keeps all three on its own stack for one parse.
    Writer(const MarkdownStyleSheet& sheet, const MarkdownRenderOptions& options) : m_sheet(sheet), m_options(options) {}

    // Read by renderMarkdown once md_parse returns.
    QString html;

    int enterBlock(MD_BLOCKTYPE type, void* detail)
    {
        const double spacing = m_sheet.blockSpacing;
        switch (type) {
        case MD_BLOCK_DOC:
            // The whole document sits in one div that carries the paragraph style, so text in any
            // block inherits it unless that block sets its own.
            html += QStringLiteral("<div style=\"%1\">").arg(styleToCss(m_sheet.p));
            break;
        case MD_BLOCK_QUOTE:
            // A quote is a full-width, one-cell table because that is how Qt's rich text draws a
            // box with a background; with no decoration colour set, the background is fromArgb(0).
            html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
                                   "style=\"background-color:%1;margin-bottom:%2px\"><tr><td style=\"%3;%4\">")
                        .arg(cssColor(m_sheet.blockquoteDecoration.color.value_or(Color::fromArgb(0))))
                        .arg(spacing)
                        .arg(paddingCss(m_sheet.blockquotePadding), styleToCss(m_sheet.blockquote));
            ++m_quoteDepth;
            // Pushed so that a paragraph directly inside a quote, even one nested in a list item,
            // becomes a real <p> and is not merged into the item.
            m_containers.push_back({MD_BLOCK_QUOTE, 0});
            break;
        case MD_BLOCK_UL: {
            // Only the outermost list gets the block spacing below it; nested lists (m_listDepth
            // above 0) get 0 so they sit tight against their item.
            html += QStringLiteral("<ul style=\"margin-top:0;margin-bottom:%1px\"%2>")
                        .arg(m_listDepth ? 0 : spacing)
                        .arg(alignAttribute(m_sheet.unorderedListAlignment));
            ++m_listDepth;
            break;
        }
        case MD_BLOCK_OL: {
            const auto* ol = static_cast<MD_BLOCK_OL_DETAIL*>(detail);
            html += QStringLiteral("<ol start=\"%1\" style=\"margin-top:0;margin-bottom:%2px\"%3>")
                        .arg(ol->start)
                        .arg(m_listDepth ? 0 : spacing)
                        .arg(alignAttribute(m_sheet.orderedListAlignment));
            ++m_listDepth;
            break;
        }
        case MD_BLOCK_LI: {
            const auto* li = static_cast<MD_BLOCK_LI_DETAIL*>(detail);
            html += QStringLiteral("<li>");
            m_containers.push_back({MD_BLOCK_LI, 0});
            // Task items start with a ballot box, checked when the mark is x or X and empty for
            // any other mark.
            if (li->is_task) {
                const bool done = li->task_mark == 'x' || li->task_mark == 'X';
                html += QStringLiteral("<span style=\"%1\">%2</span> ")
                            .arg(styleToCss(m_sheet.checkbox), done ? QStringLiteral("\u2611") : QStringLiteral("\u2610"));
            }
            break;
        }
        case MD_BLOCK_HR:
            html += QStringLiteral("<hr style=\"margin-bottom:%1px\"/>").arg(spacing);
            break;
        case MD_BLOCK_H: {
            // md4c's level is clamped to 1..6 and made 0-based to index the per-level arrays, so
            // "## Title" picks h[1], hPadding[1] and hAlignment[1]; headings are written as styled
            // <p>, not <hN>.
            const int level = std::clamp(int(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level), 1, 6) - 1;
            html += QStringLiteral("<p style=\"%1;%2\"%3>")
                        .arg(marginCss(m_sheet.hPadding[level], spacing), styleToCss(m_sheet.h[level]),
                             alignAttribute(m_sheet.hAlignment[level]));
            break;
        }
        case MD_BLOCK_CODE: {
            const auto* code = static_cast<MD_BLOCK_CODE_DETAIL*>(detail);
            m_code.clear();
            // Nothing is written yet: the text is gathered in m_code until leaveBlock. Only fenced
            // blocks carry a language; indented blocks pass an empty one.
            m_codeLanguage = code->fence_char ? attributeText(code->lang) : QString();
            m_inCode = true;
            break;
        }
        case MD_BLOCK_HTML:
            html += QStringLiteral("<p style=\"white-space:pre-wrap;%1\">").arg(marginCss({}, spacing));
            break;
        case MD_BLOCK_P:
            // A paragraph of a (loose) list item stays in the item: Qt's rich text would end the
            // list item at a <p>, so the item's paragraphs are separated by line breaks instead.
            if (!m_containers.empty() && m_containers.back().type == MD_BLOCK_LI) {
                // The first paragraph of an item adds nothing; each later one is preceded by a
                // line break, so two paragraphs give "one<br/>two".
                if (m_containers.back().paragraphs++ > 0)
                    html += QStringLiteral("<br/>");
                break;
            }
            // Inside lists the block spacing is dropped; quoted paragraphs take the quote
            // alignment instead of the text alignment.
            html += QStringLiteral("<p style=\"%1\"%2>")
                        .arg(marginCss(m_sheet.pPadding, m_listDepth ? 0 : spacing),
                             alignAttribute(m_quoteDepth ? m_sheet.blockquoteAlignment : m_sheet.textAlignment));
            break;
        case MD_BLOCK_TABLE: {
            const auto* table = static_cast<MD_BLOCK_TABLE_DETAIL*>(detail);
            // A column count of 0 becomes 1, so the integer width 100 / m_columns cannot divide by
            // zero; three columns give width="33%".
            m_columns = std::max(1u, table->col_count);
            // Borders on all sides in the divider colour; equal flexible column widths.
            html += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" style=\"border-color:%1;"
                                   "border-style:solid;%2\">")
                        .arg(cssColor(m_sheet.tableBorderColor), marginCss(m_sheet.tablePadding, spacing));
            break;
        }
        case MD_BLOCK_THEAD: m_inHead = true; break;
        case MD_BLOCK_TBODY: m_inHead = false; break;
        case MD_BLOCK_TR: html += QStringLiteral("<tr>"); break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: {
            const auto* cell = static_cast<MD_BLOCK_TD_DETAIL*>(detail);
            const bool head = type == MD_BLOCK_TH;
            QString align;
            switch (cell->align) {
            case MD_ALIGN_LEFT: align = QStringLiteral("left"); break;
            case MD_ALIGN_CENTER: align = QStringLiteral("center"); break;
            case MD_ALIGN_RIGHT: align = QStringLiteral("right"); break;
            default:
                // Without an explicit column alignment, header cells follow tableHeadAlign,
                // reading 0x4 as center, 0x2 as right and any other code as left; body cells
                // default to left.
                align = head ? (m_sheet.tableHeadAlign == 0x4   ? QStringLiteral("center")
                                : m_sheet.tableHeadAlign == 0x2 ? QStringLiteral("right")
                                                                : QStringLiteral("left"))
                             : QStringLiteral("left");
            }
            const QString background = m_sheet.tableCellsDecoration.color
                                           ? QStringLiteral(";background-color:") + cssColor(*m_sheet.tableCellsDecoration.color)
                                           : QString();
            // Cells are pushed as containers too, so a paragraph inside a cell is not taken for
            // part of an enclosing list item.
            m_containers.push_back({type, 0});
            html += QStringLiteral("<td width=\"%1%\" align=\"%2\" style=\"%3;%4%5\">")
                        .arg(100 / m_columns)
                        .arg(align, paddingCss(m_sheet.tableCellsPadding),
                             styleToCss(head ? m_sheet.tableHead : m_sheet.tableBody), background);
            break;
        }
        }
        // md4c goes on parsing only while callbacks return 0; every callback here returns 0, so a
        // parse is never stopped early.
        return 0;
    }

    int leaveBlock(MD_BLOCKTYPE type, void*)
    {
        switch (type) {
        case MD_BLOCK_DOC: html += QStringLiteral("</div>"); break;
        case MD_BLOCK_QUOTE:
            html += QStringLiteral("</td></tr></table>");
            --m_quoteDepth;
            m_containers.pop_back();
            break;
        case MD_BLOCK_UL:
            html += QStringLiteral("</ul>");
            --m_listDepth;
            break;
        case MD_BLOCK_OL:
            html += QStringLiteral("</ol>");
            --m_listDepth;
            break;
        case MD_BLOCK_LI:
            html += QStringLiteral("</li>");
            m_containers.pop_back();
            break;
        case MD_BLOCK_CODE: {
            m_inCode = false;
            QString source = m_code;
            // Only one trailing line break is removed, the one md4c leaves on the last line:
            // "a\nb\n" becomes "a\nb".
            if (source.endsWith(QLatin1Char('\n')))
                source.chop(1);
            html += m_options.codeBlock ? m_options.codeBlock(source, m_codeLanguage)
                                        : QStringLiteral("<pre>") + source.toHtmlEscaped() + QStringLiteral("</pre>");
            break;
        }
        case MD_BLOCK_P:
            // Gives the same answer as enterBlock did, because a paragraph contains no container
            // blocks and the stack cannot change in between.
            if (!m_containers.empty() && m_containers.back().type == MD_BLOCK_LI)
                break; // kept in the item, see enterBlock
            html += QStringLiteral("</p>");
            break;
        case MD_BLOCK_H:
        case MD_BLOCK_HTML: html += QStringLiteral("</p>"); break;
        case MD_BLOCK_TABLE: html += QStringLiteral("</table>"); break;
        case MD_BLOCK_TR: html += QStringLiteral("</tr>"); break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
            html += QStringLiteral("</td>");
            m_containers.pop_back();
            break;
        default: break;
        }
        return 0;
    }

    int enterSpan(MD_SPANTYPE type, void* detail)
    {
        // Inside an image's alternative text, nested images only raise the depth, so their closing
        // does not end the outer image early; all other spans are dropped.
        if (m_imageDepth > 0) {
            if (type == MD_SPAN_IMG)
                ++m_imageDepth;
            return 0; // inside an image only the alternative text counts
        }
        switch (type) {
        case MD_SPAN_EM: html += QStringLiteral("<span style=\"%1\">").arg(partialCss(m_sheet.em)); break;
        case MD_SPAN_STRONG: html += QStringLiteral("<span style=\"%1\">").arg(partialCss(m_sheet.strong)); break;
        case MD_SPAN_DEL: html += QStringLiteral("<span style=\"%1\">").arg(partialCss(m_sheet.del)); break;
        case MD_SPAN_U: html += QStringLiteral("<u>"); break;
        case MD_SPAN_CODE: html += QStringLiteral("<code style=\"%1\">").arg(partialCss(m_sheet.code)); break;
        case MD_SPAN_A: {
            const auto* a = static_cast<MD_SPAN_A_DETAIL*>(detail);
            // The href is HTML-escaped so a quote or ampersand in the address cannot break out of
            // the attribute.
            html += QStringLiteral("<a href=\"%1\" style=\"%2\">")
                        .arg(attributeText(a->href).toHtmlEscaped(), styleToCss(m_sheet.a));
            break;
        }
        case MD_SPAN_IMG: {
            const auto* img = static_cast<MD_SPAN_IMG_DETAIL*>(detail);
            m_imageSrc = attributeText(img->src);
            m_imageTitle = attributeText(img->title);
            m_imageAlt.clear();
            // From here on, text goes into m_imageAlt; the image is written once leaveSpan brings
            // the depth back to 0.
            m_imageDepth = 1;
            break;
        }
        default: break;
        }
        return 0;
    }

    int leaveSpan(MD_SPANTYPE type, void*)
    {
        if (m_imageDepth > 0) {
            if (type == MD_SPAN_IMG && --m_imageDepth == 0)
                html += m_options.image ? m_options.image(m_imageSrc, m_imageTitle, m_imageAlt) : m_imageAlt.toHtmlEscaped();
            return 0;
        }
        switch (type) {
        case MD_SPAN_EM:
        case MD_SPAN_STRONG:
        case MD_SPAN_DEL: html += QStringLiteral("</span>"); break;
        case MD_SPAN_U: html += QStringLiteral("</u>"); break;
        case MD_SPAN_CODE: html += QStringLiteral("</code>"); break;
        case MD_SPAN_A: html += QStringLiteral("</a>"); break;
        default: break;
        }
        return 0;
    }

    int text(MD_TEXTTYPE type, const MD_CHAR* data, MD_SIZE size)
    {
        const QString text = QString::fromUtf8(data, int(size));
        if (m_inCode) {
            // Code text stays raw here; escaping is left to the code block callback or to the
            // <pre> fallback in leaveBlock.
            m_code += text;
            return 0;
        }
        if (m_imageDepth > 0) {
            // NUL characters become U+FFFD, in the same way as outside images.
            m_imageAlt += type == MD_TEXT_NULLCHAR ? QString(QChar(0xFFFD)) : text;
            return 0;
        }
        switch (type) {
        case MD_TEXT_NULLCHAR: html += QChar(0xFFFD); break;
        case MD_TEXT_BR: html += QStringLiteral("<br/>"); break;
        // A soft break becomes a space unless softLineBreak asks for a visible line break.
        case MD_TEXT_SOFTBR: html += m_options.softLineBreak ? QStringLiteral("<br/>") : QStringLiteral(" "); break;
        case MD_TEXT_ENTITY: html += entity(text); break;
        default: html += text.toHtmlEscaped(); break; // raw HTML included: it is shown, not interpreted
        }
        return 0;
    }

private:
    static QString paddingCss(const EdgeInsets& p)
    {
        return QStringLiteral("padding-left:%1px;padding-top:%2px;padding-right:%3px;padding-bottom:%4px")
            .arg(p.left)
            .arg(p.top)
            .arg(p.right)
            .arg(p.bottom);
    }
    // Only what the style sets: emphasis and the like keep the surrounding colour and size.
    static QString partialCss(const TextStyle& style)
    {
        // Removing "text-decoration:none" keeps styleToCss from cancelling an outer decoration, so
        // emphasis inside a link keeps the link's underline.
        QString css = styleToCss(style);
        if (!style.decoration)
            css.remove(QStringLiteral("text-decoration:none"));
        return css;
    }
    // An entity as md4c found it (&name; or &#…;): kept when it is one, else shown as written.
    static QString entity(const QString& text)
    {
        // Accepts up to 7 decimal or 6 hexadecimal digits, or a name of 2 to 32 letters and
        // digits; "&amp;" is kept, while "&#12345678;" fails and is escaped so it shows as
        // written.
        static const QRegularExpression valid(QStringLiteral("^&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[A-Za-z][A-Za-z0-9]{1,31});$"));
        return valid.match(text).hasMatch() ? text : text.toHtmlEscaped();
    }

    const MarkdownStyleSheet& m_sheet;
    const MarkdownRenderOptions& m_options;
    // The blocks that hold paragraphs (list items, quotes, table cells), innermost last.
    struct Container {
        MD_BLOCKTYPE type;
        int paragraphs;
    };
    // Pushed and popped in pairs by enterBlock and leaveBlock for quotes, list items and cells;
    // paragraphs counts the paragraphs seen so far in that container.
    std::vector<Container> m_containers;
    int m_quoteDepth = 0;
    int m_listDepth = 0;
    unsigned m_columns = 1;
    bool m_inHead = false;
    bool m_inCode = false;
    QString m_code;
    QString m_codeLanguage;
    int m_imageDepth = 0;
    QString m_imageSrc, m_imageTitle, m_imageAlt;
};

} // namespace

QString renderMarkdown(const QByteArray& markdown, const MarkdownStyleSheet& sheet, const MarkdownRenderOptions& options)
{
    Writer writer(sheet, options);
    MD_PARSER parser{};
    parser.abi_version = 0;
    // The GitHub dialect adds tables, task lists, strikethrough and autolinks to CommonMark, which
    // is why the table and task-item cases above only fire with githubExtensions set.
    parser.flags = options.githubExtensions ? MD_DIALECT_GITHUB : MD_DIALECT_COMMONMARK;
    // The lambdas capture nothing, so they convert to the plain function pointers md4c needs; the
    // Writer travels through md4c's userdata pointer.
    parser.enter_block = [](MD_BLOCKTYPE t, void* d, void* w) { return static_cast<Writer*>(w)->enterBlock(t, d); };
    parser.leave_block = [](MD_BLOCKTYPE t, void* d, void* w) { return static_cast<Writer*>(w)->leaveBlock(t, d); };
    parser.enter_span = [](MD_SPANTYPE t, void* d, void* w) { return static_cast<Writer*>(w)->enterSpan(t, d); };
    parser.leave_span = [](MD_SPANTYPE t, void* d, void* w) { return static_cast<Writer*>(w)->leaveSpan(t, d); };
    parser.text = [](MD_TEXTTYPE t, const MD_CHAR* s, MD_SIZE n, void* w) { return static_cast<Writer*>(w)->text(t, s, n); };
    // md_parse's result is ignored: the callbacks never abort, and whatever HTML was written is
    // returned.
    md_parse(markdown.constData(), MD_SIZE(markdown.size()), &parser, &writer);
    return writer.html;
}

bool extensionSetHasGithubExtensions(std::string_view name)
{
    std::string lower(name);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127; only ASCII letters
    // change, so "GitHubWeb" matches "githubweb".
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "githubweb" || lower == "githubflavored";
}

} // namespace kelvane::ui
