// What every transport does the same way, over a Unix-domain socket, TCP and WebSocket: each
// behaviour is one test run against a real peer of each kind, through the factory the session uses.
#include "net/transport.h"
#include "test_peer.h"

#include <QDir>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

namespace kelvane::net {
namespace {
using testing::waitUntil;

// The Python side's end, whatever the transport.
class Peer {
public:
    virtual ~Peer() = default;
    // Starts the server; false when its address cannot be taken.
    virtual bool listen() = 0;
    [[nodiscard]] virtual std::string address() const = 0;
    // An address of the same kind where nothing listens.
    [[nodiscard]] virtual std::string deadAddress() const = 0;
    virtual bool waitForConnection() = 0;
    virtual void send(const std::string& text) = 0;
    [[nodiscard]] virtual const std::vector<std::string>& received() const = 0;
    virtual void closeClient() = 0;
    // The client's end is closed: whatever it sent before has arrived.
    virtual bool waitForClientClose() = 0;
};

// Adapts LocalPeer or TcpPeer to Peer; those know no dead address, so the caller supplies one.
template <typename Framed>
class StreamPeer final : public Peer {
public:
    explicit StreamPeer(std::string dead) : m_dead(std::move(dead)) {}
    bool listen() override { return m_peer.listen(); }
    [[nodiscard]] std::string address() const override { return m_peer.address(); }
    [[nodiscard]] std::string deadAddress() const override { return m_dead; }
    bool waitForConnection() override { return m_peer.waitForConnections(1); }
    void send(const std::string& text) override { m_peer.sendMessage(text); }
    [[nodiscard]] const std::vector<std::string>& received() const override { return m_peer.received; }
    void closeClient() override { m_peer.closeClient(); }
    bool waitForClientClose() override { return m_peer.waitForClientClose(); }

private:
    Framed m_peer;
    std::string m_dead;
};

// Keeps only the last accepted socket; messages and the close flag come from its signals, so send
// and closeClient need waitForConnection first.
class WebSocketPeer final : public Peer {
public:
    WebSocketPeer()
    {
        QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server, [this] {
            m_socket = m_server.nextPendingConnection();
            QObject::connect(m_socket, &QWebSocket::textMessageReceived, m_socket,
                             [this](const QString& text) { m_received.push_back(text.toStdString()); });
            // Set when the accepted socket reports disconnected, whichever side closed.
            QObject::connect(m_socket, &QWebSocket::disconnected, m_socket, [this] { m_clientClosed = true; });
        });
    }
    ~WebSocketPeer() override { delete m_socket.data(); } // accepted sockets belong to whoever took them
    bool listen() override { return m_server.listen(QHostAddress::LocalHost); }
    [[nodiscard]] std::string address() const override
    {
        // An http address: the WebSocket transport takes a page URL and derives its endpoint from
        // it, and this server accepts whatever path is asked for.
        return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/";
    }
    [[nodiscard]] std::string deadAddress() const override
    {
        // A loopback port held by a bound but non-listening socket, so a connect there is refused.
        return "http://127.0.0.1:" + std::to_string(testing::closedTcpPort()) + "/";
    }
    // True once a client is accepted; QPointer also turns null if that socket is destroyed.
    bool waitForConnection() override { return waitUntil([&] { return m_socket != nullptr; }); }
    void send(const std::string& text) override { m_socket->sendTextMessage(QString::fromStdString(text)); }
    [[nodiscard]] const std::vector<std::string>& received() const override { return m_received; }
    void closeClient() override { m_socket->close(); }
    bool waitForClientClose() override { return waitUntil([&] { return m_clientClosed; }); }

private:
    QWebSocketServer m_server{"test", QWebSocketServer::NonSecureMode};
    QPointer<QWebSocket> m_socket;
    std::vector<std::string> m_received;
    bool m_clientClosed = false;
};

// One transport kind under test: name labels the instantiated tests, make builds a fresh peer for
// each test, and defaultIntervalMs is the reconnect interval expected when that peer is on this
// machine.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<Peer>()> make;
    int defaultIntervalMs; // for a peer on this machine
};

// Lets GoogleTest print a parameter by its name in test output instead of dumping the struct's
// bytes.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

// A transport from the session's factory, its callbacks recorded.
struct Client {
    std::vector<std::string> messages;
    int disconnects = 0;
    // Outer empty: no open callback yet; inner empty: opened; inner text: the open error.
    std::optional<std::optional<std::string>> openResult;
    std::unique_ptr<Transport> transport;

    explicit Client(const std::string& address)
        : transport(createTransport(address, TransportCallbacks{[this] { ++disconnects; },
                                                                [this](std::string text) { messages.push_back(text); }}))
    {
    }
    bool open()
    {
        transport->open([this](const std::optional<std::string>& error) { openResult = error; });
        waitUntil([&] { return openResult.has_value(); });
        // True only for a callback with no error; a timeout leaves openResult empty and also
        // counts as failure.
        return openResult && !*openResult;
    }
};

