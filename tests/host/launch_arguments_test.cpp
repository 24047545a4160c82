/*
 * Tests the command-line parsing on a table of argument lists and checks developer-mode
 * preparation against a scratch directory. Preparation takes the parsed arguments plus a process
 * id and returns a result whose value names the page address, pid file and assets directory, or an
 * error text.
 */
#include "host/launch_arguments.h"

#include "host_fixture.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace kelvane::host::test {
namespace {

TEST(LaunchArguments, DebugAndTraceAreTakenOutAndAnythingElseMeansDeveloperMode)
{
    struct Case {
        QStringList arguments;
        bool debug;
        QStringList programArguments;
        std::optional<QString> tracePath = std::nullopt;
    };
    // Per the cases, "--debug" is matched case-sensitively ("--DEBUG" stays) and removed wherever
    // and however often it appears. "--trace" takes the next argument or its "=" form, and a
    // trailing bare "--trace" gives an empty path. Trace arguments never count as program
    // arguments.
    const std::vector<Case> cases{
        {{}, false, {}},
        {{"--debug"}, true, {}},
        {{"tcp://127.0.0.1:8550"}, false, {"tcp://127.0.0.1:8550"}},
        {{"--debug", "addr", "--debug", "pid"}, true, {"addr", "pid"}},
        {{"addr", "--DEBUG"}, false, {"addr", "--DEBUG"}},
        // The trace's file is the next argument, never an address: packaged mode stays packaged.
        {{"--trace", "/tmp/t.json"}, false, {}, "/tmp/t.json"},
        {{"--trace=/tmp/t.json", "--debug"}, true, {}, "/tmp/t.json"},
        {{"addr", "--trace", "t.json", "pid"}, false, {"addr", "pid"}, "t.json"},
        {{"--trace"}, false, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const auto parsed = parseLaunchArguments(c.arguments);
        EXPECT_EQ(parsed.debug, c.debug);
        EXPECT_EQ(parsed.tracePath, c.tracePath);
        EXPECT_EQ(parsed.programArguments, c.programArguments);
        // Developer mode holds exactly when some program argument is left after parsing.
        EXPECT_EQ(parsed.developerMode(), !c.programArguments.isEmpty());
    }
}

TEST(DeveloperMode, AddressAloneNamesNeitherPidFileNorAssets)
{
    // With only an address given, no pid file is named, so the pid 4242 is written nowhere.
    const auto prepared = prepareDeveloperMode(parseLaunchArguments({"/tmp/app.sock"}), 4242);
    ASSERT_TRUE(prepared.ok());
    EXPECT_EQ(prepared.value().pageAddress, "/tmp/app.sock");
    EXPECT_EQ(prepared.value().pidFilePath, std::nullopt);
    EXPECT_EQ(prepared.value().assetsDirectory, std::nullopt);
}

TEST(DeveloperMode, ThePidFileHoldsOnlyTheDecimalProcessId)
{
    ScratchDirectory scratch;
    const QString pidFile = scratch.path("run/app.pid");
    writeFile(pidFile, "an older, longer content that must not survive");
    const qint64 pid = QCoreApplication::applicationPid();

    // After "--debug", the remaining arguments are the page address, the pid file and the assets
    // directory, in that order.
    const auto prepared = prepareDeveloperMode(parseLaunchArguments({"--debug", "ws://localhost:8550/ws", pidFile, "/srv/assets"}), pid);
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();
    EXPECT_EQ(prepared.value().pageAddress, "ws://localhost:8550/ws");
    EXPECT_EQ(prepared.value().pidFilePath, pidFile);
    EXPECT_EQ(prepared.value().assetsDirectory, "/srv/assets");
    // The file equals the decimal pid byte for byte, so the longer old content was truncated
    // rather than partly overwritten.
    EXPECT_EQ(readFile(pidFile), QByteArray::number(pid));
}

TEST(DeveloperMode, AnUnwritablePidFileFailsTheStart)
{
    ScratchDirectory scratch;
    // The missing directory is not created, so writing the pid fails. The error text names the
    // file.
    const auto prepared = prepareDeveloperMode(parseLaunchArguments({"addr", scratch.path("missing-dir/app.pid")}), 1);
    ASSERT_FALSE(prepared.ok());
    EXPECT_TRUE(prepared.error().contains(QStringLiteral("app.pid")));
}

} // namespace
} // namespace kelvane::host::test
