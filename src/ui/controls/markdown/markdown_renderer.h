#pragma once
// Markdown to the rich text a Qt Quick text item draws: md4c parses (CommonMark, optionally with
// GitHub's tables, task lists, strikethrough and autolinks); the callbacks below write each block
// and span with the style sheet's look. Raw HTML in the source is shown as text.

#include "ui/controls/markdown/markdown_style_sheet.h"

#include <QString>

#include <functional>

namespace kelvane::ui {

struct MarkdownRenderOptions {
    bool githubExtensions = false;
    bool softLineBreak = false; // a single line break in the source breaks the line
    // The rich text of a code block (source without its last line break, language or "").
    std::function<QString(const QString& source, const QString& language)> codeBlock;
    // The rich text of an image (address as written, title, alternative text).
    std::function<QString(const QString& src, const QString& title, const QString& alt)> image;
};

// O(length of the text). Never fails: md4c accepts every input.
[[nodiscard]] QString renderMarkdown(const QByteArray& markdown, const MarkdownStyleSheet& sheet,
                                     const MarkdownRenderOptions& options);

// Which extension set "extensionSet" names: "githubweb" and "githubflavored" (any case) turn the
// GitHub extensions on; "commonmark" and anything else leave plain CommonMark.
[[nodiscard]] bool extensionSetHasGithubExtensions(std::string_view name);

} // namespace kelvane::ui
