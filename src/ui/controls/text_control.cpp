/*
 * Builds a "text" control as a single "Label" style item and, on each apply, writes the control's
 * value, colour, font, alignment, wrapping, line limit and overflow onto that item's properties.
 * The style is resolved in layers: baseStyle combines a theme style with the "style" attribute,
 * then single attributes such as "size", "weight" or "color" replace their own members, and
 * members still unset fall back to theme or fixed defaults while the font is built. Only
 * properties are set here; the item itself lays out, elides and clips.
 */
#include "controls/text_control.h"

#include "controls/qt_values.h"
#include "decode/colors.h"
#include "decode/text_style.h"
#include "style/fonts.h"

#include <QFont>

namespace kelvane::ui {
namespace {

constexpr double kDefaultFontSize = 14; // the body-medium size, when no style sets one

// "style" is a theme style name or a JSON text style; "theme_style" a theme style name. With
// both, the theme style is the base and "style" wins where both set a member.
TextStyle baseStyle(const Theme& theme, const Control& c)
{
    // The "style" text is tried as a theme style name first and parsed as JSON only when no such
    // style exists; an empty or missing "style" skips both.
    std::optional<TextStyle> own;
    if (const std::string* style = c.attr("style"); style && !style->empty()) {
        own = getTextStyle(&theme, *style);
        if (!own) {
            try {
                own = parseTextStyle(&theme, c, "style");
            } catch (const std::exception&) {
                own.reset(); // neither a name nor JSON: no style
            }
        }
    }
    std::optional<TextStyle> named;
    if (const std::string* name = c.attr("theme_style"))
        named = getTextStyle(&theme, *name);
    if (named && own)
        return named->mergedWith(*own);
    // With neither style found this is a default TextStyle with every member unset, so apply's
    // fallbacks decide everything.
    return named ? *named : own.value_or(TextStyle{});
}

int horizontalAlignment(TextAlign align)
{
    // Qt.AlignLeft 1, AlignRight 2, AlignHCenter 4, AlignJustify 8; start and end for left-to-right text.
    switch (align) {
    case TextAlign::right:
    case TextAlign::end: return 2;
    case TextAlign::center: return 4;
    case TextAlign::justify: return 8;
    case TextAlign::left:
    case TextAlign::start: return 1;
    }
    // Reached only for a value outside the enumerators, which is treated as left.
    return 1;
}

} // namespace

QQuickItem* TextControl::createItems(QQuickItem* parentItem)
{
    return context().createStyleItem(QStringLiteral("Label"), parentItem);
}

void TextControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* label = item();
    // A missing "value" gives an empty label.
    label->setProperty("text", QString::fromStdString(c.attrString("value", "")));

    // The final style: the base style with the single attributes over it.
    TextStyle style = baseStyle(t, c);
    // Each attribute replaces only its own member: "size" 20 over a style with fontSize 16 and
    // fontWeight 700 gives 20 at weight 700.
    if (auto size = c.attrDouble("size"))
        style.fontSize = size;
    if (auto weight = getFontWeight(c.attrString("weight", "")))
        style.fontWeight = weight;
    if (c.attrBool("italic", false))
        style.italic = true;
    if (auto family = c.attrString("fontFamily"))
        style.fontFamily = family;
    if (auto color = parseColor(&t, c, "color"))
        style.color = color;
    if (auto background = parseColor(&t, c, "bgcolor"))
        style.backgroundColor = background;

    // Text colour: the style's, else the theme's onSurface role, else the fixed fallback.
    const Color fallback = t.color(ColorRole::onSurface).value_or(Color::fromArgb(0xFF000000));
    label->setProperty("color", toQColor(style.color.value_or(fallback)));
    // Starts from the label's current font so that font members not set below keep their values.
    QFont font = label->property("font").value<QFont>();
    // Family: the style's, else the theme's, else the default family.
    font.setFamilies({QString::fromStdString(style.fontFamily.value_or(t.fontFamily.value_or(
        defaultFontFamily().toStdString())))});
    // The size is truncated and held to at least 1 pixel: 14.9 gives 14, 0.5 or a negative size
    // gives 1.
    font.setPixelSize(std::max(1, int(style.fontSize.value_or(kDefaultFontSize))));
    font.setItalic(style.italic.value_or(false));
    font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing.value_or(0));
    font.setWordSpacing(style.wordSpacing.value_or(0));
    // Each decoration flag is tested on its own, so underline together with lineThrough sets both.
    const std::uint8_t decoration = style.decoration.value_or(TextDecoration::none);
    font.setUnderline(decoration & TextDecoration::underline);
    font.setOverline(decoration & TextDecoration::overline);
    font.setStrikeOut(decoration & TextDecoration::lineThrough);
    label->setProperty("font", font);

    label->setProperty("horizontalAlignment", horizontalAlignment(parseTextAlign(c.attrString("textAlign"), TextAlign::start)));
    const bool noWrap = c.attrBool("noWrap", false);
    label->setProperty("wrapMode", noWrap ? 0 /* NoWrap */ : 1 /* WordWrap */);
    const auto maxLines = c.attrInt("maxLines");
    // A missing or non-positive "maxLines" sets the largest int so every line shows; 3 gives 3.
    label->setProperty("maximumLineCount", maxLines && *maxLines > 0 ? int(*maxLines) : std::numeric_limits<int>::max());
    const TextOverflow overflow = parseTextOverflow(c.attrString("overflow"), style.overflow.value_or(TextOverflow::clip));
    // Only ellipsis elides, at the right; only clip turns clipping on, and any other overflow
    // neither elides nor clips.
    label->setProperty("elide", overflow == TextOverflow::ellipsis ? 2 /* ElideRight */ : 0 /* ElideNone */);
    label->setProperty("clip", overflow == TextOverflow::clip);
}

} // namespace kelvane::ui
