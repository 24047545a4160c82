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
    std::vector<std::string> messages;
    int disconnects = 0;
    bool opened = false;
    std::optional<std::string> openError;
    std::unique_ptr<StreamTransport> transport;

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
    EXPECT_EQ(client.transport->isLocalConnection(), true);
    EXPECT_EQ(client.transport->defaultReconnectIntervalMs(), 200);
    ASSERT_TRUE(peer.waitForConnections(1));

    // Byte by byte, two frames in one write, and an empty frame between them.
    const std::string wire =
        testing::frameOf("one") + testing::frameOf("") + testing::frameOf("two") + testing::frameOf("three");
    peer.write(wire.substr(0, 1));
    peer.write(wire.substr(1, 5));
    testing::settle();
    peer.write(wire.substr(6));
    ASSERT_TRUE(waitUntil([&] { return client.messages.size() >= 3; }));
    EXPECT_EQ(client.messages, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(StreamTransport, NonAsciiTextTravelsAsUtf8BothWays)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    Client client(peer.address());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(peer.waitForConnections(1));

    const std::string text = "{\"t\":\"h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80\"}";
    client.transport->send(text);
    ASSERT_TRUE(peer.waitForMessages(1));
    EXPECT_EQ(peer.received[0], text); // the header counted UTF-8 bytes, or the peer would be off

    peer.sendMessage(text);
    peer.sendMessage("caf\xE9"); // not UTF-8: one character per byte
    ASSERT_TRUE(waitUntil([&] { return client.messages.size() >= 2; }));
    EXPECT_EQ(client.messages[0], text);
    EXPECT_EQ(client.messages[1], "caf\xC3\xA9");
}

TEST(StreamTransport, PeerCloseDeliversWhatCameBeforeAndDisconnectsOnce)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    Client client(peer.address());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(peer.waitForConnections(1));

    peer.sendMessage("last words");
    peer.closeClient();
    ASSERT_TRUE(waitUntil([&] { return client.disconnects > 0; }));
    EXPECT_EQ(client.messages, std::vector<std::string>{"last words"});
    testing::settle();
    EXPECT_EQ(client.disconnects, 1);
    client.transport->send("into the void"); // lost, logged, no crash
}

TEST(StreamTransport, CloseByTheClientCallsNoCallback)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    Client client(peer.address());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(peer.waitForConnections(1));
    client.transport->close();
    peer.sendMessage("too late");
    testing::settle();
    EXPECT_EQ(client.disconnects, 0);
    EXPECT_TRUE(client.messages.empty());
}

TEST(StreamTransport, OpeningAMissingSocketFileFails)
{
    LocalPeer peer; // never listens
    Client client(peer.address());
    EXPECT_FALSE(client.open());
    ASSERT_TRUE(client.openError);
    EXPECT_FALSE(client.openError->empty());
    EXPECT_EQ(client.transport->isLocalConnection(), true);
    EXPECT_EQ(client.disconnects, 0);
}

TEST(StreamTransport, RelativeSocketPathCountsFromTheCurrentDirectory)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    const QString previous = QDir::currentPath();
    const QFileInfo socketFile(peer.path());
    QDir::setCurrent(socketFile.absolutePath());
    Client client(socketFile.fileName().toStdString());
    const bool opened = client.open();
    QDir::setCurrent(previous);
    EXPECT_TRUE(opened) << client.openError.value_or("");
}

TEST(StreamTransport, TcpToAPrivateHostRoundTripsAndIsLocal)
{
    TcpPeer peer;
    ASSERT_TRUE(peer.listen());
    Client client(peer.address());
    ASSERT_TRUE(client.open()) << client.openError.value_or("");
    EXPECT_EQ(client.transport->isLocalConnection(), true);
    EXPECT_EQ(client.transport->defaultReconnectIntervalMs(), 200);
    ASSERT_TRUE(peer.waitForConnections(1));
    client.transport->send("ping");
    ASSERT_TRUE(peer.waitForMessages(1));
    EXPECT_EQ(peer.received[0], "ping");
    peer.sendMessage("pong");
    ASSERT_TRUE(waitUntil([&] { return !client.messages.empty(); }));
    EXPECT_EQ(client.messages[0], "pong");
    peer.closeClient();
    EXPECT_TRUE(waitUntil([&] { return client.disconnects == 1; }));
}

TEST(StreamTransport, TcpPeerKindDecidesTheDefaultInterval)
{
    // The peer listens on the loopback; the host check is what calls it remote here.
    TcpPeer peer;
    ASSERT_TRUE(peer.listen());
    Client client(peer.address(), [](const QString&, QObject*, PrivateHostDone done) { done(false, {}); });
    ASSERT_TRUE(client.open());
    EXPECT_EQ(client.transport->isLocalConnection(), false);
    EXPECT_EQ(client.transport->defaultReconnectIntervalMs(), 500);
}

TEST(StreamTransport, TcpFailuresSurfaceAsOpenErrors)
{
    Client refused("tcp://127.0.0.1:" + std::to_string(testing::closedTcpPort()));
    EXPECT_FALSE(refused.open());
    EXPECT_EQ(refused.transport->isLocalConnection(), true); // learned before the connect failed

    Client unresolvable("tcp://no-such-host.invalid:8550", testing::noNameResolves);
    EXPECT_FALSE(unresolvable.open());
    EXPECT_EQ(unresolvable.openError, "Cannot resolve host: no-such-host.invalid");
    EXPECT_FALSE(unresolvable.transport->isLocalConnection());

    Client noPort("tcp://127.0.0.1");
    EXPECT_FALSE(noPort.open());
}

} // namespace
} // namespace kelvane::net
