#pragma once
// The view of one fenced or indented code block inside a Markdown document: its source in the
// code theme's colours, on the theme's block background, with the code style sheet's padding.
// Drawn as a rich-text block of the document; highlighted once the highlighter has the source.

#include "core/theme/theme.h"
#include "core/value/decoration.h"
#include "core/value/geometry.h"
#include "ui/controls/markdown/code_highlighter.h"
#include "ui/controls/markdown/code_theme.h"

#include <QString>

namespace kelvane::ui {

class HighlightView {
public:
    struct Settings {
        QString source;
        QString language; // "" for a block without one
        EdgeInsets padding;
        BoxDecoration decoration;
        TextStyle codeTextStyle; // merged over the base style
        bool selectable = false;
        const CodeTheme* codeTheme = nullptr;
    };

    // Every tab in the source becomes eight spaces.
    HighlightView(Settings settings, const Theme& theme);

    [[nodiscard]] const QString& source() const { return m_settings.source; }
    [[nodiscard]] const QString& language() const { return m_settings.language; }
    // The style the code starts from: the theme's "root" colour (else the scheme's on-surface
    // variant) in monospace, with the code text style over it.
    [[nodiscard]] const TextStyle& baseStyle() const { return m_base; }

    // The block as rich text: with `highlighted`, each class in its theme style; else plain.
    [[nodiscard]] QString html(const HighlightNode* highlighted) const;

private:
    void appendNode(QString& html, const HighlightNode& node) const;

    Settings m_settings;
    TextStyle m_base;
    Color m_background;
};

} // namespace kelvane::ui
