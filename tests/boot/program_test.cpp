// The real kelvane program, started as a process on the offscreen platform: the packaged demo
// registers its page and the process ends with the program's exit code; a failing program leaves
// its traceback on the error screen; developer mode connects to a program started elsewhere.
#include "boot_fixture.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <gtest/gtest.h>

namespace kelvane::boot::test {
namespace {

// The test driver's line for the first frame that draws the page's content.
constexpr auto kPageShown = "kelvane-test: shown";
// Serves the demo in the background and ends with the exit code the test sends on a socket.
constexpr auto kRemoteControlledDemo = R"(import os, socket, sys, threading
import demo, kelvane
threading.Thread(target=kelvane.app, args=(demo.main,), daemon=True).start()
control = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
control.connect(os.environ["BOOT_TEST_CONTROL_SOCKET"])
sys.exit(int(control.recv(16).decode()))
)";

// Each test packs a program into the assets directory of a KelvaneProcess whose binary folder is
// under the scratch directory, then starts it as a real process.
class ProgramTest : public testing::Test {
protected:
    Scratch scratch;
    KelvaneProcess kelvane{scratch.path("bin")};
};

// The script runs the demo's app on a daemon thread and blocks its main thread on the control
// socket, so the exit code comes from sys.exit with the number the test sends, not from the app
// ending.
TEST_F(ProgramTest, PackagedDemoShowsItsPageAndTheProcessEndsWithTheProgramsExitCode)
{
    packApp(kelvane.assetsDirectory(), {{"demo.py", demoSource()}, {"main.py", kRemoteControlledDemo}});
    QLocalServer control;
    // The server must listen before kelvane starts, because the script connects to it at once.
    ASSERT_TRUE(control.listen(scratch.path("control.sock")));
    QProcessEnvironment environment = scratch.userEnvironment();
    environment.insert("BOOT_TEST_CONTROL_SOCKET", control.fullServerName());
    // With the test driver on, the process logs kPageShown, which the test waits for.
    environment.insert("KELVANE_TEST_DRIVER", "1");

    kelvane.start({"--debug"}, environment);
    ASSERT_TRUE(kelvane.waitForLog(kPageShown)) << kelvane.log().toStdString();
    EXPECT_TRUE(kelvane.log().contains("Showing the window"));
    EXPECT_TRUE(kelvane.log().contains("listview build: ")) << kelvane.log().toStdString();

    ASSERT_TRUE(control.waitForNewConnection(30000));
    QLocalSocket* connection = control.nextPendingConnection();
    // The script reads up to 16 bytes and parses "7" as an int, so the process must end with 7.
    connection->write("7");
    ASSERT_TRUE(connection->waitForBytesWritten(10000));
    EXPECT_EQ(kelvane.waitForExit(), 7) << kelvane.log().toStdString();
}

struct ExitCase {
    const char* name;
    const char* program;
    int exitCode;
};

class ProgramExitTest : public ProgramTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ProgramExitTest, TheProcessEndsWithTheCodeTheProgramReports)
{
    // Started without "--debug", with main.py as the whole program.
    packApp(kelvane.assetsDirectory(), {{"main.py", GetParam().program}});
    kelvane.start({}, scratch.userEnvironment());
    EXPECT_EQ(kelvane.waitForExit(), GetParam().exitCode) << kelvane.log().toStdString();
    // Without "--debug" the debug log is silent.
    EXPECT_FALSE(kelvane.log().contains("[kelvane] ")) << kelvane.log().toStdString();
    // Exiting is quiet: the bootstrap's own exit after the program's is not reported again.
    EXPECT_FALSE(kelvane.log().contains("Bad file descriptor")) << kelvane.log().toStdString();
}

