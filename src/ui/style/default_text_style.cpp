/*
 * Builds the default text style for the iOS-style and Material designs. The font family names are
 * cached in function-local statics, so the font-database lookup and string conversions run once
 * per process.
 */
#include "ui/style/default_text_style.h"

#include "ui/style/fonts.h"

#include <QFontDatabase>

namespace kelvane::ui {
namespace {

constexpr double kMaterialTextSize = 14;      // the body-medium size
constexpr double kCupertinoTextSize = 17;     // the iOS body size
constexpr double kCupertinoLetterSpacing = -0.41;
constexpr Color kCupertinoLabelLight = Color::fromArgb(0xFF000000u);
constexpr Color kCupertinoLabelDark = Color::fromArgb(0xFFFFFFFFu);

} // namespace

QString systemFontFamily()
{
    // Asked once per text build: the platform theme's answer is kept (it holds for the process).
    static const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

TextStyle defaultTextStyle(const Theme& theme, bool cupertino)
{
    TextStyle style;
    if (cupertino) {
        // The iOS-style branch always uses the system family and ignores any font family the theme
        // names.
        static const std::string systemFamily = systemFontFamily().toStdString();
        style.fontSize = kCupertinoTextSize;
        style.fontFamily = systemFamily;
        style.letterSpacing = kCupertinoLetterSpacing;
        // isDark picks the white label on dark themes and the black label on light ones.
        style.color = theme.isDark() ? kCupertinoLabelDark : kCupertinoLabelLight;
        return style;
    }
    // A family the theme names wins; otherwise the style's default family, "Roboto", is used.
    static const std::string styleFamily = defaultFontFamily().toStdString();
    style.fontSize = kMaterialTextSize;
    style.fontFamily = theme.fontFamily ? *theme.fontFamily : styleFamily;
    // Opaque black is used when the theme has no on-surface colour. This branch sets no letter
    // spacing.
    style.color = theme.color(ColorRole::onSurface).value_or(Color::fromArgb(0xFF000000u));
    return style;
}

} // namespace kelvane::ui
