/*
 * Builds the Markdown style sheet in two steps. defaultMarkdownStyleSheet fills the sheet from a
 * theme's text styles and colours. applyMarkdownStyleSheet then overlays the keys of a JSON object
 * onto that sheet. The theme is passed to the decoders in the second step as well, so JSON styles
 * and decorations can refer to theme values. Keys that are absent, or whose value fails to decode,
 * leave the earlier value in place; alignments are the exception and take whatever the parser
 * returns.
 */
#include "ui/controls/markdown/markdown_style_sheet.h"

#include "core/decode/box.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "core/decode/text_style.h"

#include <string>

namespace kelvane::ui {
namespace {

constexpr auto kLinkBlue = 0xFF2196F3u;       // links: plain blue
constexpr auto kQuoteBlue = 0xFFBBDEFBu;      // the quote box
constexpr auto kDarkQuoteBlue = 0xFF1E3A5Fu;  // the quote box under light text: a dark blue
constexpr double kDecorationRadius = 2;       // quote and code boxes
constexpr double kRuleWidth = 5;              // the horizontal rule's top border

// A role the theme does not define falls back to a default TextStyle, so every default is still a
// usable style.
TextStyle themeStyle(const Theme& theme, TextStyleRole role) { return theme.textStyle(role).value_or(TextStyle{}); }

BoxDecoration roundedBox(Color color)
{
    BoxDecoration box;
    box.color = color;
    box.borderRadius = BorderRadius::circular(kDecorationRadius);
    return box;
}

// Turns a TextAlign into the integer codes stored in tableHeadAlign; right and end share 0x2, and
// start, left and any other value give 0x1.
int qtAlignment(TextAlign align)
{
    switch (align) {
    case TextAlign::right:
    case TextAlign::end: return 0x2;
    case TextAlign::center: return 0x4;
    case TextAlign::justify: return 0x8;
    default: return 0x1;
    }
}

} // namespace

MarkdownStyleSheet defaultMarkdownStyleSheet(const Theme& theme)
{
    MarkdownStyleSheet s;
    const TextStyle body = themeStyle(theme, TextStyleRole::bodyMedium);
    s.p = body;
    s.a.color = Color::fromArgb(kLinkBlue);
    s.code = body;
    s.code.fontFamily = "monospace";
    s.h[0] = themeStyle(theme, TextStyleRole::headlineSmall);
    s.h[1] = themeStyle(theme, TextStyleRole::titleLarge);
    s.h[2] = themeStyle(theme, TextStyleRole::titleMedium);
    // Levels 4 to 6 share one style, so only h1 to h3 differ in size by default.
    s.h[3] = s.h[4] = s.h[5] = themeStyle(theme, TextStyleRole::bodyLarge);
    // em, strong and del each set a single property, so the renderer's partial CSS changes only
    // that and keeps the surrounding colour and size.
    s.em.italic = true;
    s.strong.fontWeight = 700;
    s.del.decoration = TextDecoration::lineThrough;
    s.blockquote = body;
    s.img = body;
    s.checkbox = body;
    s.checkbox.color = theme.color(ColorRole::primary);
    s.listBullet = body;
    // The table head sets only its weight, so it does not copy the body style the way the table
    // body does.
    s.tableHead.fontWeight = 600;
    s.tableBody = body;
    // The quote box switches to a darker blue under a dark theme.
    s.blockquoteDecoration = roundedBox(Color::fromArgb(theme.isDark() ? kDarkQuoteBlue : kQuoteBlue));
    s.codeblockDecoration = roundedBox(theme.colors.card);
    Border rule;
    rule.top = BorderSide{theme.colors.divider, kRuleWidth};
    s.horizontalRuleDecoration.border = rule;
    s.tableBorderColor = theme.colors.divider;
    return s;
}

void applyMarkdownStyleSheet(MarkdownStyleSheet& s, const Theme& theme, json::Element json)
{
    // Any non-object JSON, including null, leaves the sheet as it is.
    if (!json.is_object())
        return;
    const json::Object object(json);
    // Each helper changes its field only when the key is present and its value decodes, so a
    // malformed value keeps the default.
    auto style = [&](std::string_view key, TextStyle& into) {
        if (auto value = json::member(object, key))
            if (auto decoded = textStyleFromJson(&theme, *value))
                into = *decoded;
    };
    auto insets = [&](std::string_view key, EdgeInsets& into) {
        if (auto value = json::member(object, key))
            if (auto decoded = edgeInsetsFromJson(*value))
                into = *decoded;
    };
    auto decoration = [&](std::string_view key, BoxDecoration& into) {
        if (auto value = json::member(object, key))
            if (auto decoded = boxDecorationFromJson(&theme, *value, nullptr))
                into = *decoded;
    };
    auto number = [&](std::string_view key, double& into) {
        if (auto value = json::member(object, key))
            into = json::toDouble(*value, into);
    };
    // Unlike the other helpers, this one assigns whatever parseWrapAlignment returns for a present
    // key, with no success check.
    auto alignment = [&](std::string_view key, WrapAlignment& into) {
        if (auto value = json::member(object, key))
            into = parseWrapAlignment(json::toText(*value));
    };
    style("a_text_style", s.a);
    style("p_text_style", s.p);
    style("code_text_style", s.code);
    style("em_text_style", s.em);
    style("strong_text_style", s.strong);
    style("del_text_style", s.del);
    style("blockquote_text_style", s.blockquote);
    style("img_text_style", s.img);
    style("checkbox_text_style", s.checkbox);
    style("list_bullet_text_style", s.listBullet);
    style("table_head_text_style", s.tableHead);
    style("table_body_text_style", s.tableBody);
    insets("p_padding", s.pPadding);
    insets("list_bullet_padding", s.listBulletPadding);
    insets("table_padding", s.tablePadding);
    insets("table_cells_padding", s.tableCellsPadding);
    insets("blockquote_padding", s.blockquotePadding);
    insets("codeblock_padding", s.codeblockPadding);
    decoration("table_cells_decoration", s.tableCellsDecoration);
    decoration("blockquote_decoration", s.blockquoteDecoration);
    decoration("codeblock_decoration", s.codeblockDecoration);
    decoration("horizontal_rule_decoration", s.horizontalRuleDecoration);
    number("block_spacing", s.blockSpacing);
    number("list_indent", s.listIndent);
    if (auto value = json::member(object, "table_head_text_align"))
        s.tableHeadAlign = qtAlignment(parseTextAlign(json::toText(*value), TextAlign::center));
    // Loop index 0 reads the keys h1_text_style, h1_padding and h1_alignment into h[0], and so on
    // up to h6.
    for (int level = 0; level < 6; ++level) {
        const std::string n = std::to_string(level + 1);
        style("h" + n + "_text_style", s.h[level]);
        insets("h" + n + "_padding", s.hPadding[level]);
        alignment("h" + n + "_alignment", s.hAlignment[level]);
    }
    alignment("blockquote_alignment", s.blockquoteAlignment);
    alignment("codeblock_alignment", s.codeblockAlignment);
    alignment("text_alignment", s.textAlignment);
    alignment("ordered_list_alignment", s.orderedListAlignment);
    alignment("unordered_list_alignment", s.unorderedListAlignment);
}

} // namespace kelvane::ui
