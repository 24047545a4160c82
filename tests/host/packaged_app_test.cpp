/*
 * Tests packaged-app preparation against a scratch bundle. SetUp writes a small archive where the
 * bundle's app.zip is expected, and locations() points every directory at the scratch tree. The
 * tests check synchronous preparation, the asynchronous form's thread, working directory and
 * context rules, and reading the package name. They also check locations derived from XDG
 * variables.
 */
#include "host/packaged_app.h"

#include "host_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace kelvane::host::test {
namespace {

class PackagedAppTest : public testing::Test {
protected:
    void SetUp() override { writeZip(scratch.path("bundle/app/app.zip"), {{"main.py", "pass\n"}, {"assets/a.txt", "a"}}); }

    PackagedLocations locations() const
    {
        // These are given in aggregate order. The expectations below show the second path
        // receiving trosk/app, the third holding console.log and temp storage, and the fourth
        // holding trosk/ plus the package name.
        return {scratch.path("bundle"), scratch.path("support"), scratch.path("cache/demo"), scratch.path("Documents"),
                QStringLiteral("com.example.demo")};
    }

    ScratchDirectory scratch;
};

TEST_F(PackagedAppTest, PreparationUnpacksCreatesStorageAndFillsTheEnvironmentInOrder)
{
    // The pid 4321 appears in the socket name trosk_4321.sock.
    const auto prepared = preparePackagedApp(locations(), 4321);
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();
    const PackagedApp& app = prepared.value();

    EXPECT_EQ(app.appDirectory, scratch.path("support/trosk/app"));
    EXPECT_EQ(app.appAssetsDirectory, scratch.path("support/trosk/app/assets"));
    EXPECT_EQ(app.consoleLogPath, scratch.path("cache/demo/console.log"));
    EXPECT_EQ(app.pageAddress, "trosk_4321.sock");
    EXPECT_TRUE(QDir(scratch.path("Documents/trosk/com.example.demo")).exists());
    EXPECT_TRUE(QDir(scratch.path("cache/demo")).exists());
    const EnvironmentVariables expected{
        {"TROSK_APP_STORAGE_DATA", scratch.path("Documents/trosk/com.example.demo")},
        {"TROSK_APP_STORAGE_TEMP", scratch.path("cache/demo")},
        {"TROSK_APP_CONSOLE", scratch.path("cache/demo/console.log")},
        {"TROSK_PLATFORM", "linux"},
        {"TROSK_SERVER_UDS_PATH", "trosk_4321.sock"},
    };
    // The environment is compared as one value, so a missing, extra or changed variable fails.
    EXPECT_EQ(app.environment, expected);
}

TEST_F(PackagedAppTest, ABrokenArchiveFailsThePreparation)
{
    // The archive is overwritten with bytes that are not a ZIP file.
    writeFile(scratch.path("bundle/app/app.zip"), "broken");
    const auto prepared = preparePackagedApp(locations(), 1);
    EXPECT_FALSE(prepared.ok());
    // A failed unpack leaves no app directory behind.
    EXPECT_FALSE(QDir(scratch.path("support/trosk/app")).exists());
}

TEST_F(PackagedAppTest, AsynchronousPreparationAnswersOnTheCallersThreadInTheAppDirectory)
{
    // The asynchronous path changes the process's current directory, so the old one is restored
    // after the answer.
    const QString previousDirectory = QDir::currentPath();
    QObject context;
    std::optional<bool> ok;
    QThread* answeredOn = nullptr;
    QString currentDirectoryThen;
    preparePackagedAppAsync(locations(), 7, &context, [&](const Result<PackagedApp>& result) {
        ok = result.ok();
        answeredOn = QThread::currentThread();
        currentDirectoryThen = QDir::currentPath();
    });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    QDir::setCurrent(previousDirectory);
    EXPECT_TRUE(*ok);
    EXPECT_EQ(answeredOn, QThread::currentThread());
    // Comparing canonical paths keeps a symlinked temporary directory from failing the check.
    EXPECT_EQ(currentDirectoryThen, QDir(scratch.path("support/trosk/app")).canonicalPath());
}

TEST_F(PackagedAppTest, NoAnswerReachesAContextThatIsGone)
{
    bool answered = false;
    auto context = std::make_unique<QObject>();
    preparePackagedAppAsync(locations(), 7, context.get(), [&](const Result<PackagedApp>&) { answered = true; });
    // The context is destroyed before the worker can answer.
    context.reset();
    // The unpacked directory shows the worker finished; then give queued calls a chance to run.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(scratch.path("support/trosk/app/.hash")); }));
    // The pause gives the worker time to post its answer after writing .hash; processing events
    // then delivers anything queued.
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

TEST_F(PackagedAppTest, PackageNameComesFromTheBundleOrFallsBackToTheApplicationName)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> written;
        QString expected;
    };
    const QString fallback = QCoreApplication::applicationName();
    // The file's content is trimmed. An empty name, or one that climbs with "..", falls back to
    // the application name.
    const std::vector<Case> cases{
        {"written by the packer", "  com.example.demo\n", "com.example.demo"},
        {"missing", std::nullopt, fallback},
        {"empty", "\n", fallback},
        {"climbing", "../../etc", fallback},
        {"dot-dot", "..", fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed first so the "missing" case really has none.
        QFile::remove(scratch.path("bundle/app/package_name"));
        if (c.written)
            writeFile(scratch.path("bundle/app/package_name"), *c.written);
        EXPECT_EQ(readPackageName(scratch.path("bundle")), c.expected);
    }
}

TEST_F(PackagedAppTest, StandardLocationsFollowTheUsersDirectoriesWithOnePerPackage)
{
    writeFile(scratch.path("bundle/app/package_name"), "com.example.demo");
    // The XDG variables are set only around the call, and unset afterwards rather than restored.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.path("xdg-data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(scratch.path("xdg-cache")));
    const auto found = standardPackagedLocations(scratch.path("bundle"));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(found.packageName, "com.example.demo");
    EXPECT_EQ(found.bundleAssetsDirectory, scratch.path("bundle"));
    // Support and cache directories are the XDG homes plus the package name.
    EXPECT_EQ(found.supportDirectory, scratch.path("xdg-data/com.example.demo"));
    EXPECT_EQ(found.cacheDirectory, scratch.path("xdg-cache/com.example.demo"));
    // The documents directory does not follow these variables, so it is only checked to be
    // non-empty.
    EXPECT_FALSE(found.documentsDirectory.isEmpty());
}

} // namespace
} // namespace kelvane::host::test
