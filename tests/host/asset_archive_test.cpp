/*
 * Tests of extractAssetZip, which unpacks the bundled app archive into a support directory and
 * records the build's hash beside it. Each test writes a zip, and optionally a hash file, under a
 * scratch directory, then calls extract() and inspects the target. The tests pin down the rules:
 * unpack only when the hash is new or absent; remove the target on any failure; refuse an archive
 * whose SHA-256 digest hash does not match; and refuse entries that would leave the target.
 */
#include "host/asset_archive.h"

#include "host_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace kelvane::host::test {
namespace {

class AssetArchiveTest : public testing::Test {
protected:
    void SetUp() override
    {
        // "pkg/" with no content is a directory entry; the first test expects it to become an
        // empty directory.
        writeZip(archivePath(), {{"main.py", "print('hi')\n"}, {"assets/logo.txt", "logo"}, {"pkg/", ""}});
    }

    QString archivePath() const { return scratch.path("bundle/app/app.zip"); }
    // Writes the build's hash asset, or removes it for nothing.
    void setAssetHash(const std::optional<QByteArray>& hash)
    {
        // The hash file sits beside the archive under the same name with ".hash" appended.
        const QString path = scratch.path("bundle/app/app.zip.hash");
        if (hash)
            writeFile(path, *hash);
        else
            QFile::remove(path);
    }
    // The directory extractAssetZip is expected to unpack into, under the support root.
    QString target() const { return scratch.path("support/trosk/app"); }
    QString inTarget(const QString& relative) const { return QDir(target()).filePath(relative); }

    // Both roots come from the scratch directory, so nothing outside it is touched.
    Result<QString> extract() const { return extractAssetZip({scratch.path("bundle"), scratch.path("support")}); }

    ScratchDirectory scratch;
};

TEST_F(AssetArchiveTest, FirstStartUnpacksEveryEntryAndRecordsTheTrimmedHash)
{
    // The leading spaces and the trailing newline must be trimmed before the hash is written to
    // ".hash".
    setAssetHash(QByteArray("  build-1\n"));
    const auto result = extract();
    ASSERT_TRUE(result.ok()) << result.error().toStdString();
    EXPECT_EQ(result.value(), target());
    EXPECT_EQ(readFile(inTarget("main.py")), "print('hi')\n");
    EXPECT_EQ(readFile(inTarget("assets/logo.txt")), "logo");
    EXPECT_TRUE(QDir(inTarget("pkg")).exists());
    EXPECT_EQ(readFile(inTarget(".hash")), "build-1");
}

TEST_F(AssetArchiveTest, SameHashLeavesTheUnpackedDirectoryAlone)
{
    setAssetHash(QByteArray("build-1"));
    ASSERT_TRUE(extract().ok());
    // The app's own edits and new files must survive a start with an unchanged hash.
    writeFile(inTarget("main.py"), "changed by the app");
    writeFile(inTarget("written-later.txt"), "kept");

    const auto second = extract();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value(), target());
    EXPECT_EQ(readFile(inTarget("main.py")), "changed by the app");
    EXPECT_TRUE(QFile::exists(inTarget("written-later.txt")));
}

// Both cases replace the whole directory: a new build, and a build without a hash (every start).
TEST_F(AssetArchiveTest, ChangedOrMissingHashReplacesTheWholeDirectory)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> firstHash;
        std::optional<QByteArray> secondHash;
        QByteArray recordedHash;
    };
    // Without a hash the recorded ".hash" file exists but is empty, and every start unpacks
    // afresh.
    const std::vector<Case> cases{
        {"changed hash", "build-1", "build-2", "build-2"},
        {"no hash", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no target directory, so its first extract is a first start.
        QDir(target()).removeRecursively();
        setAssetHash(c.firstHash);
        ASSERT_TRUE(extract().ok());
        writeFile(inTarget("main.py"), "changed by the app");
        writeFile(inTarget("data/written-later.txt"), "dropped");

        setAssetHash(c.secondHash);
        ASSERT_TRUE(extract().ok());
        EXPECT_EQ(readFile(inTarget("main.py")), "print('hi')\n");
        EXPECT_FALSE(QFile::exists(inTarget("data/written-later.txt")));
        EXPECT_TRUE(QFile::exists(inTarget(".hash")));
        EXPECT_EQ(readFile(inTarget(".hash")), c.recordedHash);
    }
}

