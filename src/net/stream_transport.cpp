#include "net/stream_transport.h"

#include "core/util/log.h"
#include "core/util/trace.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTcpSocket>
#include <QUrl>

namespace kelvane::net {
namespace {
// Only addresses with this prefix take the TCP path; any other address is treated as a Unix-domain
// socket path, relative or absolute.
constexpr std::string_view kTcpScheme = "tcp://";
}

StreamTransport::StreamTransport(std::string address, TransportCallbacks callbacks, HostCheck hostCheck)
    : Transport(std::move(callbacks)), m_address(std::move(address)), m_hostCheck(std::move(hostCheck))
{
}

StreamTransport::~StreamTransport() { destroySocket(); }

void StreamTransport::open(OpenDone done)
{
    m_openDone = std::move(done);
    log::debug("Connecting to Socket server " + m_address + "...");
    // A fresh frame buffer for each open, so bytes left over from an earlier connection are never
    // joined to the new stream's first frame.
    m_frames = {};
    if (m_address.starts_with(kTcpScheme))
        openTcpSocket();
    else
        openUnixSocket();
}

// QLocalSocket reads a bare name as a name in the temporary directory; the address is a path,
// relative ones counting from the current directory.
QString StreamTransport::unixSocketPath() const
{
    // Example: with current directory "/run" and address "k/s" the result is "/run/k/s"; an
    // absolute address comes back unchanged.
    return QDir::current().absoluteFilePath(QString::fromStdString(m_address));
}

std::optional<std::string> StreamTransport::missingSocketFile() const
{
    // A TCP address has no socket file, so there is nothing to wait for.
    if (m_address.starts_with(kTcpScheme))
        return std::nullopt;
    const QString path = unixSocketPath();
    if (QFileInfo::exists(path))
        return std::nullopt;
    return path.toStdString();
}

void StreamTransport::openUnixSocket()
{
    // A Unix-domain socket is always on this machine, so the peer kind and the 200 ms interval are
    // known before connecting.
    setPeerKind(true);
    const QString path = unixSocketPath();
    auto* socket = new QLocalSocket(this);
    m_localSocket = socket;
    QObject::connect(socket, &QLocalSocket::connected, this, [this] { onConnected(m_address); });
    // A peer close is passed on as such, so once connected it takes the normal close path rather
    // than the error path.
    QObject::connect(socket, &QLocalSocket::errorOccurred, this, [this, socket](QLocalSocket::LocalSocketError error) {
        onSocketError(socket->errorString(), error == QLocalSocket::PeerClosedError);
    });
    QObject::connect(socket, &QLocalSocket::disconnected, this, [this] { onSocketClosed(); });
    watch(socket);
    socket->connectToServer(path);
}

void StreamTransport::openTcpSocket()
{
    const QUrl url(QString::fromStdString(m_address));
    const QString host = url.host();
    const int port = url.port();
    if (!url.isValid() || host.isEmpty() || port <= 0) {
        finishOpen("not a host and port: " + m_address);
        return;
    }
    // The check answers through this callback, possibly later. An empty isPrivate means it failed,
    // with `error` saying why. Otherwise the value decides the peer kind and reconnect interval.
    m_hostCheck(host, this, [this, host, port](std::optional<bool> isPrivate, const std::string& error,
                                               const QHostAddress& address) {
        if (isFinished())
            return; // closed while the name was being looked up
        if (!isPrivate) {
            finishOpen(error);
            return;
        }
        setPeerKind(*isPrivate);
        auto* socket = new QTcpSocket(this);
        m_tcpSocket = socket;
        QObject::connect(socket, &QTcpSocket::connected, this, [this, socket] {
            // Small interactive messages: do not hold them back to fill packets.
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            onConnected(socket->peerAddress().toString().toStdString() + ":" + std::to_string(socket->peerPort()));
        });
        QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
            onSocketError(socket->errorString(), error == QAbstractSocket::RemoteHostClosedError);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this] { onSocketClosed(); });
        watch(socket);
        // The address the check decided on: no second look-up that could find another peer.
        if (address.isNull())
            socket->connectToHost(host, static_cast<quint16>(port));
        else
            socket->connectToHost(address, static_cast<quint16>(port));
    });
}

void StreamTransport::watch(QIODevice* device)
{
    QObject::connect(device, &QIODevice::readyRead, this, [this] { readAvailable(); });
}

void StreamTransport::setPeerKind(bool isLocal)
{
    m_isLocal = isLocal;
    // Example: a Unix path or private host waits 200 ms between attempts, any other host 500 ms.
    m_defaultIntervalMs = isLocal ? kLocalReconnectIntervalMs : kRemoteReconnectIntervalMs;
}

