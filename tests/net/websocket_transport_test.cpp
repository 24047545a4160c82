/*
 * Tests WebSocketTransport directly against a loopback QWebSocketServer: how the endpoint is
 * derived from an http page address, that binary messages are dropped without ending the
 * connection, and the error text when the host does not resolve. Client constructs the transport
 * itself so the host check can be swapped. Its open waits on the event loop for the open callback
 * and reports whether it came without an error.
 */
#include "net/websocket_transport.h"
#include "test_peer.h"

#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

namespace kelvane::net {
namespace {
using testing::waitUntil;

// A WebSocket server on the loopback that remembers the path the client asked for.
struct WebSocketPeer {
    QWebSocketServer server{"test", QWebSocketServer::NonSecureMode};
    // Last accepted socket; null until a client connects.
    QPointer<QWebSocket> socket;
    QString requestPath;
    std::vector<std::string> received;

    WebSocketPeer()
    {
        // Listens at construction, so address() has a real port before any client is built.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [this] {
            socket = server.nextPendingConnection();
            // Only the path is kept, e.g. "/app/ws", to check how the transport built its endpoint
            // URL.
            requestPath = socket->requestUrl().path();
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                             [this](const QString& text) { received.push_back(text.toStdString()); });
        });
    }
    ~WebSocketPeer() { delete socket.data(); } // accepted sockets belong to whoever took them

    std::string address(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(server.serverPort()) + path;
    }
};

struct Client {
    std::vector<std::string> messages;
    int disconnects = 0;
    // Outer empty: no open callback yet; inner empty: opened; inner text: the open error.
    std::optional<std::optional<std::string>> openResult;
    WebSocketTransport transport;

    explicit Client(const std::string& address, HostCheck hostCheck = isPrivateHost)
        : transport(address,
                    TransportCallbacks{[this] { ++disconnects; }, [this](std::string text) { messages.push_back(text); }},
                    std::move(hostCheck))
    {
    }
    bool open()
    {
        transport.open([this](const std::optional<std::string>& error) { openResult = error; });
        waitUntil([&] { return openResult.has_value(); });
        return openResult && !*openResult;
    }
};

TEST(WebSocketTransport, ConnectsToTheEndpointOfThePageAndRefusesBinaryMessages)
{
    WebSocketPeer peer;
    Client client(peer.address("/app/"));
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(waitUntil([&] { return peer.socket != nullptr; }));
    // The page "/app/" yields the endpoint "/app/ws": "ws" is appended to the page's path.
    EXPECT_EQ(peer.requestPath, "/app/ws");

    // A binary message is refused on its own; the text after it still arrives.
    peer.socket->sendBinaryMessage("\x01\x02");
    peer.socket->sendTextMessage(QStringLiteral("after"));
    ASSERT_TRUE(waitUntil([&] { return !client.messages.empty(); }));
    // Only the text arrives: the binary message was dropped without a message or a disconnect.
    EXPECT_EQ(client.messages, std::vector<std::string>{"after"});
    EXPECT_EQ(client.disconnects, 0);
}

TEST(WebSocketTransport, AHostThatDoesNotResolveFailsWithTheHostInTheText)
{
    Client unresolvable("https://no-such-host.invalid/", testing::noNameResolves);
    EXPECT_FALSE(unresolvable.open());
    // The transport puts its own prefix before the host check's error text.
    EXPECT_EQ(*unresolvable.openResult, "WebSocket connect error: Cannot resolve host: no-such-host.invalid");
    unresolvable.transport.send("dropped"); // no channel: nothing happens
}

} // namespace
} // namespace kelvane::net
