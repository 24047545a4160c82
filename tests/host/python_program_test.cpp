// Packaged Python programs run end to end in host_probe: a real archive is unpacked, the real
// embedded interpreter runs the bootstrap and the program, and the exit code travels over the real
// socket. One probe process per case, since an interpreter starts once per process.
#include "host_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace kelvane::host::test {
namespace {

// Writes what the program saw into its data directory, then does what the case asks.
constexpr auto kRecordingProgram = R"(import sys
ctypes_before_program = "ctypes" in sys.modules
import ctypes, ctypes.util, json, os
libc = ctypes.CDLL(ctypes.util.find_library("c"))
record = {
    "ctypes": [ctypes.util.find_library.__name__, ctypes.CDLL.__init__.__name__, libc.getpid() == os.getpid(),
               ctypes_before_program],
    "argv": sys.argv,
    "cwd": os.getcwd(),
    "name": __name__,
    "env": {k: v for k, v in os.environ.items() if k.startswith("TROSK_")},
    "ssl_cert_file": os.environ.get("SSL_CERT_FILE"),
    "openblas": os.environ.get("OPENBLAS_NUM_THREADS"),
    "executable": sys.executable,
}
with open(os.path.join(os.environ["TROSK_APP_STORAGE_DATA"], "record.json"), "w", encoding="utf-8") as f:
    json.dump(record, f)
)";

struct ProbeRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

class PythonProgramTest : public testing::Test {
protected:
    // Packs main.py (or a compiled main.pyc) into the bundle's archive.
    void packProgram(const QByteArray& body, bool compiled = false)
    {
        const QByteArray source = QByteArray(kRecordingProgram) + body;
        if (!compiled) {
            writeZip(scratch.path("bundle/app/app.zip"), {{"main.py", source}});
            return;
        }
        writeFile(scratch.path("build/main.py"), source);
        QProcess compiler;
        compiler.start(QStringLiteral(KELVANE_PYTHON),
                       {"-c", "import py_compile, sys; py_compile.compile(sys.argv[1], cfile=sys.argv[2], doraise=True)",
                        scratch.path("build/main.py"), scratch.path("build/main.pyc")});
        ASSERT_TRUE(compiler.waitForFinished(30000));
        ASSERT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardError().toStdString();
        writeZip(scratch.path("bundle/app/app.zip"), {{"main.pyc", readFile(scratch.path("build/main.pyc"))}});
    }

    ProbeRun runProbe(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", scratch.path("home"));
        environment.insert("XDG_CONFIG_HOME", scratch.path("config"));
        environment.insert("XDG_DATA_HOME", scratch.path("data"));
        environment.insert("XDG_CACHE_HOME", cacheHome);
        environment.insert("KELVANE_PROBE_ASSETS", scratch.path("bundle"));
        writeFile(scratch.path("bundle/app/package_name"), "com.example.probe");
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setWorkingDirectory(scratch.path());
        probe.start(QStringLiteral(KELVANE_HOST_PROBE), arguments);
        // A guard against hanging, not a timing check: the probe should end within a second.
        const bool finished = probe.waitForFinished(60000);
        EXPECT_TRUE(finished) << "the probe hung";
        if (!finished)
            probe.kill(), probe.waitForFinished();
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput()),
                QString::fromUtf8(probe.readAllStandardError())};
    }

    QJsonObject record() const
    {
        return QJsonDocument::fromJson(readFile(scratch.path("home/Documents/trosk/com.example.probe/record.json"))).object();
    }
    QString consoleLogPath() const { return QDir(cacheHome).filePath("com.example.probe/console.log"); }

    ScratchDirectory scratch;
    QString cacheHome = scratch.path("cache");
};

// The archive holds the program as source (main.py) or compiled (main.pyc only); both run alike.
class PythonProgramForm : public PythonProgramTest, public testing::WithParamInterface<bool> {};

TEST_P(PythonProgramForm, AProgramThatEndsNormallyEndsTheProcessWithZero)
{
    packProgram("print('hello from the app')\n", /*compiled=*/GetParam());
    const ProbeRun run = runProbe({});
    EXPECT_EQ(run.output, "decision: exit 0\n") << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(consoleLogPath()), "hello from the app\n");
    EXPECT_EQ(record()["name"].toString(), "__main__");
}

