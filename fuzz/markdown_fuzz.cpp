// Arbitrary text through the Markdown renderer, with and without the GitHub extensions and soft
// line breaks, with code blocks and images given to callbacks as the control does.

#include "ui/controls/markdown/markdown_renderer.h"

#include "core/theme/theme_json.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kelvane;
    if (size == 0)
        return 0;
    static const ThemePtr theme = themeFromJson(std::nullopt, Brightness::light);
    static const ui::MarkdownStyleSheet sheet = ui::defaultMarkdownStyleSheet(*theme);
    ui::MarkdownRenderOptions options;
    options.githubExtensions = data[0] & 1;
    options.softLineBreak = data[0] & 2;
    if (data[0] & 4) {
        options.codeBlock = [](const QString& source, const QString& language) {
            return QStringLiteral("<pre lang=\"%1\">%2</pre>").arg(language.toHtmlEscaped(), source.toHtmlEscaped());
        };
        options.image = [](const QString& src, const QString& title, const QString& alt) {
            return QStringLiteral("<img src=\"%1\" title=\"%2\" alt=\"%3\">")
                .arg(src.toHtmlEscaped(), title.toHtmlEscaped(), alt.toHtmlEscaped());
        };
    }
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString html = ui::renderMarkdown(text, sheet, options);
    asm volatile("" : : "r"(html.constData()) : "memory");
    return 0;
}
