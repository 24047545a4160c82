#include "ui/style/fonts.h"

#include "core/decode/icons.h"
#include "core/util/log.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace kelvane::ui {
namespace {

constexpr IconFont kIconFonts[] = {IconFont::material, IconFont::materialOutlined, IconFont::materialRounded,
                                   IconFont::materialSharp, IconFont::cupertino};

FontRegistration registerAll()
{
    FontRegistration result;
    QStringList paths;
    for (const QString& file : QDir(QStringLiteral(":/Kelvane/fonts/roboto")).entryList(QDir::Files, QDir::Name))
        paths << QStringLiteral(":/Kelvane/fonts/roboto/") + file;
    // The icon tables name each font's file below the npm packages; the build embeds it at that path,
    // WOFF2 files inflated to TrueType and named .ttf.
    for (IconFont font : kIconFonts) {
        const std::string_view file = iconFontFile(font);
        QString path = QStringLiteral(":/Kelvane/fonts/") + QString::fromUtf8(file.data(), qsizetype(file.size()));
        if (path.endsWith(QStringLiteral(".woff2")))
            path = path.chopped(6) + QStringLiteral(".ttf");
        paths << path;
    }
    for (const QString& path : paths) {
        if (QFontDatabase::addApplicationFont(path) >= 0) {
            result.loaded << path;
        } else {
            result.failed << path;
            log::error("Font could not be registered: " + path.toStdString());
        }
    }
    QFont font = QGuiApplication::font();
    font.setFamilies({defaultFontFamily()});
    QGuiApplication::setFont(font);
    return result;
}

} // namespace

const FontRegistration& registerStyleFonts()
{
    static const FontRegistration registration = registerAll();
    return registration;
}

QString defaultFontFamily() { return QStringLiteral("Roboto"); }

} // namespace kelvane::ui