// sys.exit with text prints it and ends with status 1, and nothing after sys.exit(0) runs, so the
// status stays 0.
INSTANTIATE_TEST_SUITE_P(Codes, ProgramExitTest,
                         testing::Values(ExitCase{"endsNormally", "x = 1\n", 0},
                                         ExitCase{"sysExit3", "import sys\nsys.exit(3)\n", 3},
                                         ExitCase{"exitText", "import sys\nsys.exit('abc')\n", 1},
                                         ExitCase{"exitZeroThenMore", "import sys\nsys.exit(0)\nx = 1\n", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, AProgramThatRaisesShowsTheErrorScreenAndStaysOpen)
{
    // The traceback goes to the console log file, not to the process log read by waitForLog.
    packApp(kelvane.assetsDirectory(), {{"main.py", "raise RuntimeError('boom from the packaged app')\n"}});
    kelvane.start({"--debug"}, scratch.userEnvironment());
    ASSERT_TRUE(kelvane.waitForLog("Showing the error screen: Error running app")) << kelvane.log().toStdString();
    const QByteArray consoleLog = readFile(scratch.consoleLogPath());
    EXPECT_TRUE(consoleLog.contains("Traceback (most recent call last)")) << consoleLog.toStdString();
    EXPECT_TRUE(consoleLog.contains("RuntimeError: boom from the packaged app")) << consoleLog.toStdString();
    // Still running, showing the screen: the guard passes without an exit.
    EXPECT_EQ(kelvane.waitForExit(1000), -1);
}

struct DamagedArchiveCase {
    const char* name;
    bool truncate; // the archive cut in half
    // kept leaves the archive's own hash file, replaced overwrites it, and removed deletes it.
    enum Hash { kept, replaced, removed } hash; // its own, another archive's, none
};

class DamagedArchiveTest : public ProgramTest, public testing::WithParamInterface<DamagedArchiveCase> {};

TEST_P(DamagedArchiveTest, ShowsTheErrorScreenAndRunsNothing)
{
    // The app would write a file if any of it ran.
    packApp(kelvane.assetsDirectory(), {{"main.py", "open('ran.txt', 'w').write('ran')\nimport time\ntime.sleep(60)\n"},
                                        {"filler.py", QByteArray(20000, '#')}});
    // packApp leaves the archive here, with its hash in a file of the same name plus ".hash".
    const QString archive = kelvane.assetsDirectory() + "/app/app.zip";
    if (GetParam().truncate) {
        QFile file(archive);
        // Halving the size cuts off the second half of the archive.
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    if (GetParam().hash == DamagedArchiveCase::replaced) {
        QFile hash(archive + ".hash");
        ASSERT_TRUE(hash.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Writes a hash line that does not belong to this archive.
        hash.write(QByteArray(64, 'a') + "\n");
    } else if (GetParam().hash == DamagedArchiveCase::removed) {
        ASSERT_TRUE(QFile::remove(archive + ".hash"));
    }
    kelvane.start({"--debug"}, scratch.userEnvironment());
    ASSERT_TRUE(kelvane.waitForLog("Showing the error screen: Error starting app")) << kelvane.log().toStdString();
    EXPECT_EQ(kelvane.waitForExit(1000), -1) << "the error screen stays";
    // Nothing may remain of a half-unpacked app under the user data folder.
    EXPECT_FALSE(QFileInfo::exists(scratch.path("data/" + QString(kTestPackageName) + "/trosk/app")))
        << "no half-unpacked app is left";
    // An empty console log means main.py never ran; it would also have written ran.txt.
    EXPECT_TRUE(readFile(scratch.consoleLogPath()).isEmpty()) << "no Python program ran";
}

// truncatedWithoutAHash checks that truncation is caught with no hash to compare against;
// wrongHash leaves the archive intact but makes its hash wrong.
INSTANTIATE_TEST_SUITE_P(Archives, DamagedArchiveTest,
                         testing::Values(DamagedArchiveCase{"truncated", true, DamagedArchiveCase::kept},
                                         DamagedArchiveCase{"truncatedWithoutAHash", true, DamagedArchiveCase::removed},
                                         DamagedArchiveCase{"wrongHash", false, DamagedArchiveCase::replaced}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeveloperModeCase {
    const char* name;
    bool pidFile;
};

class DeveloperModeTest : public ProgramTest, public testing::WithParamInterface<DeveloperModeCase> {};

// The demo serves at a scratch socket, and kelvane is started in developer mode with that address,
// followed by a pid-file path only in the withPidFile row.
TEST_P(DeveloperModeTest, ConnectsToAProgramStartedElsewhere)
{
    const QString address = scratch.path("dev.sock");
    QProcess demo;
    QProcessEnvironment demoEnvironment = QProcessEnvironment::systemEnvironment();
    demoEnvironment.insert("TROSK_SERVER_UDS_PATH", address);
    demoEnvironment.insert("PYTHONPATH", QStringLiteral(KELVANE_PYTHON_PACKAGE_DIR));
    demo.setProcessEnvironment(demoEnvironment);
    demo.start(QStringLiteral(KELVANE_PYTHON), {QStringLiteral(KELVANE_DEMO_MAIN)});
    ASSERT_TRUE(demo.waitForStarted(10000));

    const QString pidFile = scratch.path("kelvane.pid");
    QStringList arguments{"--debug", address};
    if (GetParam().pidFile)
        arguments << pidFile;
    QProcessEnvironment environment = scratch.userEnvironment();
    environment.insert("KELVANE_TEST_DRIVER", "1");
    kelvane.start(arguments, environment);
    ASSERT_TRUE(kelvane.waitForLog(kPageShown)) << kelvane.log().toStdString();
    EXPECT_TRUE(kelvane.log().contains("Trosk app is running in Developer mode"));
    // Nothing is unpacked in developer mode.
    EXPECT_FALSE(QFileInfo::exists(scratch.path("data")));
    if (GetParam().pidFile)
        EXPECT_EQ(readFile(pidFile), QByteArray::number(kelvane.processId()));
    else
        EXPECT_FALSE(QFileInfo::exists(pidFile));

    demo.kill();
    demo.waitForFinished(10000);
}

INSTANTIATE_TEST_SUITE_P(PidFile, DeveloperModeTest,
                         testing::Values(DeveloperModeCase{"withPidFile", true}, DeveloperModeCase{"withoutPidFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvane::boot::test