void StreamTransport::finishOpen(const std::optional<std::string>& error)
{
    // Only a failed open ends the transport; a success just reports. The callback is swapped out
    // before the call, so done runs at most once even if a later error arrives.
    if (error) {
        destroySocket();
        markFinished();
    }
    if (auto done = std::exchange(m_openDone, nullptr))
        done(error);
}

void StreamTransport::onConnected(const std::string& peer)
{
    m_connected = true;
    log::debug("Connected to: " + peer);
    finishOpen(std::nullopt);
}

void StreamTransport::onSocketError(const QString& text, bool peerClosed)
{
    // Before the connection is up, every error is an open failure, reported through done and never
    // through on-disconnect.
    if (!m_connected) {
        finishOpen(text.toStdString());
        return;
    }
    // After connecting, a peer close goes through onSocketClosed, so frames already received are
    // still delivered before the disconnect.
    if (peerClosed) {
        onSocketClosed();
        return;
    }
    log::debug("Error: " + text.toStdString());
    // Destroying first cuts the socket's signals, so the abort cannot call onSocketClosed and
    // report a second time.
    destroySocket();
    notifyDisconnected();
}

void StreamTransport::onSocketClosed()
{
    // A close before the connection is up fails the open instead.
    if (!m_connected) {
        finishOpen("connection closed");
        return;
    }
    // Frames the peer wrote just before closing are still delivered.
    readAvailable();
    log::debug("Server left.");
    destroySocket();
    notifyDisconnected();
}

void StreamTransport::readAvailable()
{
    // The message handler may close this transport; every step re-checks the socket.
    while (QIODevice* socket = device()) {
        // isFinished covers both close() and a reported disconnect; reading repeats until no bytes
        // are buffered.
        if (isFinished() || socket->bytesAvailable() <= 0)
            return;
        std::vector<std::string> frames;
        {
            trace::Span receiving("receive", "message");
            const QByteArray chunk = socket->readAll();
            if (log::debugEnabled())
                log::debug("Received packet: " + std::to_string(chunk.size()));
            // The skip count is compared before and after the read, so at most one error is logged
            // per read, however many bytes were skipped.
            const auto badHeaders = m_frames.badHeaders;
            frames = readFrames(m_frames, std::string_view(chunk.constData(), chunk.size()));
            if (m_frames.badHeaders != badHeaders)
                log::error("Skipped received bytes that do not start with a frame header (a length above " +
                           std::to_string(kMaxFrameSize) + " bytes); reading on from the next header");
            receiving.setArg(0, "bytes", chunk.size());
            receiving.setArg(1, "frames", static_cast<std::int64_t>(frames.size()));
        }
        for (auto& frame : frames) {
            // A handler may close the transport in the middle of a batch; the rest of that read's
            // frames are then dropped.
            if (isFinished())
                return;
            if (log::debugEnabled())
                log::debug("Received message: " + std::to_string(frame.size()));
            notifyMessage(frameText(std::move(frame)));
        }
    }
}

void StreamTransport::send(std::string_view text)
{
    QIODevice* socket = device();
    // m_connected stays false until the connected signal, so messages sent during the host check
    // or the connect are dropped and logged.
    if (!socket || !m_connected) {
        log::error("Message lost, not connected: " + log::excerpt(text));
        return;
    }
    const std::string frame = encodeFrame(text);
    socket->write(frame.data(), static_cast<qint64>(frame.size()));
    // Logs the payload length, without the header bytes.
    if (log::debugEnabled())
        log::debug("Sending: " + std::to_string(frame.size() - kFrameHeaderSize));
}

void StreamTransport::close()
{
    // Marking finished first makes a pending host-check callback return early and stops further
    // message and disconnect callbacks; clearing done means a pending open never reports.
    markFinished();
    m_openDone = nullptr;
    destroySocket();
}

QIODevice* StreamTransport::device() const
{
    // Each open path sets only its own pointer; if the local one is set, it is the one used.
    if (m_localSocket)
        return m_localSocket.data();
    return m_tcpSocket.data();
}

void StreamTransport::destroySocket()
{
    m_connected = false;
    // QPointer becomes null if the socket was already deleted, so each pointer is checked. Signals
    // are cut before abort so its own error or disconnected signal cannot re-enter this transport,
    // and deleteLater leaves deletion to the event loop because this may run inside one of that
    // socket's signals.
    if (QLocalSocket* socket = m_localSocket.data()) {
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    if (QTcpSocket* socket = m_tcpSocket.data()) {
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    m_localSocket = nullptr;
    m_tcpSocket = nullptr;
}

} // namespace kelvane::net
