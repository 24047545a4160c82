/*
 * Unpacks the packaged app archive into the support directory, once per build hash.
 * extractAssetZip compares the asset hash with the one recorded in the target's ".hash" file. On a
 * mismatch it replaces the directory, checks the archive's SHA-256 when the hash has that form,
 * and writes every entry through libzip, refusing paths that would climb out. The hash is recorded
 * only after all entries are written, so an interrupted unpacking is redone on the next start. The
 * helpers throw UnpackError, and extractAssetZip turns that into a removed directory and a failure
 * result.
 */
#include "host/asset_archive.h"

#include "core/util/log.h"
#include "core/util/shared_library.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace kelvane::host {
namespace {

constexpr auto kArchiveAsset = "app/app.zip";
constexpr auto kHashAsset = "app/app.zip.hash";
constexpr auto kHashFileName = ".hash";
// Entries are copied through a buffer of this size, so memory use stays flat whatever the entry
// size.
constexpr qint64 kCopyChunkBytes = 64 * 1024;

// A type of its own, so extractAssetZip catches only unpacking failures and lets any other
// exception through.
struct UnpackError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Yields an empty string when the file cannot be opened. Trimming drops the trailing newline a
// hash file usually ends with, so "abc\n" and "abc" compare equal.
QString trimmedFileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

// libzip, loaded by the first unpacking rather than with the program: it brings OpenSSL's libcrypto
// (about 1.5 MB and a few milliseconds at every start), and an app is unpacked once per version.
// Its functions are reached through these pointers; its header gives the types.
struct Zip {
    zip_t* (*open)(const char*, int, int*) = nullptr;
    void (*discard)(zip_t*) = nullptr;
    zip_int64_t (*getNumEntries)(zip_t*, zip_flags_t) = nullptr;
    const char* (*getName)(zip_t*, zip_uint64_t, zip_flags_t) = nullptr;
    zip_file_t* (*fopenIndex)(zip_t*, zip_uint64_t, zip_flags_t) = nullptr;
    zip_int64_t (*fread)(zip_file_t*, void*, zip_uint64_t) = nullptr;
    int (*fclose)(zip_file_t*) = nullptr;
    const char* (*strerror)(zip_t*) = nullptr;
    const char* (*fileStrerror)(zip_file_t*) = nullptr;
    void (*errorInitWithCode)(zip_error_t*, int) = nullptr;
    const char* (*errorStrerror)(zip_error_t*) = nullptr;
    void (*errorFini)(zip_error_t*) = nullptr;
    std::string error; // why it cannot be used; empty when it can
};

#ifdef __APPLE__
constexpr auto kZipLibrary = "libzip.5.dylib";
#else
constexpr auto kZipLibrary = "libzip.so.4";
#endif

// The function-local static is built once, on the first call, and the language makes that first
// initialisation thread-safe. When loading or any lookup fails, `error` is set and callers must
// check it before calling through a pointer, as unpackArchive does.
const Zip& zip()
{
    static const Zip loaded = [] {
        Zip z;
        SharedLibrary library(kZipLibrary);
        library.resolve(z.open, "zip_open");
        library.resolve(z.discard, "zip_discard");
        library.resolve(z.getNumEntries, "zip_get_num_entries");
        library.resolve(z.getName, "zip_get_name");
        library.resolve(z.fopenIndex, "zip_fopen_index");
        library.resolve(z.fread, "zip_fread");
        library.resolve(z.fclose, "zip_fclose");
        library.resolve(z.strerror, "zip_strerror");
        library.resolve(z.fileStrerror, "zip_file_strerror");
        library.resolve(z.errorInitWithCode, "zip_error_init_with_code");
        library.resolve(z.errorStrerror, "zip_error_strerror");
        library.resolve(z.errorFini, "zip_error_fini");
        z.error = library.error();
        return z;
    }();
    return loaded;
}

// The closers let unique_ptr release archives and entries on every exit path, including throws.
// They are only reached after the library has loaded.
struct ZipArchiveCloser {
    void operator()(zip_t* archive) const { zip().discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip().fclose(file); }
};

// Turns zip_open's integer error code into text. The zip_error_t must be released with errorFini
// after its text has been copied into the std::string.
std::string zipErrorText(int code)
{
    zip_error_t error;
    zip().errorInitWithCode(&error, code);
    std::string text = zip().errorStrerror(&error);
    zip().errorFini(&error);
    return text;
}

// The entry's path below the target directory, or an error when it would land anywhere else.
// Both separators count so that an archive made on Windows cannot climb out with "..\".
QString safeRelativePath(const QString& entryName)
{
    // An empty name or one starting with either separator is refused outright. Every piece between
    // separators is then checked: "a/..\b" splits into "a" and "..\b", then "..", so it is
    // refused, while "a/b..c" passes because "b..c" is not "..".
    bool escapes = entryName.isEmpty() || entryName.startsWith(u'/') || entryName.startsWith(u'\\');
    for (const auto& part : entryName.split(u'/')) {
        for (const auto& piece : part.split(u'\\'))
            escapes = escapes || piece == u"..";
    }
    if (escapes)
        throw UnpackError("archive entry outside the target directory refused: " + entryName.toStdString());
    return entryName;
}

void writeEntry(zip_t* archive, zip_uint64_t index, const QString& targetPath)
{
    // Opened before the output file, so an unreadable entry leaves no empty file behind.
    std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip().fopenIndex(archive, index, 0));
    if (!entry)
        throw UnpackError(std::string("cannot open archive entry: ") + zip().strerror(archive));
    QFile out(targetPath);
    // Truncate makes a duplicate entry name overwrite the earlier file rather than append to it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw UnpackError("cannot write " + targetPath.toStdString() + ": " + out.errorString().toStdString());
    QByteArray buffer(kCopyChunkBytes, Qt::Uninitialized);
    for (;;) {
        // fread gives the byte count read, 0 at the end of the entry and a negative value on
        // error.
        const zip_int64_t read = zip().fread(entry.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (read < 0)
            throw UnpackError(std::string("cannot read archive entry: ") + zip().fileStrerror(entry.get()));
        if (read == 0)
            break;
        // A short write counts as a failure, for example when the disk is full.
        if (out.write(buffer.constData(), read) != read)
            throw UnpackError("cannot write " + targetPath.toStdString() + ": " + out.errorString().toStdString());
    }
}

// The packer writes the archive's SHA-256 as its hash. When the hash has that form, an archive
// whose bytes give another one (damaged on the way, cut short, or replaced) is refused before any
// entry is written; any other hash text only names the build.
void checkArchiveDigest(const QString& archivePath, const QString& assetHash)
{
    // Compiled once. A hash without this form, including an empty one, skips the check entirely.
    static const QRegularExpression sha256(QStringLiteral("^[0-9a-fA-F]{64}$"));
    if (!sha256.match(assetHash).hasMatch())
        return;
    QFile archive(archivePath);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // addData reads the whole archive from the open device and reports false when reading fails.
    if (!archive.open(QIODevice::ReadOnly) || !digest.addData(&archive))
        throw UnpackError("cannot read archive " + archivePath.toStdString() + ": " + archive.errorString().toStdString());
    // toHex gives lowercase digits, so the comparison ignores case to accept a hash written in
    // uppercase.
    const QString found = QString::fromLatin1(digest.result().toHex());
    if (found.compare(assetHash, Qt::CaseInsensitive) != 0)
        throw UnpackError("the app archive does not match its hash (" + assetHash.toStdString() + "), its SHA-256 is " +
                          found.toStdString() + ": it is damaged or was replaced");
}

void unpackArchive(const QString& archivePath, const QString& targetDirectory)
{
    // Failing to load libzip is reported as an unreadable archive before any function pointer is
    // used.
    if (!zip().error.empty())
        throw UnpackError("cannot read archive " + archivePath.toStdString() + ": " + zip().error);
    int openError = 0;
    std::unique_ptr<zip_t, ZipArchiveCloser> archive(
        zip().open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!archive)
        throw UnpackError("cannot read archive " + archivePath.toStdString() + ": " + zipErrorText(openError));

    const QDir target(targetDirectory);
    const zip_int64_t count = zip().getNumEntries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // ZIP_FL_ENC_GUESS has libzip guess the name's encoding and return it as UTF-8, which
        // fromUtf8 then expects.
        const char* rawName = zip().getName(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!rawName)
            throw UnpackError(std::string("cannot read archive entry name: ") + zip().strerror(archive.get()));
        const QString relative = safeRelativePath(QString::fromUtf8(rawName));
        const QString path = target.filePath(relative);
        // A trailing slash marks a directory entry. It is created even when it is empty and never
        // written as a file.
        if (relative.endsWith(u'/')) {
            if (!target.mkpath(relative))
                throw UnpackError("cannot create directory " + path.toStdString());
            continue;
        }
        // Parent directories are made for every file, since an archive need not list a file's
        // directories before the file itself.
        if (!QFileInfo(path).dir().mkpath(QStringLiteral(".")))
            throw UnpackError("cannot create directory for " + path.toStdString());
        writeEntry(archive.get(), index, path);
    }
}

} // namespace