TEST_F(AssetArchiveTest, BrokenArchivesFailAndLeaveNoDirectoryBehind)
{
    // A stored entry whose bytes are flipped fails its checksum only while it is being read, after
    // the first entry was already written: the half-filled directory must go.
    const QByteArray payload(4096, 'x');
    struct Case {
        const char* name;
        std::function<void(const QString&)> makeArchive;
    };
    const std::vector<Case> cases{
        {"not a zip", [](const QString& path) { writeFile(path, "this is not an archive at all"); }},
        {"missing", [](const QString& path) { QFile::remove(path); }},
        {"truncated", [](const QString& path) {
             writeZip(path, {{"main.py", QByteArray(20000, 'a')}});
             QFile file(path);
             // Halving the file cuts away the end of the archive.
             ASSERT_TRUE(file.resize(file.size() / 2));
         }},
        {"checksum mismatch in the second entry", [&](const QString& path) {
             writeZip(path, {{"first.py", "ok"}, {"second.py", payload, false}});
             QByteArray bytes = readFile(path);
             const auto at = bytes.indexOf(payload);
             ASSERT_GE(at, 0);
             // Changing one byte inside the payload leaves the archive readable but breaks that
             // entry's checksum.
             bytes[at + 100] = 'y';
             writeFile(path, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "build-1" is not a digest, so each failure comes from unpacking, not from the digest
        // check.
        setAssetHash(QByteArray("build-1"));
        c.makeArchive(archivePath());
        const auto result = extract();
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error().isEmpty());
        EXPECT_FALSE(QDir(target()).exists());
    }
}

TEST_F(AssetArchiveTest, AnArchiveThatDoesNotMatchItsSha256IsRefusedBeforeAnythingIsWritten)
{
    // The packer's hash is the archive's SHA-256: a damaged or replaced archive whose entries all
    // still read (so unpacking alone would not notice) is not run.
    const auto sha256 = [](const QByteArray& bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    };
    writeZip(archivePath(), {{"main.py", "print('the real app')\n"}});
    const QByteArray genuine = readFile(archivePath());
    struct Case {
        const char* name;
        QByteArray hash;
        bool unpacks;
    };
    // Case and a trailing newline do not matter. A digest of other bytes is refused, and a hash
    // that is not a digest is expected to skip the check and unpack.
    const Case cases[] = {
        {"its own digest", sha256(genuine) + "\n", true},
        {"its own digest in capitals", sha256(genuine).toUpper(), true},
        {"another archive's digest", sha256(genuine + "x"), false},
        {"a build name, not a digest", "build-7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(target()).removeRecursively();
        setAssetHash(c.hash);
        const auto result = extract();
        EXPECT_EQ(result.ok(), c.unpacks) << result.error().toStdString();
        EXPECT_EQ(QFile::exists(inTarget("main.py")), c.unpacks);
        if (!c.unpacks) {
            EXPECT_TRUE(result.error().contains("does not match its hash")) << result.error().toStdString();
            // The refusal leaves no directory, since nothing was written before the check.
            EXPECT_FALSE(QDir(target()).exists());
        }
    }
}

TEST_F(AssetArchiveTest, EntriesLeavingTheTargetDirectoryAreRefused)
{
    // Climbing with "..", an absolute path, a Windows separator and climbing past the support
    // root.
    const std::vector<std::string> escapingNames{"../escaped.txt", "sub/../../escaped.txt", "/tmp/kelvane-escaped.txt",
                                                 "..\\escaped.txt", "sub/../../../escaped.txt"};
    for (const auto& name : escapingNames) {
        SCOPED_TRACE(name);
        // main.py comes first, so a refusal must also remove what was already written.
        writeZip(archivePath(), {{"main.py", "ok"}, {name, "escaped"}});
        const auto result = extract();
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.error().contains(QStringLiteral("refused"))) << result.error().toStdString();
        EXPECT_FALSE(QDir(target()).exists());
        // Neither of the directories above the target, nor the absolute path, may receive the
        // escaped file.
        EXPECT_FALSE(QFile::exists(scratch.path("support/trosk/escaped.txt")));
        EXPECT_FALSE(QFile::exists(scratch.path("support/escaped.txt")));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/kelvane-escaped.txt")));
    }
}

TEST_F(AssetArchiveTest, NamesThatOnlyLookLikeClimbingAreUnpacked)
{
    // ".." inside a name, and a "." component, do not climb. "dir/./x.txt" lands at dir/x.txt.
    writeZip(archivePath(), {{"..hidden/a..b.txt", "fine"}, {"dir/./x.txt", "fine"}});
    ASSERT_TRUE(extract().ok());
    EXPECT_EQ(readFile(inTarget("..hidden/a..b.txt")), "fine");
    EXPECT_EQ(readFile(inTarget("dir/x.txt")), "fine");
}

} // namespace
} // namespace kelvane::host::test
