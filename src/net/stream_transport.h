/*
 * Declares the stream transport, whose peer kind, reconnect interval and open result are set later
 * by the socket and host-check callbacks, not by the constructor.
 */
#pragma once
// The length-prefixed stream transport: a Unix-domain socket path (what the packaged app uses)
// or a "tcp://host:port" address. Frames are a 4-byte big-endian byte count and UTF-8 text.

#include "net/frame_reader.h"
#include "net/private_host.h"
#include "net/transport.h"

#include <QPointer>

class QIODevice;
class QLocalSocket;
class QTcpSocket;

namespace kelvane::net {

class StreamTransport final : public Transport {
public:
    // Delay between attempts for a Unix path or private host, and for any other host; setPeerKind
    // picks one once the peer is known.
    static constexpr int kLocalReconnectIntervalMs = 200;
    static constexpr int kRemoteReconnectIntervalMs = 500;

    // The host check can be replaced; by default isPrivateHost decides TCP peers.
    StreamTransport(std::string address, TransportCallbacks callbacks, HostCheck hostCheck = isPrivateHost);
    ~StreamTransport() override;

    void open(OpenDone done) override;
    void send(std::string_view text) override;
    void close() override;

    // Both stay empty until open has learned the peer: at once for a Unix path, after the host
    // check for TCP.
    [[nodiscard]] std::optional<bool> isLocalConnection() const override { return m_isLocal; }
    [[nodiscard]] std::optional<int> defaultReconnectIntervalMs() const override { return m_defaultIntervalMs; }
    [[nodiscard]] std::optional<std::string> missingSocketFile() const override;

private:
    [[nodiscard]] QString unixSocketPath() const;
    void openUnixSocket();
    void openTcpSocket();
    void watch(QIODevice* device);
    void setPeerKind(bool isLocal);
    void finishOpen(const std::optional<std::string>& error);
    void onConnected(const std::string& peer);
    void onSocketError(const QString& text, bool peerClosed);
    void onSocketClosed();
    void readAvailable();
    void destroySocket();
    [[nodiscard]] QIODevice* device() const;

    std::string m_address;
    HostCheck m_hostCheck;
    // Set by open and cleared when used or on close, so it runs at most once.
    OpenDone m_openDone;
    QPointer<QLocalSocket> m_localSocket;
    QPointer<QTcpSocket> m_tcpSocket;
    bool m_connected = false;
    std::optional<bool> m_isLocal;
    std::optional<int> m_defaultIntervalMs;
    // Kept across reads, so a frame split between two reads is joined.
    FrameBuffer m_frames;
};

} // namespace kelvane::net
