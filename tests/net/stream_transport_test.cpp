/*
 * Exercises StreamTransport against real peers from test_peer.h: a Unix-domain socket server and a
 * loopback TCP server, both speaking frames with a 4-byte big-endian length prefix. Each test
 * builds a Client, which owns the transport and records its callbacks, then opens it and waits on
 * the event loop for the open callback. The test then drives the peer and checks what arrived,
 * whether the transport counts the peer as local, and the reconnect interval that follows from
 * that.
 */
#include "net/stream_transport.h"
#include "test_peer.h"

#include <gtest/gtest.h>

namespace kelvane::net {
namespace {
using testing::LocalPeer;
using testing::TcpPeer;
using testing::waitUntil;

// A stream transport with its callbacks recorded.
struct Client {
    // Payloads in arrival order, appended by the transport's message callback.
    std::vector<std::string> messages;
    int disconnects = 0;
    bool opened = false;
    // Error text from the open callback, empty on success; tests print it when an open they expect
    // to succeed fails.
    std::optional<std::string> openError;
    std::unique_ptr<StreamTransport> transport;

    // The callbacks capture this, so a Client must stay where it was built while the transport
    // lives; hostCheck defaults to the real isPrivateHost, and tests swap it to control name
    // look-up and the local/remote verdict.
    explicit Client(const std::string& address, HostCheck hostCheck = isPrivateHost)
        : transport(std::make_unique<StreamTransport>(
              address,
              TransportCallbacks{[this] { ++disconnects; }, [this](std::string text) { messages.push_back(text); }},
              std::move(hostCheck)))
    {
    }
    // Opens and waits for the outcome; true when connected.
    bool open()
    {
        bool done = false;
        transport->open([&](const std::optional<std::string>& error) {
            done = true;
            opened = !error;
            openError = error;
        });
        // If the callback does not come within kWaitMs, opened keeps its initial false, so open
        // reports failure.
        waitUntil([&] { return done; });
        return opened;
    }
};

TEST(StreamTransport, UnixSocketDeliversFramesHoweverTheyArriveAndSkipsEmptyOnes)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    Client client(peer.address());
    ASSERT_TRUE(client.open());
    // A Unix-domain socket is on this machine, so it counts as local and takes the shorter 200 ms
    // interval.
    EXPECT_EQ(client.transport->isLocalConnection(), true);
    EXPECT_EQ(client.transport->defaultReconnectIntervalMs(), 200);
    ASSERT_TRUE(peer.waitForConnections(1));

    // Byte by byte, two frames in one write, and an empty frame between them.
    const std::string wire =
        testing::frameOf("one") + testing::frameOf("") + testing::frameOf("two") + testing::frameOf("three");
    // Frame "one" is 4 length bytes plus 3 payload bytes, bytes 0 to 6; the first write gives byte
    // 0 and the second bytes 1 to 5, so the frame is still one byte short and nothing may be
    // delivered yet.
    peer.write(wire.substr(0, 1));
    peer.write(wire.substr(1, 5));
    // Lets the client read the partial bytes before the rest comes, so reassembly across reads is
    // really exercised.
    testing::settle();
    // One write carries the last byte of "one", the 4-byte empty frame and the frames "two" and
    // "three"; the empty frame must produce no message.
    peer.write(wire.substr(6));
    ASSERT_TRUE(waitUntil([&] { return client.messages.size() >= 3; }));
    EXPECT_EQ(client.messages, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(StreamTransport, TextThatIsNotUtf8ArrivesAsOneCharacterPerByte)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    Client client(peer.address());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(peer.waitForConnections(1));
    // The last byte is not valid UTF-8 on its own; the client is expected to take it as the
    // character with that byte value, which arrives re-encoded as two UTF-8 bytes.
    peer.sendMessage("caf\xE9");
    ASSERT_TRUE(waitUntil([&] { return !client.messages.empty(); }));
    EXPECT_EQ(client.messages[0], "caf\xC3\xA9");
}

TEST(StreamTransport, RelativeSocketPathCountsFromTheCurrentDirectory)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    const QString previous = QDir::currentPath();
    const QFileInfo socketFile(peer.path());
    QDir::setCurrent(socketFile.absolutePath());
    // Only the file name is given, which names the socket only because the current directory is
    // now the socket's directory.
    Client client(socketFile.fileName().toStdString());
    const bool opened = client.open();
    // Restored before the check so later tests run in the original directory whatever open
    // returned.
    QDir::setCurrent(previous);
    EXPECT_TRUE(opened) << client.openError.value_or("");
}

TEST(StreamTransport, TcpConnectsToTheAddressTheHostCheckFoundForAName)
{
    // The name exists only in the test's resolver: a second look-up by the socket would not find it.
    TcpPeer peer;
    ASSERT_TRUE(peer.listen());
    const std::string port = peer.address().substr(peer.address().rfind(':'));
    int lookUps = 0;
    Client client("tcp://python-side.test" + port, [&](const QString& host, QObject* context, PrivateHostDone done) {
        classifyHost(host, context, std::move(done), [&](const QString& name, QObject*, HostFound found) {
            ++lookUps;
            found(name == "python-side.test" ? QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)}
                                              : QList<QHostAddress>{});
        });
    });
    ASSERT_TRUE(client.open()) << client.openError.value_or("");
    // One look-up shows the socket connected to the address the check found instead of resolving
    // the name again.
    EXPECT_EQ(lookUps, 1);
    // Local because the name resolved to the loopback address.
    EXPECT_EQ(client.transport->isLocalConnection(), true);
    ASSERT_TRUE(peer.waitForConnections(1));
    client.transport->send("ping");
    ASSERT_TRUE(peer.waitForMessages(1));
    EXPECT_EQ(peer.received[0], "ping");
}

TEST(StreamTransport, TcpPeerKindDecidesTheDefaultInterval)
{
    // The peer listens on the loopback; the host check is what calls it remote here.
    TcpPeer peer;
    ASSERT_TRUE(peer.listen());
    Client client(peer.address(), testing::everyHostIsRemote);
    ASSERT_TRUE(client.open());
    EXPECT_EQ(client.transport->isLocalConnection(), false);
    // A remote TCP peer takes 500 ms instead of the 200 ms a local one gets.
    EXPECT_EQ(client.transport->defaultReconnectIntervalMs(), 500);
}

TEST(StreamTransport, TcpAddressesThatNameNoPeerFailTheOpen)
{
    Client unresolvable("tcp://no-such-host.invalid:8550", testing::noNameResolves);
    EXPECT_FALSE(unresolvable.open());
    EXPECT_EQ(unresolvable.openError, "Cannot resolve host: no-such-host.invalid");
    EXPECT_FALSE(unresolvable.transport->isLocalConnection());

    // Without a port the address names no peer, so open fails even for the loopback host.
    Client noPort("tcp://127.0.0.1");
    EXPECT_FALSE(noPort.open());
}

} // namespace
} // namespace kelvane::net
