/*
 * Loads the fonts listed in a page's "fonts" object into Qt's application font database. Each
 * string source is resolved to a path, and the pair of family and path is recorded in a
 * process-wide set before loading, so a later page naming the same pair skips it, even while a
 * download is still running. Files are read at once; URLs are fetched through one shared network
 * manager and registered when the reply finishes. Both paths end in registerFontData.
 */
#include "ui/page/font_loader.h"

#include "core/decode/image_source.h"
#include "core/decode/json.h"
#include "core/util/log.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <unordered_set>

namespace kelvane::ui {
namespace {

std::unordered_set<std::string>& registry()
{
    static std::unordered_set<std::string> keys;
    return keys;
}

// The key is the two strings joined with no separator.
std::string registryKey(const std::string& family, const std::string& source) { return family + source; }

QNetworkAccessManager& network()
{
    // Made on first use and parented to the application object, so a QCoreApplication must exist
    // by then.
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

void loadFromUrl(const std::string& family, const std::string& url)
{
    log::debug("Load font from URL: " + url);
    QNetworkReply* reply = network().get(QNetworkRequest(QUrl(QString::fromStdString(url))));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, family, url] {
        // Deletion is deferred, so the reply stays usable for the rest of this handler.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Any network error or any status other than 200 counts as a failure. The key stays in the
        // registry, so the font is not fetched again in this process.
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            log::error("Failed to load font " + url);
            return;
        }
        if (!registerFontData(family, reply->readAll()))
            log::error("Failed to load font " + url);
    });
}

} // namespace

bool isFontRegistered(const std::string& family, const std::string& resolvedSource)
{
    return registry().contains(registryKey(family, resolvedSource));
}

bool registerFontData(const std::string& family, const QByteArray& data)
{
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0)
        return false;
    const QString wanted = QString::fromStdString(family);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // When the file names other families, the page's name is mapped to the first of them. An empty
    // list maps nothing, yet the call still reports success.
    if (!families.isEmpty() && !families.contains(wanted))
        QFont::insertSubstitution(wanted, families.first());
    return true;
}

void loadPageFonts(const Control& page, const PageArgsModel& pageArgs)
{
    const auto fonts = json::parseAttribute(page, "fonts");
    if (!fonts || !fonts->is_object())
        return;
    for (auto [familyKey, value] : json::Object(*fonts)) {
        // Values that are not strings are skipped.
        if (!value.is_string())
            continue;
        const std::string family(familyKey);
        const AssetSrc source = getAssetSrc(std::string_view(value.get_string().value()), pageArgs.pageUri, pageArgs.assetsDir);
        const std::string key = registryKey(family, source.path);
        // The key is recorded before loading, so a load that fails also stays recorded and is not
        // retried.
        if (!registry().insert(key).second)
            continue; // loaded, or loading, already
        if (!source.isFile) {
            loadFromUrl(family, source.path);
            continue;
        }
        log::debug("Load font from file: " + source.path);
        QFile file(QString::fromStdString(source.path));
        if (!file.open(QIODevice::ReadOnly) || !registerFontData(family, file.readAll()))
            log::error("Failed to load font " + source.path);
    }
}

} // namespace kelvane::ui
