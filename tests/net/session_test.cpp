/*
 * Drives Session through the SessionTest fixture against local-socket and TCP test peers. It
 * covers the registration payload and the tree it installs, events out and updates in, method
 * invocation, state updates, and reconnecting. start dispatches the page load and the route, which
 * starts the first connect; registerWith also answers the registration and waits for isLoading to
 * clear. Reconnects run on ManualTiming, so each test fires pending delays itself and compares the
 * delays the session asked for, never elapsed time.
 */
#include "session_fixture.h"

#include "core/protocol/messages.h"

namespace kelvane::net {
namespace {
using testing::LocalPeer;
using testing::SessionTest;
using testing::TcpPeer;
using testing::waitUntil;
using nlohmann::json;

TEST_F(SessionTest, FirstRouteRegistersWithThePageValuesAndTheResponseInstallsTheTree)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    makeServer();
    start(peer.address(), "/home");
    ASSERT_TRUE(peer.waitForMessages(1));

    const json message = peer.json(0);
    EXPECT_EQ(message["action"], "registerWebClient");
    std::vector<std::string> keys;
    // Every one of the 15 payload values must be a JSON string, even widths and flags such as
    // "0.0" and "false".
    for (const auto& [key, value] : message["payload"].items()) {
        keys.push_back(key);
        EXPECT_TRUE(value.is_string()) << key;
    }
    // Insertion order is lost by nlohmann::json; the raw text shows the protocol order.
    EXPECT_LT(peer.received[0].find("\"pageName\""), peer.received[0].find("\"sessionId\""));
    EXPECT_EQ(keys.size(), 15u);
    const json& p = message["payload"];
    EXPECT_EQ(p["pageName"], protocol::webPageName(peer.address()));
    EXPECT_EQ(p["pageRoute"], "/home");
    EXPECT_EQ(p["pageWidth"], "0.0");
    EXPECT_EQ(p["windowWidth"], "");
    EXPECT_EQ(p["isPWA"], "false");
    EXPECT_EQ(p["isWeb"], "false");
    EXPECT_EQ(p["isDebug"], "false");
    EXPECT_EQ(p["platform"], "linux");
    EXPECT_EQ(p["platformBrightness"], "light");
    // media is JSON text carried inside a string, so it is parsed a second time.
    EXPECT_TRUE(json::parse(p["media"].get<std::string>()).contains("view_insets"));
    EXPECT_EQ(p["sessionId"], "");

    peer.sendJson(registrationResponse("s1"));
    ASSERT_TRUE(waitUntil([&] { return !store.state().isLoading; }));
    EXPECT_EQ(store.state().sessionId, "s1");
    ASSERT_TRUE(store.state().get("_1"));
    // The fixture sends the type as "ElevatedButton"; the store keeps it lower-cased.
    EXPECT_EQ(store.state().get("_1")->type, "elevatedbutton");
}

TEST_F(SessionTest, AnEventGoesOutAndThePythonAnswerChangesTheStore)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    makeServer();
    registerWith(peer, peer.address());

    server->triggerControlEvent("_1", "click");
    ASSERT_TRUE(peer.waitForMessages(2));
    EXPECT_EQ(peer.json(1), json::parse(R"({"action":"pageEventFromWeb","payload":
        {"eventTarget":"_1","eventName":"click","eventData":null}})"));

    // A message that does not decode is dropped; the one after it still applies.
    const auto before = store.state().get("_1");
    // text 5 is no string, so this update does not decode.
    peer.sendMessage(R"({"action":"updateControlProps","payload":{"props":[{"i":"_1","text":5}]}})");
    peer.sendMessage("not json at all");
    peer.sendJson({{"action", "updateControlProps"}, {"payload", {{"props", {{{"i", "_1"}, {"text", "Done \u2713"}}}}}}});
    ASSERT_TRUE(waitUntil([&] { return attr("_1", "text") != "Go"; }));
    EXPECT_EQ(attr("_1", "text"), "Done \xE2\x9C\x93");
    // before still reads "Go", so the update installed a new record instead of changing the one
    // held here.
    EXPECT_EQ(before->attrString("text"), "Go");
}

