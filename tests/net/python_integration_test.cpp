// The session against a real Python program (standard library only) on a Unix-domain socket,
// with the real clock and timers: register, receive the page, send an event, get the update;
// then the program is restarted and the client reconnects and registers again.

#include "session_fixture.h"

#include <QProcess>

namespace kelvane::net {
namespace {
using nlohmann::json;
using testing::waitUntil;

// Process start and interpreter start-up are slow on a busy machine; the deadline only bounds a failure.
constexpr int kPythonWaitMs = 30000;

class PythonPeer {
public:
    std::vector<json> lines;

    void start(const QString& socketPath, const char* mode)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] {
            while (m_process.canReadLine())
                lines.push_back(json::parse(m_process.readLine().toStdString()));
        });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(KELVANE_PYTHON, {KELVANE_NET_TEST_DIR "/python_peer.py", socketPath, mode});
    }
    bool waitForExit()
    {
        return waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, kPythonWaitMs) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    ~PythonPeer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    QProcess m_process;
};

class PythonIntegration : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Store store;
    MethodHandlerMap methods;
    std::unique_ptr<Session> server;

    std::optional<std::string> buttonText() const
    {
        auto control = store.state().get("_1");
        return control ? control->attrString("text") : std::nullopt;
    }
    void TearDown() override
    {
        server.reset();
        store.effectContext().session = nullptr;
    }
};

TEST_F(PythonIntegration, RegistersExchangesAnEventAndReRegistersAfterThePythonProgramRestarts)
{
    const QString socketPath = dir.filePath("trosk_it.sock");
    PythonPeer first;
    first.start(socketPath, "first");
    server = std::make_unique<Session>(store, methods); // real clock and timers
    store.effectContext().session = server.get();
    store.dispatch(PageLoadAction{socketPath.toStdString(), ""});
    store.dispatch(SetPageRouteAction{"/"}); // retries every 200 ms until the program listens

    ASSERT_TRUE(waitUntil([&] { return buttonText() == "Tap me"; }, kPythonWaitMs));
    EXPECT_EQ(store.state().sessionId, "py-session-1");
    server->triggerControlEvent("_1", "click");
    ASSERT_TRUE(waitUntil([&] { return buttonText() != "Tap me"; }, kPythonWaitMs));
    EXPECT_EQ(buttonText(), "Done \xE2\x9C\x93 click");
    ASSERT_TRUE(first.waitForExit());
    ASSERT_TRUE(waitUntil([&] { return store.state().isLoading; }, kPythonWaitMs));
    EXPECT_EQ(store.state().reconnectDelayMs, StreamTransport::kLocalReconnectIntervalMs);

    PythonPeer second;
    second.start(socketPath, "second");
    ASSERT_TRUE(waitUntil([&] { return buttonText() == "Welcome back"; }, kPythonWaitMs));
    EXPECT_FALSE(store.state().isLoading);
    server->triggerControlEvent("_1", "seen");
    ASSERT_TRUE(second.waitForExit());

    ASSERT_GE(second.lines.size(), 3u);
    const json& registration = second.lines[1];
    EXPECT_EQ(registration["action"], "registerWebClient");
    EXPECT_EQ(registration["payload"]["sessionId"], "py-session-1");
    EXPECT_EQ(registration["payload"]["pageRoute"], "/");
    EXPECT_EQ(second.lines[2]["payload"]["eventName"], "seen");
}

} // namespace
} // namespace kelvane::net
