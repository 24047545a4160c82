/*
 * Turns an icon name into the font family and the text that draw it. iconAttribute reads the name
 * from a control attribute and reports a name that parseIcon rejects.
 */
#include "ui/style/icon_glyph.h"

#include "core/decode/attribute.h"
#include "core/decode/icons.h"
#include "ui/style/fonts_on_use.h"

namespace kelvane::ui {

std::optional<GlyphText> glyphOf(std::string_view name)
{
    const auto glyph = parseIcon(name);
    if (!glyph)
        return std::nullopt;
    GlyphText out;
    // Asking for the family registers the icon font on its first use, so resolving a glyph can
    // load a font.
    out.family = iconFamily(glyph->font);
    // A non-zero code point becomes a one-character string (fromUcs4 makes a surrogate pair above
    // U+FFFF); zero means the glyph is drawn through its ligature text.
    if (glyph->codePoint != 0) {
        const char32_t codePoint = glyph->codePoint;
        out.text = QString::fromUcs4(&codePoint, 1);
    } else {
        out.text = QString::fromUtf8(glyph->ligature.data(), qsizetype(glyph->ligature.size()));
    }
    return out;
}

std::optional<GlyphText> iconAttribute(const Control& control, std::string_view attribute)
{
    const std::string* name = control.attr(attribute);
    // An absent or empty attribute simply means no icon and is not reported.
    if (!name || name->empty())
        return std::nullopt;
    auto glyph = glyphOf(*name);
    // The nullopt from glyphOf is still returned after the report, so the control draws without an
    // icon.
    if (!glyph)
        reportMalformedAttribute(control, attribute, "unknown icon name");
    return glyph;
}

} // namespace kelvane::ui
