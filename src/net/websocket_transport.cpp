/*
 * Opens a WebSocket to the endpoint derived from a page address after the host check has judged
 * the host. Text messages go straight to on-message; binary ones are logged and ignored. Before
 * the connection is up, an error or a close fails the open through finishOpen. After it, errors
 * are only logged and the close that follows reports the disconnect. destroySocket detaches and
 * aborts the socket on every ending.
 */
#include "net/websocket_transport.h"

#include "core/util/log.h"

#include <QWebSocket>

namespace kelvane::net {
namespace {
const QString kConnectError = QStringLiteral("WebSocket connect error: ");
}

// Only one slash is stripped at each end: "//a//" becomes "/a/", then "/a//", then "/a//ws".
QString webSocketEndpointPath(const QString& pagePath)
{
    QString path = pagePath;
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    if (path.endsWith(u'/'))
        path.chop(1);
    if (!path.isEmpty())
        path += u'/';
    return path + QStringLiteral("ws");
}

QUrl webSocketEndpoint(const QUrl& pageAddress)
{
    QUrl url;
    // Any scheme other than "https", "http" included, becomes "ws".
    url.setScheme(pageAddress.scheme() == QStringLiteral("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(pageAddress.host());
    // port() gives -1 when the page address names no port, which leaves the port unset, so the
    // scheme's default applies.
    url.setPort(pageAddress.port());
    url.setPath(u'/' + webSocketEndpointPath(pageAddress.path()));
    return url;
}

WebSocketTransport::WebSocketTransport(const std::string& address, TransportCallbacks callbacks, HostCheck hostCheck)
    : Transport(std::move(callbacks)),
      m_url(webSocketEndpoint(QUrl(QString::fromStdString(address)))),
      m_hostCheck(std::move(hostCheck))
{
}

WebSocketTransport::~WebSocketTransport() { destroySocket(); }

void WebSocketTransport::open(OpenDone done)
{
    m_openDone = std::move(done);
    log::debug("Connecting to WebSocket server " + m_url.toString().toStdString() + "...");
    // The socket connects by the URL's name (TLS checks the certificate against it, and the
    // handshake names it), not by the address the check found.
    m_hostCheck(m_url.host(), this, [this](std::optional<bool> isPrivate, const std::string& error, const QHostAddress&) {
        if (isFinished())
            return; // closed while the name was being looked up
        // An empty isPrivate means the check failed; the address it found is not used.
        if (!isPrivate) {
            finishOpen(kConnectError.toStdString() + error);
            return;
        }
        // Only whether the peer is local is recorded; the reconnect interval is the same for every
        // host.
        m_isLocal = *isPrivate;
        auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        m_socket = socket;
        QObject::connect(socket, &QWebSocket::connected, this, [this] {
            m_connected = true;
            finishOpen(std::nullopt);
        });
        QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                         [this](const QString& text) { notifyMessage(text.toStdString()); });
        QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [](const QByteArray& data) {
            log::error("Ignored a WebSocket message that is not text (" + std::to_string(data.size()) + " bytes)");
        });
        // qOverload picks the signal out of the overloaded name.
        QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this](QAbstractSocket::SocketError) { onError(); });
        QObject::connect(socket, &QWebSocket::disconnected, this, [this] { onClosed(); });
        socket->open(m_url);
    });
}

void WebSocketTransport::onError()
{
    // The socket may already be gone when the error arrives, so a fallback text is used.
    const std::string text = m_socket ? m_socket->errorString().toStdString() : std::string("socket gone");
    // Before the connection is up, the error fails the open and destroys the socket, so no later
    // close reports anything.
    if (!m_connected) {
        finishOpen(kConnectError.toStdString() + text);
        return;
    }
    // The close that follows an error reports the disconnect.
    log::debug("WebSocket stream error: " + text);
}

void WebSocketTransport::onClosed()
{
    if (!m_connected) {
        finishOpen(kConnectError.toStdString() + "connection closed");
        return;
    }
    log::debug("WebSocket stream closed");
    // Destroying before notifying cuts the socket's signals, so nothing from it reaches this
    // transport after the disconnect is reported.
    destroySocket();
    notifyDisconnected();
}

void WebSocketTransport::finishOpen(const std::optional<std::string>& error)
{
    // Only a failure ends the transport; done is swapped out first, so it runs at most once.
    if (error) {
        destroySocket();
        markFinished();
    }
    if (auto done = std::exchange(m_openDone, nullptr))
        done(error);
}

void WebSocketTransport::send(std::string_view text)
{
    // Messages sent before the connected signal, or after any ending, are dropped and logged only
    // at debug level.
    if (!m_socket || !m_connected) {
        log::debug("WebSocket not open; message dropped");
        return;
    }
    m_socket->sendTextMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void WebSocketTransport::close()
{
    // Marking finished first makes a pending host-check callback return early; the cleared done
    // never runs.
    markFinished();
    m_openDone = nullptr;
    destroySocket();
}

void WebSocketTransport::destroySocket()
{
    m_connected = false;
    // Signals are cut before abort so the abort cannot call onError or onClosed; deletion is left
    // to the event loop.
    if (QWebSocket* socket = m_socket.data()) {
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    m_socket = nullptr;
}

} // namespace kelvane::net
