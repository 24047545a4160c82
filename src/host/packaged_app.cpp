/*
 * Works out where a packaged app's bundle, unpacked files, data, cache and console log live, then
 * unpacks the app and builds the environment its Python program starts with.
 * standardPackagedLocations derives the per-package paths from the name read from the bundle.
 * preparePackagedApp extracts the archive, creates the directories and fills a PackagedApp.
 * preparePackagedAppAsync runs that on a worker thread and finishes on the context's thread.
 */
#include "host/packaged_app.h"

#include "core/util/log.h"
#include "core/util/platform.h"
#include "host/asset_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <memory>
#include <optional>

namespace kelvane::host {
namespace {

constexpr auto kPackageNameAsset = "app/package_name";
constexpr auto kFallbackPackageName = "kelvane";
constexpr auto kConsoleLogName = "console.log";

// The name becomes one directory level below the user's folders; anything else would move it.
bool isPlainFileName(const QString& name)
{
    // Rejects names that are empty, are "." or "..", or hold either platform's path separator or a
    // NUL, so that filePath(name) stays a direct child.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(0));
}

// A relative name that resolves against the current directory, which becomes the app directory.
// For example, pid 4242 gives "trosk_4242.sock".
QString pageAddressFor(qint64 pid) { return "trosk_" + QString::number(pid) + ".sock"; }

} // namespace

QString defaultBundleAssetsDirectory()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
}

QString readPackageName(const QString& bundleAssetsDirectory)
{
    QFile file(QDir(bundleAssetsDirectory).filePath(kPackageNameAsset));
    if (file.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(file.readAll()).trimmed();
        if (isPlainFileName(name))
            return name;
        // A file that cannot be opened is passed over silently. Only a present but unusable name
        // is logged, and both cases fall back to the application name below.
        log::error("ignoring the unusable package name in " + file.fileName().toStdString());
    }
    const QString applicationName = QCoreApplication::applicationName();
    return isPlainFileName(applicationName) ? applicationName : QString::fromLatin1(kFallbackPackageName);
}

PackagedLocations standardPackagedLocations(const QString& bundleAssetsDirectory)
{
    PackagedLocations locations;
    locations.bundleAssetsDirectory = bundleAssetsDirectory;
    locations.packageName = readPackageName(bundleAssetsDirectory);
    const auto perPackage = [&](QStandardPaths::StandardLocation kind) {
        return QDir(QStandardPaths::writableLocation(kind)).filePath(locations.packageName);
    };
    locations.supportDirectory = perPackage(QStandardPaths::GenericDataLocation);
    locations.cacheDirectory = perPackage(QStandardPaths::GenericCacheLocation);
    // This one is not per package. The package directory below it, trosk/<package name>, is added
    // by preparePackagedApp.
    locations.documentsDirectory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return locations;
}

Result<PackagedApp> preparePackagedApp(const PackagedLocations& locations, qint64 pid)
{
    auto unpacked = extractAssetZip({locations.bundleAssetsDirectory, locations.supportDirectory});
    if (!unpacked.ok())
        return Result<PackagedApp>::failure(unpacked.error());

    PackagedApp app;
    app.appDirectory = unpacked.value();
    app.appAssetsDirectory = QDir(app.appDirectory).filePath(QStringLiteral("assets"));

    const QString dataDirectory = QDir(locations.documentsDirectory).filePath("trosk/" + locations.packageName);
    if (!QDir().mkpath(dataDirectory))
        return Result<PackagedApp>::failure("cannot create the data directory " + dataDirectory);
    // The bootstrap opens the console log here before anything else, so the directory must exist.
    if (!QDir().mkpath(locations.cacheDirectory))
        return Result<PackagedApp>::failure("cannot create the cache directory " + locations.cacheDirectory);

    app.consoleLogPath = QDir(locations.cacheDirectory).filePath(kConsoleLogName);
    app.pageAddress = pageAddressFor(pid);
    // Listed in the order they are set. The socket path is relative and resolves against the
    // process's current directory, which preparePackagedAppAsync makes the app directory.
    app.environment = {
        {QStringLiteral("TROSK_APP_STORAGE_DATA"), dataDirectory},
        {QStringLiteral("TROSK_APP_STORAGE_TEMP"), locations.cacheDirectory},
        {QStringLiteral("TROSK_APP_CONSOLE"), app.consoleLogPath},
        {QStringLiteral("TROSK_PLATFORM"), QString::fromLatin1(hostPlatformName().data(), hostPlatformName().size())},
        {QStringLiteral("TROSK_SERVER_UDS_PATH"), app.pageAddress},
    };
    return app;
}

void preparePackagedAppAsync(PackagedLocations locations, qint64 pid, QObject* context,
                             std::function<void(const Result<PackagedApp>&)> onDone)
{
    // Handed over through the thread's "finished" signal: a connection to `context` is dropped by
    // Qt when `context` is destroyed, which a raw pointer used from the worker could not know.
    auto prepared = std::make_shared<std::optional<Result<PackagedApp>>>();
    QThread* worker = QThread::create([locations = std::move(locations), pid, prepared] {
        prepared->emplace(preparePackagedApp(locations, pid));
    });
    QObject::connect(worker, &QThread::finished, context, [prepared, onDone = std::move(onDone)] {
        const Result<PackagedApp>& result = **prepared;
        // The current directory is process-wide, so it is changed here on the context's thread
        // rather than in the worker. Failing to enter it turns a success into a failure.
        if (result.ok() && !QDir::setCurrent(result.value().appDirectory)) {
            onDone(Result<PackagedApp>::failure("cannot enter the app directory " + result.value().appDirectory));
            return;
        }
        onDone(result);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

} // namespace kelvane::host