namespace {

QString unpackedDirectory(const AssetArchiveLocation& location)
{
    return QDir(location.supportDirectory).filePath(QStringLiteral("trosk/app"));
}

bool recordedHashMatches(const QString& targetDirectory, const QString& assetHash)
{
    const QString hashFile = QDir(targetDirectory).filePath(kHashFileName);
    const QString recordedHash = QFile::exists(hashFile) ? trimmedFileText(hashFile) : QString();
    // An empty asset hash never matches, so a build without "app/app.zip.hash" is unpacked at
    // every start.
    return assetHash == recordedHash && !assetHash.isEmpty();
}

} // namespace

// The directory must exist as well, so a leftover ".hash" whose directory is gone does not count
// as unpacked.
bool isAssetZipUnpacked(const AssetArchiveLocation& location)
{
    const QString targetDirectory = unpackedDirectory(location);
    return QDir(targetDirectory).exists() &&
           recordedHashMatches(targetDirectory, trimmedFileText(QDir(location.assetsDirectory).filePath(kHashAsset)));
}

Result<QString> extractAssetZip(const AssetArchiveLocation& location)
{
    const QDir assets(location.assetsDirectory);
    const QString targetDirectory = unpackedDirectory(location);
    const QString hashFile = QDir(targetDirectory).filePath(kHashFileName);
    const QString assetHash = trimmedFileText(assets.filePath(kHashAsset));

    QDir target(targetDirectory);
    if (target.exists()) {
        if (recordedHashMatches(targetDirectory, assetHash)) {
            log::debug("Application archive already unpacked to " + targetDirectory.toStdString());
            return targetDirectory;
        }
        // The whole stale directory is removed, so files that the new archive no longer contains
        // do not survive.
        if (!target.removeRecursively())
            return Result<QString>::failure("cannot remove the old app directory " + targetDirectory);
    }

    log::debug("extractAssetOrFile directory: " + targetDirectory.toStdString());
    if (!QDir().mkpath(targetDirectory))
        return Result<QString>::failure("cannot create the app directory " + targetDirectory);

    log::debug(std::string("Start unpacking archive: ") + kArchiveAsset);
    QElapsedTimer stopwatch;
    stopwatch.start();
    // The digest is checked before unpacking, so a mismatching archive writes no entry at all.
    try {
        checkArchiveDigest(assets.filePath(kArchiveAsset), assetHash);
        unpackArchive(assets.filePath(kArchiveAsset), targetDirectory);
    } catch (const UnpackError& error) {
        log::debug(std::string("Error unpacking archive: ") + error.what());
        // Removing the partly written directory keeps the promise that a failure leaves no target
        // directory.
        QDir(targetDirectory).removeRecursively();
        return Result<QString>::failure(QString::fromStdString(error.what()));
    }
    log::debug("Finished unpacking application archive in " + std::to_string(stopwatch.elapsed()) + " ms");

    // QSaveFile writes to a temporary file and commit renames it into place, so ".hash" is either
    // complete or absent.
    QSaveFile hashOut(hashFile);
    if (!hashOut.open(QIODevice::WriteOnly) || hashOut.write(assetHash.toUtf8()) < 0 || !hashOut.commit())
        return Result<QString>::failure("cannot record the archive hash in " + hashFile);
    return targetDirectory;
}

} // namespace kelvane::host
