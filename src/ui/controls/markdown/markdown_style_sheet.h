#pragma once
// The look of a Markdown document: text styles, paddings and decorations per kind of block, read
// from the "mdStyleSheet" / "codeStyleSheet" JSON over defaults taken from the theme.

#include "core/decode/json.h"
#include "core/theme/theme.h"
#include "core/value/decoration.h"
#include "core/value/enums.h"
#include "core/value/geometry.h"
#include "core/value/text_style.h"

#include <array>
#include <optional>

namespace kelvane::ui {

struct MarkdownStyleSheet {
    TextStyle a, p, code, em, strong, del, blockquote, img, checkbox, listBullet, tableHead, tableBody;
    std::array<TextStyle, 6> h;
    EdgeInsets pPadding;
    std::array<EdgeInsets, 6> hPadding;
    EdgeInsets listBulletPadding{0, 0, 4, 0};
    EdgeInsets tablePadding{0, 0, 0, 4};
    EdgeInsets tableCellsPadding{16, 8, 16, 8};
    EdgeInsets blockquotePadding = EdgeInsets::all(8);
    EdgeInsets codeblockPadding = EdgeInsets::all(8);
    BoxDecoration tableCellsDecoration;
    BoxDecoration blockquoteDecoration;
    BoxDecoration codeblockDecoration;
    BoxDecoration horizontalRuleDecoration;
    double blockSpacing = 8;
    double listIndent = 24;
    int tableHeadAlign = 0x4; // Qt::AlignHCenter
    WrapAlignment blockquoteAlignment = WrapAlignment::start;
    WrapAlignment codeblockAlignment = WrapAlignment::start;
    std::array<WrapAlignment, 6> hAlignment{};
    WrapAlignment textAlignment = WrapAlignment::start;
    WrapAlignment orderedListAlignment = WrapAlignment::start;
    WrapAlignment unorderedListAlignment = WrapAlignment::start;
    Color tableBorderColor;
};

// The defaults for `theme`: body-medium paragraphs, headline-small to body-large headings, blue
// links, monospace code, a light-blue quote box, the card colour behind code.
[[nodiscard]] MarkdownStyleSheet defaultMarkdownStyleSheet(const Theme& theme);

// `sheet` with every key that `json` (an object) sets replaced; other kinds of JSON change nothing.
void applyMarkdownStyleSheet(MarkdownStyleSheet& sheet, const Theme& theme, json::Element json);

} // namespace kelvane::ui
