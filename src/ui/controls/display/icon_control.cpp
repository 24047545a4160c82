/*
 * Creates one style item for the icon. On each apply it derives the glyph text, the font family
 * and pixel size, the size and the colour from the record and a parent's child look, and sets them
 * as skin properties.
 */
#include "ui/controls/display/icon_control.h"

#include "core/decode/colors.h"
#include "core/decode/icons.h"
#include "ui/element/child_look.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/style/fonts_on_use.h"

#include <QFont>
#include <QQuickItem>

namespace kelvane::ui {
namespace {
constexpr double kDefaultIconSize = 24; // Material's icon size
} // namespace

QQuickItem* IconControl::createItems(QQuickItem* parentItem)
{
    return context().createStyleItem(QStringLiteral("Icon"), parentItem);
}

void IconControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* icon = item();
    const auto glyph = parseIcon(c, "name");
    // An unknown name shows no glyph, in the box of the icon's size.
    QString text;
    QFont font = icon->property("font").value<QFont>();
    if (glyph) {
        font.setFamilies({iconFamily(glyph->font)});
        // A non-zero code point becomes one character. Otherwise the ligature text is shown, which
        // the icon font turns into the glyph.
        if (glyph->codePoint != 0) {
            const char32_t codePoint = glyph->codePoint;
            text = QString::fromUcs4(&codePoint, 1);
        } else {
            text = QString::fromUtf8(glyph->ligature.data(), qsizetype(glyph->ligature.size()));
        }
    }
    // A parent may give its icons a colour and size (a list tile's leading icon).
    const auto look = childLookOf(*this);
    // The size comes from "size", then from a parent's icon size, then 24. The font's pixel size
    // is truncated and at least 1, so a size of 0.5 gives 1 px while "size" stays 0.5.
    const double size = c.attrDouble("size", look && look->iconSize ? *look->iconSize : kDefaultIconSize);
    font.setPixelSize(std::max(1, int(size)));
    setSkinProperty(icon, "font", font);
    setSkinProperty(icon, "text", text);
    setSkinProperty(icon, "size", size);
    // The colour comes from "color", then from a parent's icon colour, then from the theme's
    // on-surface, then from the fixed fallback.
    const Color fallback = look && look->iconColor ? *look->iconColor
                                                   : t.color(ColorRole::onSurface).value_or(Color::fromArgb(0xFF000000));
    setSkinProperty(icon, "color", toQColor(parseColor(&t, c.attrString("color", ""), fallback)));
    setSkinProperty(icon, "semanticsLabel", QString::fromStdString(c.attrString("semanticsLabel", "")));
}

} // namespace kelvane::ui
