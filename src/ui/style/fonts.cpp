/*
 * Registers the style's fonts with Qt's font database once per process: Roboto's faces on the
 * first registerStyleFonts call, and each icon font on its first iconFamily call. An embedded
 * Roboto face is registered only when fontconfig lists no system file with the same name and byte
 * size; matching faces are left to the system and their paths recorded in facesFromSystem. Each
 * attempt to register an embedded font is recorded in the shared FontRegistration, under loaded or
 * failed. Without fontconfig no system files are found, so every embedded face is registered.
 */
#include "ui/style/fonts.h"

#include "ui/style/fonts_on_use.h"

#include "core/util/log.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

#include <algorithm>
#include <array>

#ifdef KELVANE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace kelvane::ui {
namespace {

constexpr auto kRobotoDirectory = ":/Kelvane/fonts/roboto/";
// This count assumes cupertino is the last IconFont enumerator; it sizes the per-font flags in
// iconFamily.
constexpr int kIconFontCount = int(IconFont::cupertino) + 1;

// A function-local static, created on first use and kept for the process; it collects both Roboto
// and icon-font registrations.
FontRegistration& registration()
{
    static FontRegistration instance;
    return instance;
}

QStringList& facesFromSystem()
{
    static QStringList faces;
    return faces;
}

// Registers one embedded font. An uncompressed resource is handed over as the library's own bytes:
// Qt and FreeType read the face from there instead of from a copy on the heap.
void registerEmbedded(const QString& path)
{
    const QResource resource(path);
    QByteArray data;
    // An invalid resource leaves `data` empty, which takes the failed branch and logs an error.
    if (resource.isValid())
        data = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
            : resource.uncompressedData();
    // addApplicationFontFromData returns a negative id when Qt rejects the data, so the path is
    // recorded as failed.
    if (!data.isEmpty() && QFontDatabase::addApplicationFontFromData(data) >= 0) {
        registration().loaded << path;
    } else {
        registration().failed << path;
        log::error("Font could not be registered: " + path.toStdString());
    }
}

// The files fontconfig lists for the family (the system's fonts, before any of ours).
std::vector<FontFile> systemFilesOf([[maybe_unused]] const char* family)
{
    std::vector<FontFile> files;
#ifdef KELVANE_HAVE_FONTCONFIG
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    // FcFontList may return null; the pattern and object set are destroyed below either way.
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            // A listed font with no file path is skipped.
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            const QFileInfo info(QString::fromUtf8(reinterpret_cast<const char*>(file)));
            // Only the file name and size are kept, the directory is dropped, because facesToEmbed
            // compares by name and size alone.
            files.push_back({info.fileName(), info.size()});
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
#endif
    return files;
}

void registerRoboto()
{
    std::vector<FontFile> embedded;
    for (const QString& file : QDir(QString::fromLatin1(kRobotoDirectory)).entryList(QDir::Files, QDir::Name))
        embedded.push_back({file, QResource(kRobotoDirectory + file).uncompressedSize()});
    const std::vector<FontFile> toEmbed = facesToEmbed(embedded, systemFilesOf("Roboto"));
    // Example: embedded "A.ttf" is 1000 bytes; a system A.ttf of 1000 bytes leaves the face to the
    // system, while one of 999 bytes gets the embedded copy registered.
    for (const FontFile& face : embedded) {
        const bool embed =
            std::any_of(toEmbed.begin(), toEmbed.end(), [&](const FontFile& f) { return f.name == face.name; });
        if (embed)
            registerEmbedded(kRobotoDirectory + face.name);
        else
            facesFromSystem() << kRobotoDirectory + face.name;
    }
}

// The icon tables name each font's file below the npm packages; the build embeds it at that path,
// WOFF2 files inflated to TrueType and named .ttf.
QString iconFontResource(IconFont font)
{
    const std::string_view file = iconFontFile(font);
    QString path = QStringLiteral(":/Kelvane/fonts/") + QString::fromUtf8(file.data(), qsizetype(file.size()));
    // chopped(6) removes the six characters of ".woff2": "x/y.woff2" becomes "x/y.ttf".
    if (path.endsWith(QStringLiteral(".woff2")))
        path = path.chopped(6) + QStringLiteral(".ttf");
    return path;
}

} // namespace

const FontRegistration& registerStyleFonts()
{
    // The static initialiser runs the lambda once; every later call only returns the registration
    // gathered so far.
    [[maybe_unused]] static const bool registered = [] {
        registerRoboto();
        QFont font = QGuiApplication::font();
        // The application font's family is switched to Roboto after its faces are registered, so
        // default text uses them, whether from the system or embedded.
        font.setFamilies({defaultFontFamily()});
        QGuiApplication::setFont(font);
        return true;
    }();
    return registration();
}

QString iconFamily(IconFont font)
{
    // Each flag is set before registering, so a font that failed is not tried again. An index out
    // of range skips registration but still returns the family.
    static std::array<bool, kIconFontCount> registered{};
    const int index = int(font);
    if (index >= 0 && index < kIconFontCount && !registered[index]) {
        registered[index] = true;
        registerEmbedded(iconFontResource(font));
    }
    // The family name from the icon table is returned even when registration failed.
    const std::string_view family = iconFontFamily(font);
    return QString::fromUtf8(family.data(), qsizetype(family.size()));
}

const QStringList& robotoFacesFromSystem() { return facesFromSystem(); }

QString defaultFontFamily() { return QStringLiteral("Roboto"); }

std::vector<FontFile> facesToEmbed(const std::vector<FontFile>& embedded, const std::vector<FontFile>& system)
{
    std::vector<FontFile> out;
    for (const FontFile& face : embedded) {
        // Both name and size must match; the same name with a different size still counts as not
        // on the system.
        const bool onSystem = std::any_of(system.begin(), system.end(),
            [&](const FontFile& s) { return s.name == face.name && s.size == face.size; });
        if (!onSystem)
            out.push_back(face);
    }
    return out;
}

} // namespace kelvane::ui