INSTANTIATE_TEST_SUITE_P(As, PythonProgramForm, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Compiled" : "Source"; });

TEST_F(PythonProgramTest, TheProgramRunsAsMainInTheAppDirectoryWithItsEnvironment)
{
    packProgram("");
    const ProbeRun run = runProbe({});
    ASSERT_EQ(run.output, "decision: exit 0\n") << run.errors.toStdString();

    const QJsonObject seen = record();
    const QString appDirectory = scratch.path("data/com.example.probe/trosk/app");
    EXPECT_EQ(seen["name"].toString(), "__main__");
    EXPECT_EQ(seen["cwd"].toString(), QDir(appDirectory).canonicalPath());
    const QJsonObject env = seen["env"].toObject();
    EXPECT_EQ(env["TROSK_APP_STORAGE_DATA"].toString(), scratch.path("home/Documents/trosk/com.example.probe"));
    EXPECT_EQ(env["TROSK_APP_STORAGE_TEMP"].toString(), scratch.path("cache/com.example.probe"));
    EXPECT_EQ(env["TROSK_APP_CONSOLE"].toString(), consoleLogPath());
    EXPECT_EQ(env["TROSK_PLATFORM"].toString(), "linux");
    EXPECT_TRUE(env["TROSK_SERVER_UDS_PATH"].toString().startsWith("trosk_"));
    EXPECT_TRUE(env["TROSK_PYTHON_CALLBACK_SOCKET_ADDR"].toString().startsWith("stdout_"));
    EXPECT_EQ(seen["openblas"].toString(), "1");
    // Library look-up goes through the bootstrap's overrides and still loads real libraries.
    // The overrides are in place once the program imports ctypes, which the bootstrap leaves to it.
    EXPECT_EQ(seen["ctypes"].toArray(), QJsonArray({"find_library_override", "CDLL_init_override", true, false}));
    // The interpreter this program runs in, not whichever python3 comes first on PATH.
    EXPECT_EQ(QFileInfo(seen["executable"].toString()).canonicalFilePath(),
              QFileInfo(QStringLiteral(KELVANE_PYTHON)).canonicalFilePath());
    // certifi comes from Debian's python3-certifi; its bundle is a real file.
    EXPECT_TRUE(QFile::exists(seen["ssl_cert_file"].toString())) << seen["ssl_cert_file"].toString().toStdString();
}

// The cache directory's name has a quote and a backslash, so the log path put into the script has both.
TEST_F(PythonProgramTest, AnUncaughtExceptionShowsTheErrorScreenWithTheTracebackFromTheLog)
{
    cacheHome = scratch.path("ca\"che\\dir");
    packProgram("def fail():\n    raise ValueError('boom in the app')\nprint('before')\nfail()\n");
    const ProbeRun run = runProbe({});
    ASSERT_TRUE(run.output.startsWith("decision: error-screen\n")) << run.output.toStdString() << run.errors.toStdString();
    const QString shown = run.output.mid(QStringLiteral("decision: error-screen\n").size());
    const QString logged = QString::fromUtf8(readFile(consoleLogPath()));
    EXPECT_EQ(shown, logged);
    EXPECT_TRUE(logged.startsWith("before\nTraceback (most recent call last):")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("in fail")) << logged.toStdString();
    EXPECT_TRUE(logged.endsWith("ValueError: boom in the app\n")) << logged.toStdString();
}

// Reporting a code does not stop the program; the process must end anyway, without waiting for the
// interpreter or for the program's own non-daemon thread.
TEST_F(PythonProgramTest, ExitingWithACodeEndsTheProcessWithItWhileTheProgramStillRuns)
{
    packProgram("import threading, time\n"
                "threading.Thread(target=time.sleep, args=(600,)).start()\n"
                "sys.exit(3)\n"
                "time.sleep(600)\n");
    const ProbeRun run = runProbe({});
    EXPECT_EQ(run.output, "decision: exit 3\n") << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 3);
}

TEST_F(PythonProgramTest, ArgumentsReachSysArgvUnchanged)
{
    struct Case {
        const char* name;
        QStringList arguments;
        QStringList expectedArgv;
    };
    const std::vector<Case> cases{
        {"none", {}, {""}},
        {"debug only", {"--debug"}, {"--debug"}},
        {"special characters", {"say \"hi\"", "C:\\dir\\", "two\nlines", "caf\u00e9 \u2713", "\"]; raise SystemExit(9) #"},
         {"say \"hi\"", "C:\\dir\\", "two\nlines", "caf\u00e9 \u2713", "\"]; raise SystemExit(9) #"}},
    };
    packProgram("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeRun run = runProbe(c.arguments);
        ASSERT_EQ(run.output, "decision: exit 0\n") << run.errors.toStdString();
        QStringList argv;
        for (const auto& item : record()["argv"].toArray())
            argv.append(item.toString());
        EXPECT_EQ(argv, c.expectedArgv);
    }
}

TEST_F(PythonProgramTest, ABrokenArchiveFailsTheStartBeforeAnyPythonRuns)
{
    writeFile(scratch.path("bundle/app/app.zip"), "not an archive");
    const ProbeRun run = runProbe({});
    EXPECT_TRUE(run.output.startsWith("start-failed: ")) << run.output.toStdString();
    EXPECT_FALSE(QDir(scratch.path("data/com.example.probe/trosk/app")).exists());
}

} // namespace
} // namespace kelvane::host::test