TEST_F(SessionTest, InvokeMethodReachesTheLatestHandlerOfTheControl)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    makeServer();
    registerWith(peer, peer.address());

    server->subscribeMethods("_1", [](const std::string&, const MethodArguments&, MethodReply reply) {
        reply({"first handler", std::nullopt});
    });
    // This handler replaces the first one for _1, so the map keeps one entry. The reply joins
    // methodName and the first argument's value, giving "focus:42".
    server->subscribeMethods("_1", [](const std::string& name, const MethodArguments& args, MethodReply reply) {
        reply({name + ":" + args.at(0).second, std::nullopt});
    });
    EXPECT_EQ(methods.size(), 1u); // the map is the one the shell's services share
    auto invoke = [&](const std::string& methodId, const std::string& controlId) {
        peer.sendJson({{"action", "invokeMethod"},
                       {"payload",
                        {{"methodId", methodId},
                         {"methodName", "focus"},
                         {"controlId", controlId},
                         {"arguments", {{"x", "42"}}}}}});
    };
    invoke("m1", "_1");
    ASSERT_TRUE(peer.waitForMessages(2));
    EXPECT_EQ(peer.json(1)["payload"]["eventTarget"], "page");
    EXPECT_EQ(peer.json(1)["payload"]["eventName"], "invoke_method_result");
    // The result goes out as a page event whose eventData is a JSON string holding method_id,
    // result and error.
    EXPECT_EQ(json::parse(peer.json(1)["payload"]["eventData"].get<std::string>()),
              json::parse(R"({"method_id":"m1","result":"focus:42","error":null})"));

    // Without a handler nothing is sent: the next reply is the one for "_2".
    server->unsubscribeMethods("_1");
    server->subscribeMethods("_2", [](const std::string&, const MethodArguments&, MethodReply reply) { reply({}); });
    invoke("m2", "_1");
    invoke("m3", "_2");
    ASSERT_TRUE(peer.waitForMessages(3));
    // A reply with no value arrives as the text "null", not a JSON null.
    EXPECT_EQ(json::parse(peer.json(2)["payload"]["eventData"].get<std::string>()),
              json::parse(R"({"method_id":"m3","result":"null","error":null})"));
}

TEST_F(SessionTest, UpdateControlStateWritesLowerCasedNamesWhereItsFlagsSay)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    makeServer();
    registerWith(peer, peer.address());

    struct Case {
        bool client;
        bool server;
        std::string value;
    };
    // client writes the lower-cased name into the store, and server sends updateControlProps to
    // the peer. With client false, as in case "a", the store keeps its earlier value.
    for (const Case& c : {Case{false, true, "a"}, Case{true, false, "b"}, Case{true, true, "c"}}) {
        const auto before = attr("_1", "value");
        const std::size_t sentBefore = peer.received.size();
        server->updateControlState("_1", {{"Value", c.value}}, c.client, c.server);
        EXPECT_EQ(attr("_1", "value"), c.client ? std::optional(c.value) : before) << c.value;
        server->triggerControlEvent("_1", "marker", c.value); // what the update sent arrives before it
        ASSERT_TRUE(waitUntil([&] { return peer.received.size() > sentBefore && peer.last()["action"] == "pageEventFromWeb"; }));
        // The marker event always arrives. With server set, the update comes just before it, so 2
        // new messages; otherwise 1.
        ASSERT_EQ(peer.received.size(), sentBefore + (c.server ? 2 : 1)) << c.value;
        if (c.server) {
            EXPECT_EQ(peer.json(sentBefore), json::parse(R"({"action":"updateControlProps","payload":{"props":[{"i":"_1","value":")" +
                                                         c.value + R"("}]}})"));
        }
    }
}

// peer picks the address and host check, intervalMs (when set) is the session's reconnect
// interval, and delays is the list the clock must record.
struct ScheduleCase {
    const char* name;
    enum Peer { MissingUnixSocket, RemoteClosedPort, UnresolvableHost } peer;
    std::optional<long long> intervalMs;
    std::vector<long long> delays;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class ReconnectSchedule : public SessionTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ReconnectSchedule, FollowsThePeerKind)
{
    const auto& c = GetParam();
    LocalPeer missing; // never listens
    std::string address = missing.address();
    if (c.peer == ScheduleCase::RemoteClosedPort)
        address = "tcp://127.0.0.1:" + std::to_string(testing::closedTcpPort());
    if (c.peer == ScheduleCase::UnresolvableHost)
        address = "tcp://no-such-host.invalid:8550";
    // everyHostIsRemote makes the loopback port count as remote, so the doubling schedule applies;
    // with noNameResolves the failed lookup is treated as remote too.
    makeServer({c.intervalMs, std::nullopt, {}},
               c.peer == ScheduleCase::RemoteClosedPort  ? HostCheck(testing::everyHostIsRemote)
               : c.peer == ScheduleCase::UnresolvableHost ? HostCheck(testing::noNameResolves)
                                                          : HostCheck(isPrivateHost));
    start(address);
    // Each failed attempt asks for one delay, and the store must show that latest delay. The last
    // delay is left unfired, so the number of transports equals the number of delays.
    for (std::size_t attempt = 1; attempt <= c.delays.size(); ++attempt) {
        ASSERT_TRUE(clock.waitForDelays(attempt));
        EXPECT_TRUE(store.state().isLoading);
        EXPECT_EQ(store.state().reconnectDelayMs, clock.delays.back());
        if (attempt < c.delays.size())
            clock.fireNext();
    }
    EXPECT_EQ(clock.delays, c.delays);
    EXPECT_EQ(transportsMade, int(c.delays.size()));
}

