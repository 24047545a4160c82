// The exit-code listener on a real Unix-domain socket, with a real client sending the code the way
// the bootstrap does: the decimal text, then the end of the connection.
#include "host/exit_code_listener.h"

#include "host_fixture.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kelvane::host::test {
namespace {

// Each test runs with the scratch directory as the current directory, so the relative socket names
// used below are created there and vanish with it.
class ExitCodeListenerTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_previousDirectory = QDir::currentPath();
        // The previous directory is saved first so that TearDown can restore it. A failed switch
        // aborts the test before any socket is bound in the wrong place.
        ASSERT_TRUE(QDir::setCurrent(scratch.path()));
    }
    void TearDown() override { QDir::setCurrent(m_previousDirectory); }

    // Connects by the relative path, as the bootstrap does; the descriptor, or -1 after a failure.
    static int connectClient(const QString& socketName)
    {
        // QFile::encodeName gives the local 8-bit file name bytes that the socket address needs.
        const QByteArray path = QFile::encodeName(socketName);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // This check only records a failure. The copy still takes at most sizeof sun_path - 1
        // bytes, so the zero left by the value-initialised address always ends the path.
        EXPECT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), std::min(static_cast<std::size_t>(path.size()), sizeof address.sun_path - 1));
        // SOCK_CLOEXEC keeps this descriptor from being inherited by any program the process
        // execs.
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_GE(client, 0);
        // connect is only tried on a valid descriptor. On failure the errno text is attached to
        // the test failure and the descriptor is closed. When socket itself fails, its negative
        // result is returned as is.
        if (client >= 0 && ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ADD_FAILURE() << std::strerror(errno);
            ::close(client);
            return -1;
        }
        return client;
    }
    // Connects, sends the pieces and closes.
    static void sendExitCode(const QString& socketName, const std::vector<QByteArray>& pieces)
    {
        const int client = connectClient(socketName);
        // An ASSERT in a helper returns only from the helper, so the calling test goes on and then
        // fails in waitUntil.
        ASSERT_GE(client, 0);
        // Each piece is a separate write, so the "code in pieces" case reaches the listener as two
        // chunks that must be joined. Closing afterwards marks the end of the code.
        for (const auto& piece : pieces)
            ASSERT_EQ(::write(client, piece.constData(), static_cast<std::size_t>(piece.size())), piece.size());
        ::close(client);
    }

    ScratchDirectory scratch;
    QString m_previousDirectory;
};

