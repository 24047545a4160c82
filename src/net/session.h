#pragma once
// The session: the client's end of the UI protocol, one per app shell. It opens a transport to the
// page address, registers the client, turns every received message into a store action, sends
// events and attribute changes, hands method invocations to the controls' handlers and, when the
// connection is lost, reconnects after a delay. Everything runs on the UI thread's event loop.
//
// Reconnect policy: a local peer (Unix-domain socket, private TCP host) is retried at a fixed
// interval; a remote one after 500 ms, then 1000, 2000, … ms. The delay returns to 0 when a
// registration response arrives. With a timeout set, an outage longer than the timeout gives up
// for good and tells the errors handler.

#include "net/control_backend.h"
#include "net/socket_file_watcher.h"
#include "net/transport.h"

#include "core/store/effects.h"
#include "core/store/store.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvane::net {

// Handlers registered by controls, keyed by control id; owned by the shell's services.
using MethodHandlerMap = std::unordered_map<std::string, MethodHandler>;

struct SessionOptions {
    // Delay for a local peer and first delay for a remote one; none: the transport's default.
    std::optional<long long> reconnectIntervalMs;
    // Give up after this long an outage; none: never.
    std::optional<long long> reconnectTimeoutMs;
    // The errors handler, told once when reconnecting gives up.
    std::function<void()> onGiveUp;
};

// The clock and the timer of the reconnect policy. The defaults are the wall clock and a Qt
// single-shot timer; tests replace them to check schedules without waiting.
struct SessionTiming {
    std::function<long long()> nowMs;
    // Runs `task` after `delayMs` on the event loop, unless `context` is destroyed first.
    std::function<void(long long delayMs, QObject* context, std::function<void()> task)> schedule;
};

using TransportFactory = std::function<std::unique_ptr<Transport>(const std::string& address, TransportCallbacks)>;

class Session final : public SessionPort, public ControlBackend {
public:
    // The owner wires the session into the store's effect context (EffectContext::session).
    // `methods` must outlive the session.
    Session(Store& store, MethodHandlerMap& methods, SessionOptions options = {});
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Stores the registration values (sent by registerWebClientInternal); sends nothing.
    void registerWebClient(const RegistrationValues& values) override;
    // Opens a transport to `address` and registers once it is open. Never fails: a failure leads
    // to reconnecting. Does nothing once the session is closed.
    void connect(const std::string& address) override;
    // Sends "registerWebClient" with the current route, size and session id.
    void registerWebClientInternal() override;
    void sendPageEvent(const std::string& target, const std::string& name,
                       const std::optional<std::string>& data) override;
    void sendControlProps(const protocol::PropsList& props) override;
    [[nodiscard]] const MethodHandler* methodHandler(const std::string& controlId) const override;

    void triggerControlEvent(const std::string& controlId, const std::string& eventName,
                             const std::optional<std::string>& eventData = std::nullopt) override;
    void updateControlState(const std::string& controlId, const ControlProps& props, bool client = true,
                            bool server = true) override;
    void subscribeMethods(const std::string& controlId, MethodHandler handler) override;
    void unsubscribeMethods(const std::string& controlId) override;

    // Closes the connection and stops reconnecting for good.
    void disconnect();
    // Hands one message text to the current transport, if there is one. While the connection is
    // down the message is lost, not queued.
    void send(std::string_view text);

    [[nodiscard]] bool isClosed() const { return m_disconnecting; }
    [[nodiscard]] bool hasGivenUp() const { return m_givenUp; }
    [[nodiscard]] const std::string& address() const { return m_address; }

    // Seams for tests: how transports are made, and the clock and timer of the reconnect policy.
    void setTransportFactory(TransportFactory factory) { m_transportFactory = std::move(factory); }
    void setTiming(SessionTiming timing) { m_timing = std::move(timing); }

private:
    void onMessage(std::string text);
    void onDisconnect();
    void attemptNow(unsigned attempt);
    void stopWatchingSocketFile();
    void replaceTransport(std::unique_ptr<Transport> transport);
    [[nodiscard]] long long reconnectDelay(long long previousDelay) const;

    Store& m_store;
    MethodHandlerMap* m_methods;
    SessionOptions m_options;
    SessionTiming m_timing;
    TransportFactory m_transportFactory;

    RegistrationValues m_registration;
    std::string m_address;
    bool m_disconnecting = false;
    bool m_givenUp = false;
    long long m_disconnectedAt = 0;
    // Tells callbacks of an earlier transport from those of the current one.
    unsigned m_transportGeneration = 0;

    // The current transport. Transports are deleted on the event loop (deleteLater), never while
    // one of their own callbacks may be running further up the stack.
    Transport* m_transport = nullptr;
    // Context of the reconnect timer: a pending attempt dies with the session.
    QObject m_timerContext;
    // Counts scheduled attempts, so that an attempt made early leaves the timed one without effect.
    unsigned m_attempt = 0;
    // While the Python side's socket file does not exist: connect as soon as it appears.
    std::unique_ptr<SocketFileWatcher> m_socketWatcher;
};

} // namespace kelvane::net
