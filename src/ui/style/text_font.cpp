/*
 * Lays the members a TextStyle sets over a QFont; every unset member keeps the base font's value.
 */
#include "ui/style/text_font.h"

#include <algorithm>
#include <cmath>

#include <QString>

namespace kelvane::ui {

QFont withTextStyle(QFont base, const TextStyle& style)
{
    if (style.fontFamily)
        base.setFamilies({QString::fromStdString(*style.fontFamily)});
    if (style.fontSize)
        base.setPixelSize(std::max(1, int(std::lround(*style.fontSize))));
    if (style.fontWeight)
        base.setWeight(QFont::Weight(*style.fontWeight));
    if (style.italic)
        base.setItalic(*style.italic);
    if (style.letterSpacing)
        base.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
    if (style.wordSpacing)
        base.setWordSpacing(*style.wordSpacing);
    return base;
}

} // namespace kelvane::ui