TEST_F(ExitCodeListenerTest, TheReceivedTextDecidesBetweenErrorScreenAndProcessExit)
{
    struct Case {
        const char* name;
        std::vector<QByteArray> sent;
        std::optional<QByteArray> consoleLog; // nothing: no log file at all
        ExitDecision expected;
    };
    // The cases expect the following. 100 shows the error screen with the console log read as
    // UTF-8 ("\xc3\xa9" becomes é). Any other integer ends the process with that code, surrounding
    // whitespace and a line end included. Text that is not exactly one number, an empty send, or a
    // value beyond int all end with 0. A missing log gives an empty error screen.
    const std::vector<Case> cases{
        {"zero", {"0"}, "unused", EndProcess{0}},
        {"three", {"3"}, "unused", EndProcess{3}},
        {"negative", {"-1"}, "unused", EndProcess{-1}},
        {"code in pieces", {"1", "2"}, "unused", EndProcess{12}},
        {"100 with the log", {"100"}, "Traceback (most recent call last):\n  boom\n", ShowErrorScreen{"Traceback (most recent call last):\n  boom\n"}},
        {"100 with spaces and a line end", {"  100 \r\n"}, "log \xc3\xa9", ShowErrorScreen{QStringLiteral(u"log é")}},
        {"100 without a log", {"100"}, std::nullopt, ShowErrorScreen{""}},
        {"not a number", {"abc"}, "unused", EndProcess{0}},
        {"a number and more", {"3 4"}, "unused", EndProcess{0}},
        {"nothing", {}, "unused", EndProcess{0}},
        {"too large for a code", {"99999999999999999999"}, "unused", EndProcess{0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString logPath = scratch.path("console.log");
        // All cases share one log path, so an earlier case's file is removed first; otherwise "100
        // without a log" would find one.
        QFile::remove(logPath);
        if (c.consoleLog)
            writeFile(logPath, *c.consoleLog);

        std::optional<ExitDecision> decision;
        int decisions = 0;
        // Counting the calls, besides keeping the last decision, lets the test prove the handler
        // fires exactly once.
        ExitCodeListener listener(logPath, [&](const ExitDecision& d) {
            decision = d;
            ++decisions;
        });
        // A null result means listening started. The same socket name is reused for every case,
        // which works only because each listener deletes its file, as checked below.
        ASSERT_EQ(listener.listen(QStringLiteral("stdout_1.sock")), std::nullopt);
        sendExitCode(QStringLiteral("stdout_1.sock"), c.sent);

        ASSERT_TRUE(waitUntil([&] { return decision.has_value(); }));
        EXPECT_EQ(*decision, c.expected);
        // After deciding, the listener has stopped listening and removed its socket file.
        EXPECT_FALSE(listener.isListening());
        EXPECT_FALSE(QFile::exists(scratch.path("stdout_1.sock")));
        // One more pass of the event loop gives any queued second decision a chance to arrive
        // before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(decisions, 1);
    }
}

TEST_F(ExitCodeListenerTest, ALeftoverSocketFileIsReplaced)
{
    // A plain file already sits at the socket's name; listen must still succeed on that name.
    writeFile(scratch.path("stdout_7.sock"), "left over by a crashed run");
    bool decided = false;
    ExitCodeListener listener(scratch.path("console.log"), [&](const ExitDecision&) { decided = true; });
    ASSERT_EQ(listener.listen(QStringLiteral("stdout_7.sock")), std::nullopt);
    sendExitCode(QStringLiteral("stdout_7.sock"), {"0"});
    EXPECT_TRUE(waitUntil([&] { return decided; }));
}

// The socket is bound relative to the current directory, so a directory whose absolute path is too
// long for a socket address (about 108 bytes) still works, as it does for the Python side.
TEST_F(ExitCodeListenerTest, ListensInsideADirectoryWithAVeryLongPath)
{
    // The scratch path plus two 60-character components exceeds about 108 bytes. A bind or connect
    // by absolute path could not fit it, but the relative name does.
    const QString deep = scratch.path(QString(60, u'd') + "/" + QString(60, u'e'));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir::setCurrent(deep));
    std::optional<ExitDecision> decision;
    // The log path is absolute here because the current directory has just moved away from the
    // scratch root.
    ExitCodeListener listener(scratch.path("console.log"), [&](const ExitDecision& d) { decision = d; });
    ASSERT_EQ(listener.listen(QStringLiteral("stdout_8.sock")), std::nullopt);

    sendExitCode(QStringLiteral("stdout_8.sock"), {"5"});
    ASSERT_TRUE(waitUntil([&] { return decision.has_value(); }));
    EXPECT_EQ(*decision, ExitDecision(EndProcess{5}));
}

TEST_F(ExitCodeListenerTest, TheHandlerMayDestroyTheListener)
{
    std::unique_ptr<ExitCodeListener> listener;
    // The handler destroys the listener that is calling it, while the listener's own code is still
    // on the stack.
    listener = std::make_unique<ExitCodeListener>(scratch.path("console.log"), [&](const ExitDecision&) { listener.reset(); });
    ASSERT_EQ(listener->listen(QStringLiteral("stdout_9.sock")), std::nullopt);
    sendExitCode(QStringLiteral("stdout_9.sock"), {"0"});
    EXPECT_TRUE(waitUntil([&] { return listener == nullptr; }));
    QCoreApplication::processEvents(); // deferred deletions run without touching the destroyed listener
}

TEST_F(ExitCodeListenerTest, ListenerGoingAwayWithTheProgramStillConnectedDecidesNothing)
{
    int decisions = 0;
    auto listener = std::make_unique<ExitCodeListener>(scratch.path("console.log"), [&](const ExitDecision&) { ++decisions; });
    ASSERT_EQ(listener->listen(QStringLiteral("stdout_10.sock")), std::nullopt);
    const int client = connectClient(QStringLiteral("stdout_10.sock"));
    ASSERT_GE(client, 0);
    // Waiting for an accepted connection makes the reset below happen with the connection open,
    // not before it is seen.
    ASSERT_TRUE(waitUntil([&] { return listener->hasConnection(); }));

    // The program quits while the Python program is still running and connected.
    static int warnings = 0;
    warnings = 0;
    // A capture-less lambda is required to convert to the plain function pointer that
    // qInstallMessageHandler takes, hence the static counter. Anything above info level counts as
    // a warning.
    const auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++warnings;
    });
    // The old handler is put back right after the reset, so only messages from destroying the
    // listener are counted.
    listener.reset();
    qInstallMessageHandler(previous);
    ::close(client);
    EXPECT_EQ(decisions, 0);
    EXPECT_EQ(warnings, 0) << "a connection read after it was closed";
}

} // namespace
} // namespace kelvane::host::test
