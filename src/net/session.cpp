/*
 * Runs the client's connection lifecycle. connect asks the transport factory for a transport,
 * opens it and registers the client, tagging every callback with a generation number so a replaced
 * transport's late callbacks do nothing. Received texts go to dispatchMessageText, and outgoing
 * events and props go through send to whichever transport is current. On a lost connection
 * onDisconnect derives a delay from the store's reconnectDelayMs, checks the outage against the
 * timeout and schedules attemptNow through m_timing, sometimes racing a watcher on a missing
 * socket file; m_attempt lets only the first of the two reconnect.
 */
#include "net/session.h"

#include "net/inbound.h"

#include "core/protocol/messages.h"
#include "core/util/log.h"
#include "core/util/text.h"

#include <QTimer>

#include <chrono>
#include <limits>

namespace kelvane::net {
namespace {

// The reconnect delay when a failed attempt never learned where its peer is (a host name that
// does not resolve): treated as a remote peer.
constexpr long long kUnknownPeerIntervalMs = 500;
// QTimer counts in int milliseconds (about 24.8 days); longer back-off delays wait that long.
constexpr long long kLongestTimerMs = std::numeric_limits<int>::max();

SessionTiming defaultTiming()
{
    return {
        [] {
            // Monotonic: an outage is measured in elapsed time, whatever the wall clock does.
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        },
        [](long long delayMs, QObject* context, std::function<void()> task) {
            // The clamp keeps a saturated back-off of LLONG_MAX from overflowing the int QTimer
            // takes; such a delay waits about 24.8 days.
            QTimer::singleShot(std::chrono::milliseconds(std::min(delayMs, kLongestTimerMs)), context, std::move(task));
        },
    };
}

// Closes the transport at once so it stops delivering, but frees it only on the event loop, as the
// caller may be inside one of its callbacks; null is ignored.
void deleteLater(Transport* transport)
{
    if (!transport)
        return;
    transport->close();
    transport->deleteLater();
}

} // namespace

Session::Session(Store& store, MethodHandlerMap& methods, SessionOptions options)
    : m_store(store), m_methods(&methods), m_options(std::move(options)), m_timing(defaultTiming()),
      m_transportFactory(createTransport)
{
}

Session::~Session() { deleteLater(std::exchange(m_transport, nullptr)); }

void Session::registerWebClient(const RegistrationValues& values) { m_registration = values; }

void Session::connect(const std::string& address)
{
    if (m_disconnecting)
        return;
    m_address = address;
    log::debug("Connecting to Trosk server " + address + "...");
    // Bumping the generation before the factory runs turns every callback of earlier transports,
    // including a pending open result, into a no-op: a disconnect from generation 3 arriving after
    // this call made 4 is dropped.
    const unsigned generation = ++m_transportGeneration;
    TransportCallbacks callbacks{
        [this, generation] {
            if (generation == m_transportGeneration)
                onDisconnect();
        },
        [this, generation](std::string text) {
            if (generation == m_transportGeneration)
                onMessage(std::move(text));
        },
    };
    std::unique_ptr<Transport> transport;
    // A factory that throws is logged and handled like a transport that failed to open: the old
    // transport is still replaced, with null, and onDisconnect schedules a retry.
    try {
        transport = m_transportFactory(address, std::move(callbacks));
    } catch (const std::exception& e) {
        log::debug(std::string("Error connecting to Trosk server: ") + e.what());
    }
    replaceTransport(std::move(transport));
    if (!m_transport) {
        onDisconnect();
        return;
    }
    // The client registers only after open reports success; an error takes the same reconnect path
    // as a dropped connection.
    m_transport->open([this, generation](const std::optional<std::string>& error) {
        if (generation != m_transportGeneration)
            return;
        if (error) {
            log::debug("Error connecting to Trosk server: " + *error);
            onDisconnect();
            return;
        }
        registerWebClientInternal();
    });
}

void Session::replaceTransport(std::unique_ptr<Transport> transport)
{
    deleteLater(std::exchange(m_transport, transport.release()));
}

void Session::registerWebClientInternal()
{
    log::debug("registerWebClientInternal");
    const AppState& state = m_store.state();
    const ControlPtr page = state.get("page");
    // The page record's values are the ones kept up to date; the stored ones are from the first route.
    auto pageValue = [&](std::string_view attribute, const std::string& fallback) {
        // Takes the attribute from the page control when it holds a string there, else the given
        // fallback.
        if (page)
            if (auto value = page->attrString(attribute))
                return *value;
        return fallback;
    };
    // The page size the state knows now (reported in every state, registered or not) beats the
    // size stored at the first route, which a resize since then has made stale.
    const bool sizeKnown = state.isRegistered;
    protocol::RegisterWebClientRequest request;
    request.pageName = m_registration.pageName;
    request.pageRoute = m_registration.pageRoute.empty() ? state.route : m_registration.pageRoute;
    // Example: once registered with state.size.width 1024, the fallback is formatDouble(1024)
    // instead of the stored pageWidth, yet a pageWidth string on the page control still wins over
    // both.
    request.pageWidth =
        pageValue("pageWidth", sizeKnown ? text::formatDouble(state.size.width) : m_registration.pageWidth);
    request.pageHeight =
        pageValue("pageHeight", sizeKnown ? text::formatDouble(state.size.height) : m_registration.pageHeight);
    request.windowWidth = pageValue("windowWidth", m_registration.windowWidth);
    request.windowHeight = pageValue("windowHeight", m_registration.windowHeight);
    request.windowTop = pageValue("windowTop", m_registration.windowTop);
    request.windowLeft = pageValue("windowLeft", m_registration.windowLeft);
    request.platform = m_registration.platform;
    request.platformBrightness = m_registration.platformBrightness;
    request.media = m_registration.media;
    request.sessionId = state.sessionId;
    send(protocol::encodeRegisterWebClient(request));
    // Later registrations use the state's current route.
    m_registration.pageRoute.clear();
}

void Session::send(std::string_view text)
{
    if (m_transport)
        m_transport->send(text);
}

void Session::sendPageEvent(const std::string& target, const std::string& name,
                                const std::optional<std::string>& data)
{
    send(protocol::encodePageEvent(target, name, data));
}

void Session::sendControlProps(const protocol::PropsList& props) { send(protocol::encodeUpdateControlProps(props)); }

const MethodHandler* Session::methodHandler(const std::string& controlId) const
{
    // The pointer stays valid until unsubscribeMethods erases that control's entry.
    auto it = m_methods->find(controlId);
    return it == m_methods->end() ? nullptr : &it->second;
}

void Session::triggerControlEvent(const std::string& controlId, const std::string& eventName,
                                      const std::optional<std::string>& eventData)
{
    sendPageEvent(controlId, eventName, eventData);
}

void Session::updateControlState(const std::string& controlId, const ControlProps& props, bool client, bool server)
{
    protocol::PropsEntry entry;
    entry.id = controlId;
    entry.values.reserve(props.size());
    // Names are lowercased for both the local store update and the message to the server, so
    // "Value" and "value" address the same prop.
    for (const auto& [name, value] : props)
        entry.values.emplace_back(text::toLower(name), value);
    if (client)
        m_store.dispatch(UpdateControlPropsAction{{entry}});
    // The entry may be moved only here, after the store dispatch above has taken its copy.
    if (server)
        sendControlProps({std::move(entry)});
}

void Session::subscribeMethods(const std::string& controlId, MethodHandler handler)
{
    (*m_methods)[controlId] = std::move(handler);
}

void Session::unsubscribeMethods(const std::string& controlId) { m_methods->erase(controlId); }

void Session::disconnect()
{
    log::debug("Disconnecting from Trosk server.");
    // Setting the flag before close makes onDisconnect, attemptNow and connect ignore whatever the
    // close triggers, so no reconnect is scheduled.
    m_disconnecting = true;
    stopWatchingSocketFile();
    if (m_transport)
        m_transport->close();
}

void Session::onMessage(std::string text)
{
    // The excerpt is built only when debug logging is on.
    if (log::debugEnabled())
        log::debug("WS message: " + log::excerpt(text));
    dispatchMessageText(m_store, text);
}

long long Session::reconnectDelay(long long previousDelay) const
{
    // An unknown locality counts as remote. Example with no options and a remote peer: previous 0
    // gives the base interval, say 500, then 1000, 2000, 4000; a local peer skips the doubling and
    // always gets the base interval.
    const bool isLocal = m_transport && m_transport->isLocalConnection().value_or(false);
    if (previousDelay != 0 && !isLocal) {
        // Doubling without an upper bound, saturating instead of overflowing.
        return previousDelay > std::numeric_limits<long long>::max() / 2 ? std::numeric_limits<long long>::max()
                                                                            : previousDelay * 2;
    }
    if (m_options.reconnectIntervalMs)
        return *m_options.reconnectIntervalMs;
    const auto fallback = m_transport ? m_transport->defaultReconnectIntervalMs() : std::nullopt;
    return fallback.value_or(kUnknownPeerIntervalMs);
}

void Session::onDisconnect()
{
    if (m_disconnecting || m_givenUp)
        return;
    // The store keeps the last scheduled delay; 0 means no reconnect is under way, so this failure
    // opens a new outage.
    const long long previousDelay = m_store.state().reconnectDelayMs;
    const long long now = m_timing.nowMs();
    if (previousDelay == 0)
        m_disconnectedAt = now; // a new outage
    const long long delay = reconnectDelay(previousDelay);
    // Measured from the first failure of the outage: with a 10000 ms timeout, the first failure at
    // or after 10 s gives up instead of retrying.
    if (m_options.reconnectTimeoutMs && now - m_disconnectedAt >= *m_options.reconnectTimeoutMs) {
        log::error("Giving up reconnecting to " + m_address + " after " + std::to_string(now - m_disconnectedAt) +
                   " ms");
        m_givenUp = true;
        // Runs at most once, since m_givenUp makes every later onDisconnect return early.
        if (m_options.onGiveUp)
            m_options.onGiveUp();
        return;
    }
    m_store.dispatch(PageReconnectingAction{delay});
    log::debug("Reconnect in " + std::to_string(delay) + " milliseconds");
    // The timer and the socket watcher both carry this number, so whichever fires first makes the
    // attempt and the other finds it stale.
    const unsigned attempt = ++m_attempt;
    m_timing.schedule(delay, &m_timerContext, [this, attempt] { attemptNow(attempt); });
    // Any watcher from the previous outage round is dropped; a new one is made only when the
    // transport names a missing socket file.
    stopWatchingSocketFile();
    if (const auto path = m_transport ? m_transport->missingSocketFile() : std::nullopt)
        m_socketWatcher = std::make_unique<SocketFileWatcher>(*path, [this, attempt] {
            log::debug("Socket file appeared: connecting now");
            attemptNow(attempt);
        });
}

// Later: the watcher may be the one calling.
void Session::stopWatchingSocketFile()
{
    // release() empties the member at once, so later checks see no watcher, while the object
    // itself is freed on the event loop.
    if (m_socketWatcher)
        m_socketWatcher.release()->deleteLater();
}

void Session::attemptNow(unsigned attempt)
{
    // Whichever comes first, the timer or the socket file, makes the attempt; a session closed
    // meanwhile stays closed.
    if (attempt != m_attempt || m_disconnecting)
        return;
    // Voids the other trigger for this attempt, e.g. the timer still pending after the socket file
    // appeared.
    ++m_attempt;
    stopWatchingSocketFile();
    // Reuses the stored address; connect bumps the generation, so the failed transport's remaining
    // callbacks are ignored.
    connect(m_address);
}

} // namespace kelvane::net
