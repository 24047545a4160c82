/*
 * Tests how hosts are judged private. isPrivateAddress is checked on single addresses, and
 * classifyHost on literals and on names looked up through a stub resolver. The file also checks
 * how page URLs map to WebSocket endpoints. classifyHost answers through a callback, so checkHost
 * spins the event loop until that callback has run.
 */
#include "net/private_host.h"
#include "net/websocket_transport.h"
#include "test_peer.h"

#include <gtest/gtest.h>

namespace kelvane::net {
namespace {
using testing::waitUntil;

TEST(PrivateAddress, FollowsTheLocalAndPrivateNets)
{
    struct Case {
        const char* address;
        bool isPrivate;
    };
    // Each private range is paired with an address just outside its edge. The unspecified IPv6
    // address counts as not private.
    const Case cases[] = {
        {"127.0.0.1", true},   {"127.255.1.2", true},  {"10.1.2.3", true},    {"192.168.0.1", true},
        {"192.169.0.1", false}, {"172.16.0.1", true},  {"172.31.255.255", true}, {"172.32.0.1", false},
        {"172.15.255.255", false}, {"8.8.8.8", false}, {"11.0.0.1", false},   {"::1", true},
        {"fe80::1", true},     {"2001:db8::1", false}, {"::", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPrivateAddress(QHostAddress(QString::fromLatin1(c.address))), c.isPrivate) << c.address;
}

// done lets the wait loop stop; on a failed lookup isPrivate stays empty and error carries the
// text.
struct HostResult {
    bool done = false;
    std::optional<bool> isPrivate;
    std::string error;
};

// Names the test's resolver knows; others do not resolve.
void resolveKnownNames(const QString& name, QObject*, HostFound found)
{
    // The stub answers at once through found. The two multi-address names list one private and one
    // public address in opposite orders, so only a first-address rule gives the expected results.
    if (name == "localhost")
        found({QHostAddress(QStringLiteral("127.0.0.1"))});
    else if (name == "printer.lan")
        found({QHostAddress(QStringLiteral("192.168.1.20")), QHostAddress(QStringLiteral("8.8.8.8"))});
    else if (name == "example.com")
        found({QHostAddress(QStringLiteral("93.184.216.34")), QHostAddress(QStringLiteral("10.0.0.1"))});
    else
        found({});
}

HostResult checkHost(const QString& host)
{
    HostResult result;
    // The local QObject is handed to classifyHost as context and lives until checkHost returns,
    // after the wait.
    QObject context;
    classifyHost(host, &context, [&](std::optional<bool> isPrivate, const std::string& error, const QHostAddress&) {
        result = {true, isPrivate, error};
    }, resolveKnownNames);
    waitUntil([&] { return result.done; });
    return result;
}

TEST(PrivateHost, ClassifiesLiteralsAtOnceAndNamesByTheirFirstAddress)
{
    EXPECT_EQ(checkHost("10.1.2.3").isPrivate, true);
    EXPECT_EQ(checkHost("8.8.8.8").isPrivate, false);
    EXPECT_EQ(checkHost("[::1]").isPrivate, true);
    EXPECT_EQ(checkHost("localhost").isPrivate, true);
    // The first address is private and the second public, so the result is true; example.com is
    // the reverse and gives false.
    EXPECT_EQ(checkHost("printer.lan").isPrivate, true) << "the first address decides";
    EXPECT_EQ(checkHost("example.com").isPrivate, false);
}

TEST(PrivateHost, ANameThatDoesNotResolveFailsWithTheHostInTheText)
{
    const auto result = checkHost("no-such-host.invalid");
    ASSERT_TRUE(result.done);
    // EXPECT_FALSE on an optional checks that it is empty, not that it holds false.
    EXPECT_FALSE(result.isPrivate);
    EXPECT_EQ(result.error, "Cannot resolve host: no-such-host.invalid");
}

TEST(WebSocketEndpoint, MapsPageAddressesToWebSocketUrls)
{
    struct Case {
        const char* address;
        const char* endpoint;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8550/app/", "ws://127.0.0.1:8550/app/ws"},
        {"http://127.0.0.1:8550/app", "ws://127.0.0.1:8550/app/ws"},
        {"https://example.com", "wss://example.com/ws"},
        {"https://example.com/", "wss://example.com/ws"},
        {"http://host:1/a/b/", "ws://host:1/a/b/ws"},
        {"http://[::1]:9000/x?q=1", "ws://[::1]:9000/x/ws"},
    };
    // http maps to ws and https to wss, the query is dropped, and "ws" is appended after a single
    // slash whether or not the path ends in one.
    for (const auto& c : cases)
        EXPECT_EQ(webSocketEndpoint(QUrl(c.address)).toString().toStdString(), c.endpoint) << c.address;
    EXPECT_EQ(webSocketEndpointPath("/app/"), "app/ws");
    EXPECT_EQ(webSocketEndpointPath(""), "ws");
    // Paths made only of slashes give plain "ws", just as the empty path does.
    EXPECT_EQ(webSocketEndpointPath("//"), "ws");
}

} // namespace
} // namespace kelvane::net