// Example: a remote peer doubles each time, 500, 1000, 2000, 4000, or 300, 600, 1200 from a given
// 300; a local peer stays flat at 200 or at the given interval.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReconnectSchedule,
    ::testing::Values(ScheduleCase{"LocalPeerAtTheDefaultInterval", ScheduleCase::MissingUnixSocket, {}, {200, 200, 200, 200}},
                      ScheduleCase{"LocalPeerAtTheGivenInterval", ScheduleCase::MissingUnixSocket, 50, {50, 50, 50}},
                      ScheduleCase{"RemotePeerDoublesFrom500", ScheduleCase::RemoteClosedPort, {}, {500, 1000, 2000, 4000}},
                      ScheduleCase{"RemotePeerDoublesFromTheGivenInterval", ScheduleCase::RemoteClosedPort, 300, {300, 600, 1200}},
                      ScheduleCase{"UnknownPeerCountsAsRemote", ScheduleCase::UnresolvableHost, {}, {500, 1000, 2000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, ALocalPeerThatStartsLateIsReachedOnTheNextAttempt)
{
    LocalPeer peer;
    makeServer();
    start(peer.address());
    ASSERT_TRUE(clock.waitForDelays(1));
    // This attempt fails because nothing listens yet. Only the one after listen() connects, so two
    // delays are recorded and none is left pending.
    clock.fireNext();
    ASSERT_TRUE(clock.waitForDelays(2));
    ASSERT_TRUE(peer.listen()); // the Python side's socket appears
    clock.fireNext();
    ASSERT_TRUE(peer.waitForMessages(1));
    EXPECT_EQ(peer.json(0)["action"], "registerWebClient");
    EXPECT_EQ(peer.json(0)["payload"]["pageRoute"], "/");
    EXPECT_EQ(clock.delays, (std::vector<long long>{200, 200}));
    EXPECT_FALSE(clock.hasPending());
}

TEST_F(SessionTest, ALocalPeerWhoseSocketFileAppearsIsReachedWithoutWaitingForTheTimer)
{
    LocalPeer peer;
    makeServer();
    start(peer.address());
    ASSERT_TRUE(clock.waitForDelays(1));
    // Listening alone brings the registration before the timer fires, without any fireNext.
    ASSERT_TRUE(peer.listen()); // the Python side's server starts; the 200 ms timer has not fired
    ASSERT_TRUE(peer.waitForMessages(1));
    EXPECT_EQ(peer.json(0)["action"], "registerWebClient");
    clock.fireNext(); // the timed attempt, now without effect
    testing::settle();
    // The timed attempt still makes a second transport, but the peer sees only one connection.
    EXPECT_EQ(transportsMade, 2);
    EXPECT_EQ(peer.connections, 1);
    EXPECT_EQ(clock.delays, (std::vector<long long>{200}));
}

struct GiveUpCase {
    const char* name;
    bool remote;
    long long timeoutMs;
    std::vector<long long> delays;
};

void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.name; }

class GiveUp : public SessionTest, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(GiveUp, AfterTheTimeoutNoAttemptIsScheduledAndTheErrorsHandlerHearsOnce)
{
    const auto& c = GetParam();
    int givenUp = 0;
    // Example: remote with 1500 ms gives 500 + 1000 before the timeout, so two delays; local with
    // 1000 ms gives five delays of 200.
    makeServer({std::nullopt, c.timeoutMs, [&] { ++givenUp; }},
               c.remote ? HostCheck(testing::everyHostIsRemote) : HostCheck(isPrivateHost));
    LocalPeer missing;
    start(c.remote ? "tcp://127.0.0.1:" + std::to_string(testing::closedTcpPort()) : missing.address());
    // Each poll fires one pending delay, moving the manual clock on, until the errors handler has
    // run.
    ASSERT_TRUE(waitUntil([&] {
        clock.fireNext();
        return givenUp > 0;
    }));
    EXPECT_EQ(clock.delays, c.delays);
    EXPECT_EQ(givenUp, 1);
    EXPECT_TRUE(server->hasGivenUp());
    EXPECT_FALSE(clock.hasPending());
    // The attempt after the last delay fails and gives up instead of asking for another delay,
    // hence one transport more than delays.
    EXPECT_EQ(transportsMade, int(c.delays.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GiveUp,
                         ::testing::Values(GiveUpCase{"RemoteAfter1500", true, 1500, {500, 1000}},
                                           GiveUpCase{"LocalAfter1000", false, 1000, {200, 200, 200, 200, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, DisconnectDuringAnOutageStopsReconnecting)
{
    LocalPeer peer;
    makeServer();
    start(peer.address());
    ASSERT_TRUE(clock.waitForDelays(1));
    // The pending attempt stays queued; when fired it must create no transport, even though the
    // peer listens by then.
    server->disconnect();
    ASSERT_TRUE(peer.listen());
    clock.fireNext(); // the pending attempt finds the session closed
    testing::settle();
    EXPECT_EQ(peer.connections, 0);
    EXPECT_EQ(transportsMade, 1);
    EXPECT_EQ(clock.delays.size(), 1u);
    EXPECT_TRUE(server->isClosed());
}

TEST_F(SessionTest, DisconnectWhileRegisteredClosesTheSocketWithoutReconnecting)
{
    TcpPeer peer;
    ASSERT_TRUE(peer.listen());
    makeServer();
    registerWith(peer, peer.address());
    server->disconnect();
    server->triggerControlEvent("_1", "click"); // lost
    ASSERT_TRUE(peer.waitForClientClose()) << "the socket is closed";
    testing::settle();
    EXPECT_TRUE(clock.delays.empty());
    // The socket closes without the event being written, and no delay is ever requested.
    EXPECT_EQ(peer.received.size(), 1u) << "all that came before the close: the registration only";
}

TEST_F(SessionTest, ReRegistersAfterAReconnectWithTheCurrentRouteSizeAndTheLastSessionId)
{
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    makeServer();
    registerWith(peer, peer.address(), "session-7");
    store.dispatch(SetPageRouteAction{"/settings"});
    store.dispatch(PageSizeChangeAction{{800, 600}, std::nullopt});
    // The route change and the resize each send their props update and their event: four messages
    // after the registration.
    ASSERT_TRUE(peer.waitForMessages(5)); // route props, route_change, size props, resized
    EXPECT_EQ(peer.json(2)["payload"]["eventName"], "route_change");

    peer.closeClient();
    // Losing a local peer starts the flat 200 ms schedule, and the store shows loading again.
    ASSERT_TRUE(clock.waitForDelays(1));
    EXPECT_EQ(clock.delays[0], 200);
    EXPECT_TRUE(store.state().isLoading);
    server->triggerControlEvent("_1", "click"); // during the outage: lost, not queued
    clock.fireNext();
    ASSERT_TRUE(peer.waitForConnections(2));
    ASSERT_TRUE(peer.waitForMessages(6));
    const json registration = peer.json(5);
    EXPECT_EQ(registration["action"], "registerWebClient");
    EXPECT_EQ(registration["payload"]["pageRoute"], "/settings");
    EXPECT_EQ(registration["payload"]["sessionId"], "session-7");
    EXPECT_EQ(registration["payload"]["pageWidth"], "800.0");
    // Sizes are sent as decimal text with one fractional digit, so 800 becomes "800.0".
    EXPECT_EQ(registration["payload"]["pageHeight"], "600.0");

    peer.sendJson(registrationResponse("session-7", "Again"));
    ASSERT_TRUE(waitUntil([&] { return !store.state().isLoading; }));
    EXPECT_EQ(attr("_1", "text"), "Again");
    // The delay shown in the store resets to 0 once registration succeeds again.
    EXPECT_EQ(store.state().reconnectDelayMs, 0);
    // Six messages in all: the click sent during the outage never reached the peer.
    EXPECT_EQ(peer.received.size(), 6u);
}

} // namespace
} // namespace kelvane::net
