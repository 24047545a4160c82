#pragma once
// One connection attempt to the Python side. The session makes a new transport for every attempt
// and hands it two callbacks; every complete received message text goes to on-message, and a
// connection that ends (peer close or socket error) calls on-disconnect once. All on the UI
// thread's event loop; callbacks never run after the transport is destroyed.

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::net {

struct TransportCallbacks {
    std::function<void()> onDisconnect;
    std::function<void(std::string text)> onMessage;
};

class Transport : public QObject {
public:
    // `error` is empty when the connection is open.
    using OpenDone = std::function<void(const std::optional<std::string>& error)>;

    ~Transport() override = default;

    // Opens the connection; `done` runs once, later or before this returns, unless the
    // transport is closed or destroyed first.
    virtual void open(OpenDone done) = 0;
    // Sends one message. Without an open connection the message is lost (and logged).
    virtual void send(std::string_view text) = 0;
    // Closes both directions at once, dropping pending output; calls no callback.
    virtual void close() = 0;

    // Known once `open` has learned where the peer is (for Unix-domain paths, at once).
    [[nodiscard]] virtual std::optional<bool> isLocalConnection() const = 0;
    [[nodiscard]] virtual std::optional<int> defaultReconnectIntervalMs() const = 0;
    // The absolute path of a Unix-domain socket file that does not exist (yet), else none.
    [[nodiscard]] virtual std::optional<std::string> missingSocketFile() const { return std::nullopt; }

protected:
    explicit Transport(TransportCallbacks callbacks) : m_callbacks(std::move(callbacks)) {}

    // On-disconnect, at most once per transport, and never after close().
    void notifyDisconnected();
    void notifyMessage(std::string text);
    [[nodiscard]] bool isFinished() const { return m_finished; }
    void markFinished() { m_finished = true; }

private:
    TransportCallbacks m_callbacks;
    bool m_finished = false;
};

// "http://…" and "https://…" get the WebSocket transport, any other address the stream transport
// ("tcp://host:port" or a Unix-domain socket path).
[[nodiscard]] std::unique_ptr<Transport> createTransport(const std::string& address, TransportCallbacks callbacks);

} // namespace kelvane::net