class TransportKinds : public ::testing::TestWithParam<Kind> {
protected:
    // Each test gets its own listening peer and an unopened client for its address, so tests share
    // no sockets.
    void SetUp() override
    {
        peer = GetParam().make();
        ASSERT_TRUE(peer->listen());
        client = std::make_unique<Client>(peer->address());
    }
    void connect()
    {
        // The streamed error text explains a failed open.
        ASSERT_TRUE(client->open()) << client->openResult->value_or("");
        ASSERT_TRUE(peer->waitForConnection());
    }
    std::unique_ptr<Peer> peer;
    std::unique_ptr<Client> client;
};

TEST_P(TransportKinds, CarriesUtf8TextBothWaysAndKnowsThePeerIsLocal)
{
    connect();
    EXPECT_EQ(client->transport->isLocalConnection(), true);
    // 200 ms for Unix and TCP, 500 ms for WebSocket, as listed in the instantiation below.
    EXPECT_EQ(client->transport->defaultReconnectIntervalMs(), GetParam().defaultIntervalMs);

    // JSON holding multi-byte UTF-8 sequences, so a transport that re-encoded or split characters
    // would change the bytes.
    const std::string text = "{\"t\":\"h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80\"}";
    client->transport->send(text);
    client->transport->send("second");
    ASSERT_TRUE(waitUntil([&] { return peer->received().size() >= 2; }));
    // Both messages, in send order, and nothing else.
    EXPECT_EQ(peer->received(), (std::vector<std::string>{text, "second"}));

    peer->send(text);
    peer->send("second");
    ASSERT_TRUE(waitUntil([&] { return client->messages.size() >= 2; }));
    EXPECT_EQ(client->messages, (std::vector<std::string>{text, "second"}));
}

TEST_P(TransportKinds, APeerThatClosesDeliversWhatCameBeforeAndDisconnectsOnce)
{
    connect();
    peer->send("last words");
    // The client gets the frame first, then the peer's close.
    peer->closeClient();
    // Waits for the first disconnect only; the message sent before the close must already be
    // there.
    ASSERT_TRUE(waitUntil([&] { return client->disconnects > 0; }));
    EXPECT_EQ(client->messages, std::vector<std::string>{"last words"});
    // Runs pending events, deferred deletes included, so a second disconnect callback would have
    // fired before the count is checked.
    testing::settle();
    EXPECT_EQ(client->disconnects, 1);
    client->transport->send("into the void"); // lost, logged, no crash
}

TEST_P(TransportKinds, ClosingByTheClientCallsNoCallback)
{
    connect();
    // A close started by the client must not report a disconnect to its own callbacks.
    client->transport->close();
    ASSERT_TRUE(peer->waitForClientClose()) << "the peer sees the close, so the client's socket is done";
    // Once the peer has seen the close, any callback the closed socket could still raise is
    // queued; settle runs it before the count is checked.
    testing::settle();
    EXPECT_EQ(client->disconnects, 0);
    EXPECT_TRUE(client->messages.empty());
}

TEST_P(TransportKinds, NothingListeningFailsTheOpenWithItsCause)
{
    // A separate client on the kind's dead address; the fixture's client and listening peer stay
    // unused.
    Client dead(peer->deadAddress());
    EXPECT_FALSE(dead.open());
    // The open failed with an error, and that error carries text.
    ASSERT_TRUE(dead.openResult && *dead.openResult);
    EXPECT_FALSE((*dead.openResult)->empty());
    EXPECT_EQ(dead.transport->isLocalConnection(), true) << "learned before the connect failed";
    EXPECT_EQ(dead.disconnects, 0) << "never connected, so never disconnected";
}

INSTANTIATE_TEST_SUITE_P(
    Over, TransportKinds,
    ::testing::Values(Kind{"Unix",
                           [] {
                               // A socket path in the temp directory that is never created, named
                               // with the process id so concurrent runs pick different paths.
                               const QString missing = QDir::temp().filePath(
                                   QStringLiteral("kelvane-missing-%1.sock").arg(QCoreApplication::applicationPid()));
                               return std::unique_ptr<Peer>(new StreamPeer<testing::LocalPeer>(missing.toStdString()));
                           },
                           200},
                      Kind{"Tcp",
                           [] {
                               // The same refusing loopback port that WebSocketPeer uses.
                               return std::unique_ptr<Peer>(new StreamPeer<testing::TcpPeer>(
                                   "tcp://127.0.0.1:" + std::to_string(testing::closedTcpPort())));
                           },
                           200},
                      Kind{"WebSocket", [] { return std::unique_ptr<Peer>(new WebSocketPeer); }, 500}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvane::net
