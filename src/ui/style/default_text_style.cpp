#include "style/default_text_style.h"

#include "style/fonts.h"

#include <QFontDatabase>

namespace kelvane::ui {
namespace {

constexpr double kMaterialTextSize = 14;      // the body-medium size
constexpr double kCupertinoTextSize = 17;     // the iOS body size
constexpr double kCupertinoLetterSpacing = -0.41;
constexpr Color kCupertinoLabelLight = Color::fromArgb(0xFF000000u);
constexpr Color kCupertinoLabelDark = Color::fromArgb(0xFFFFFFFFu);

} // namespace

QString systemFontFamily() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(); }

TextStyle defaultTextStyle(const Theme& theme, bool cupertino)
{
    TextStyle style;
    if (cupertino) {
        style.fontSize = kCupertinoTextSize;
        style.fontFamily = systemFontFamily().toStdString();
        style.letterSpacing = kCupertinoLetterSpacing;
        style.color = theme.isDark() ? kCupertinoLabelDark : kCupertinoLabelLight;
        return style;
    }
    style.fontSize = kMaterialTextSize;
    style.fontFamily = theme.fontFamily.value_or(defaultFontFamily().toStdString());
    style.color = theme.color(ColorRole::onSurface).value_or(Color::fromArgb(0xFF000000u));
    return style;
}

} // namespace kelvane::ui
