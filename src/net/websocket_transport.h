#pragma once
// The WebSocket transport, for page addresses that are web URLs ("http://…", "https://…").

#include "net/private_host.h"
#include "net/transport.h"

#include <QPointer>
#include <QUrl>

class QWebSocket;

namespace kelvane::net {

// The endpoint path for a page path: one leading and one trailing "/" removed, then "ws" appended
// as a last segment ("/app/" → "app/ws", "" → "ws").
[[nodiscard]] QString webSocketEndpointPath(const QString& pagePath);
// The WebSocket URL for a page address: "wss" for "https", else "ws"; same host and port; the
// endpoint path.
[[nodiscard]] QUrl webSocketEndpoint(const QUrl& pageAddress);

class WebSocketTransport final : public Transport {
public:
    static constexpr int kReconnectIntervalMs = 500;

    WebSocketTransport(const std::string& address, TransportCallbacks callbacks, HostCheck hostCheck = isPrivateHost);
    ~WebSocketTransport() override;

    void open(OpenDone done) override;
    void send(std::string_view text) override;
    void close() override;

    [[nodiscard]] std::optional<bool> isLocalConnection() const override { return m_isLocal; }
    [[nodiscard]] std::optional<int> defaultReconnectIntervalMs() const override { return kReconnectIntervalMs; }
    [[nodiscard]] const QUrl& url() const { return m_url; }

private:
    void finishOpen(const std::optional<std::string>& error);
    void onError();
    void onClosed();
    void destroySocket();

    QUrl m_url;
    HostCheck m_hostCheck;
    OpenDone m_openDone;
    QPointer<QWebSocket> m_socket;
    bool m_connected = false;
    std::optional<bool> m_isLocal;
};

} // namespace kelvane::net
