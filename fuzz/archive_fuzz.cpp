// Crafted app archives through the unpacking of a packaged app. Whatever the bytes, nothing may be
// written outside the target directory, and a failed unpacking leaves no target directory behind.
// The input is the archive itself; every run unpacks into a fresh support directory.

#include "host/asset_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "archive unpacking broke its promise: %s\n", qPrintable(why));
    std::abort();
}

// One sandbox for the whole run (on a memory file system when there is one): assets/app/app.zip
// beside the support directory, and a sibling directory that must stay empty.
struct Sandbox {
    QTemporaryDir root{QDir(QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath()).filePath("kelvane-archive-XXXXXX")};
    QString assets = root.filePath("assets");
    QString support = root.filePath("support");
    QString target = root.filePath("support/trosk/app");
    Sandbox() { QDir().mkpath(assets + "/app"); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kelvane::host;
    static Sandbox sandbox;
    {
        QFile archive(sandbox.assets + "/app/app.zip");
        if (!archive.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the archive");
        archive.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const auto result = extractAssetZip({sandbox.assets, sandbox.support});
    if (!result.ok() && QDir(sandbox.target).exists())
        fail("a failed unpacking left " + sandbox.target + " behind");

    // Everything in the sandbox is the archive, the support directories or below the target.
    QDirIterator it(sandbox.root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QStringList expected = {sandbox.assets, sandbox.assets + "/app", sandbox.assets + "/app/app.zip",
                                  sandbox.support, sandbox.root.filePath("support/trosk"), sandbox.target};
    while (it.hasNext()) {
        const QString path = it.next();
        if (!expected.contains(path) && !path.startsWith(sandbox.target + "/"))
            fail("written outside the target directory: " + path);
        if (QFileInfo(path).isSymLink())
            fail("a link was made: " + path);
    }
    QDir(sandbox.support).removeRecursively();
    return 0;
}
