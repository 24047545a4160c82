#pragma once
// A session on a real store, with a hand-driven clock and timer so that reconnect schedules are
// checked by their delays, never by how fast the machine is.

#include "net/session.h"
#include "net/stream_transport.h"
#include "test_peer.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <deque>

namespace kelvane::net::testing {

class ManualTiming {
public:
    // Every delay the session asked for, in order.
    std::vector<long long> delays;

    SessionTiming timing()
    {
        return {[this] { return m_now; },
                [this](long long delayMs, QObject* context, std::function<void()> task) {
                    delays.push_back(delayMs);
                    m_pending.push_back({delayMs, QPointer<QObject>(context), std::move(task)});
                }};
    }
    [[nodiscard]] bool hasPending() const { return !m_pending.empty(); }
    // Lets the oldest pending delay pass: the clock moves on by it and the task runs.
    bool fireNext()
    {
        if (m_pending.empty())
            return false;
        auto next = std::move(m_pending.front());
        m_pending.pop_front();
        m_now += next.delayMs;
        if (next.context)
            next.task();
        return true;
    }
    // Waits for the failed attempt to ask for its next delay.
    bool waitForDelays(std::size_t count) { return waitUntil([&] { return delays.size() >= count; }); }

private:
    struct Pending {
        long long delayMs;
        QPointer<QObject> context;
        std::function<void()> task;
    };
    long long m_now = 1'000'000;
    std::deque<Pending> m_pending;
};



class SessionTest : public ::testing::Test {
protected:
    Store store;
    MethodHandlerMap methods;
    ManualTiming clock;
    int transportsMade = 0;
    std::unique_ptr<Session> server;

    void makeServer(SessionOptions options = {}, HostCheck hostCheck = isPrivateHost)
    {
        server = std::make_unique<Session>(store, methods, std::move(options));
        server->setTiming(clock.timing());
        server->setTransportFactory([this, hostCheck](const std::string& address, TransportCallbacks callbacks) {
            ++transportsMade;
            return std::make_unique<StreamTransport>(address, std::move(callbacks), hostCheck);
        });
        store.effectContext().session = server.get();
    }

    // Loads the page at `address` and reports the first route: the reducer hands the session its
    // registration values and connects.
    void start(const std::string& address, const std::string& route = "/")
    {
        store.dispatch(PageLoadAction{address, ""});
        store.dispatch(SetPageRouteAction{route});
    }

    static nlohmann::json registrationResponse(const std::string& sessionId, const std::string& buttonText = "Go")
    {
        return {{"action", "registerWebClient"},
                {"payload",
                 {{"session",
                   {{"id", sessionId},
                    {"controls",
                     {{"page", {{"i", "page"}, {"p", ""}, {"t", "page"}, {"c", {"_1"}}}},
                      {"_1", {{"i", "_1"}, {"p", "page"}, {"t", "ElevatedButton"}, {"c", nlohmann::json::array()},
                              {"text", buttonText}}}}}}},
                  {"appInactive", false},
                  {"error", ""}}}};
    }

    // Connects to `peer`, answers the registration and waits until the tree is installed.
    void registerWith(FramedPeer& peer, const std::string& address, const std::string& sessionId = "s1")
    {
        start(address);
        ASSERT_TRUE(peer.waitForMessages(1));
        ASSERT_EQ(peer.json(0)["action"], "registerWebClient");
        peer.sendJson(registrationResponse(sessionId));
        ASSERT_TRUE(waitUntil([&] { return !store.state().isLoading; }));
    }

    [[nodiscard]] std::optional<std::string> attr(const std::string& id, const std::string& name) const
    {
        auto control = store.state().get(id);
        return control ? control->attrString(name) : std::nullopt;
    }

    void TearDown() override
    {
        server.reset();
        store.effectContext().session = nullptr;
    }
};

} // namespace kelvane::net::testing
