#pragma once
// Packaged mode: the Python app ships inside the application as an archive. On Linux the bundle is
// an "assets" directory beside the executable holding app/app.zip, app/app.zip.hash and
// app/package_name (see README, "Where a packaged app lives").

#include "host/environment.h"
#include "host/result.h"

#include <QString>

#include <functional>

class QObject;

namespace kelvane::host {

struct PackagedLocations {
    QString bundleAssetsDirectory; // holds app/app.zip
    QString supportDirectory;      // the app is unpacked below it, in trosk/app
    QString cacheDirectory;        // the console log goes here; the Python program's temporary storage
    QString documentsDirectory;    // the Python program's data lives in trosk/<package name> below it
    QString packageName;
};

// <directory of the executable>/assets.
[[nodiscard]] QString defaultBundleAssetsDirectory();
// The trimmed text of app/package_name in the bundle; the application name (or "kelvane") when
// it is missing or is not a single plain file name.
[[nodiscard]] QString readPackageName(const QString& bundleAssetsDirectory);
// The user's data, cache and documents directories (QStandardPaths), the first two with a
// directory per package so that packaged apps never share their files.
[[nodiscard]] PackagedLocations standardPackagedLocations(const QString& bundleAssetsDirectory);

struct PackagedApp {
    QString appDirectory;          // the unpacked app; becomes the current directory
    QString appAssetsDirectory;    // <app directory>/assets, handed to the UI client
    QString consoleLogPath;        // <cache>/console.log
    QString pageAddress;           // "trosk_<pid>.sock", relative to the app directory
    EnvironmentVariables environment; // for the Python program, in the order they are set
};

// Unpacks the app, creates the storage directories and fills the environment. Blocking (disk I/O)
// and leaves the current directory alone; the boot sequence uses preparePackagedAppAsync.
[[nodiscard]] Result<PackagedApp> preparePackagedApp(const PackagedLocations& locations, qint64 pid);

// Runs preparePackagedApp on a worker thread so the UI thread never waits for the disk, then, on
// `context`'s thread, makes the app directory the current directory and calls `onDone`. Nothing is
// called if `context` is gone by then.
void preparePackagedAppAsync(PackagedLocations locations, qint64 pid, QObject* context,
                             std::function<void(const Result<PackagedApp>&)> onDone);

} // namespace kelvane::host
