#include "net/http_upload.h"

#include "core/services/http_response.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace kelvane::net {
namespace {

constexpr qint64 kPieceBytes = 256 * 1024;    // read from the file at a time
constexpr qint64 kHighWaterBytes = 1 << 20;   // the socket's buffer is filled up to this
constexpr int kHttpPort = 80, kHttpsPort = 443;

// Whether a part of the request line or Host field holds nothing that could end it early.
bool isPlainText(const QByteArray& text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

} // namespace

HttpUpload::HttpUpload(QUrl url, std::string method, std::unique_ptr<QIODevice> body, qint64 size, Progress progress,
                       Finished finished, QObject* parent)
    : QObject(parent), m_url(std::move(url)), m_method(std::move(method)), m_body(std::move(body)), m_size(size),
      m_progress(std::move(progress)), m_finished(std::move(finished)), m_answer(std::make_unique<HttpResponseReader>())
{
}

HttpUpload::~HttpUpload()
{
    m_done = true;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        delete m_socket.data();
    }
}

void HttpUpload::start()
{
    // Pass 1: only what can stand in a request line and a Host field goes out.
    const QString scheme = m_url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    const QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    QByteArray target = m_url.path(QUrl::FullyEncoded).toUtf8();
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toUtf8();
    std::optional<std::string> refusal;
    if (!m_url.isValid() || (scheme != QLatin1String("http") && !secure) || host.isEmpty() || !isPlainText(host) ||
        !isPlainText(target))
        refusal = "Unsupported upload URL: " + m_url.toString().toStdString();
    else if (!isHttpToken(m_method))
        refusal = "Unsupported upload method: " + m_method;
    else if (secure && !QSslSocket::supportsSsl())
        refusal = "HTTPS is not available on this machine";
    if (refusal) {
        // Reported from the event loop, as every other outcome is.
        QTimer::singleShot(0, this, [this, why = *refusal] { fail(why); });
        return;
    }
    const int defaultPort = secure ? kHttpsPort : kHttpPort;
    const int port = m_url.port(defaultPort);
    QByteArray hostField = host.contains(':') ? '[' + host + ']' : host;
    if (port != defaultPort)
        hostField += ':' + QByteArray::number(port);
    const std::string head = httpRequestHead(m_method, target.toStdString(), hostField.toStdString(), m_size);
    m_headSize = qint64(head.size());

    // Pass 2: connect; the head and the body go out once the connection (and its encryption) is up.
    QTcpSocket* socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    m_socket = socket;
    auto sendHead = [this, head] {
        m_socket->write(head.data(), qint64(head.size()));
        onConnected();
    };
    if (secure)
        connect(static_cast<QSslSocket*>(socket), &QSslSocket::encrypted, this, sendHead);
    else
        connect(socket, &QTcpSocket::connected, this, sendHead);
    connect(socket, &QTcpSocket::bytesWritten, this, &HttpUpload::onBytesWritten);
    connect(socket, &QTcpSocket::readyRead, this, &HttpUpload::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, [this] { onClosed({}); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        onClosed(m_socket ? m_socket->errorString() : QString());
    });
    const QString hostName = m_url.host();
    if (secure)
        static_cast<QSslSocket*>(socket)->connectToHostEncrypted(hostName, quint16(port));
    else
        socket->connectToHost(hostName, quint16(port));
}

void HttpUpload::onConnected()
{
    if (m_size == 0 && m_progress)
        m_progress(0, 0);
    pump();
}

void HttpUpload::pump()
{
    // The file is read only as fast as the network takes it: at most the high-water mark waits in
    // the socket's buffer, so memory stays flat whatever the file's size.
    QByteArray piece;
    while (!m_done && m_socket && m_queued < m_size && m_socket->bytesToWrite() < kHighWaterBytes) {
        piece.resize(qsizetype(std::min(kPieceBytes, m_size - m_queued)));
        const qint64 read = m_body->read(piece.data(), piece.size());
        if (read <= 0)
            return fail(read < 0 ? "Cannot read the file: " + m_body->errorString().toStdString()
                                 : std::string("The file became shorter than its size while it was uploaded"));
        m_socket->write(piece.constData(), read);
        m_queued += read;
    }
}

void HttpUpload::onBytesWritten(qint64 bytes)
{
    m_written += bytes;
    const qint64 sent = std::clamp<qint64>(m_written - m_headSize, 0, m_size);
    if (m_progress && sent > 0)
        m_progress(sent, m_size);
    pump();
}

void HttpUpload::onReadyRead()
{
    if (m_done || !m_socket)
        return;
    const QByteArray bytes = m_socket->readAll();
    switch (m_answer->feed(std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
    case HttpResponseReader::State::reading:
        return;
    case HttpResponseReader::State::complete:
        // An answer ends the request, also one that came before the whole body went out.
        return finish({m_answer->status(), m_answer->body(), {}});
    case HttpResponseReader::State::malformed:
        return fail("Invalid answer from the upload endpoint: " + m_answer->error());
    }
}

void HttpUpload::onClosed(const QString& socketError)
{
    if (m_done || !m_socket)
        return;
    // What the peer sent before it closed is still to be read: an answer may be whole in it.
    onReadyRead();
    if (m_done)
        return;
    const bool peerClosed = socketError.isEmpty() || m_socket->error() == QAbstractSocket::RemoteHostClosedError;
    if (peerClosed && m_answer->finish() == HttpResponseReader::State::complete)
        return finish({m_answer->status(), m_answer->body(), {}});
    if (!socketError.isEmpty())
        return fail(socketError.toStdString());
    fail("Invalid answer from the upload endpoint: " + m_answer->error());
}

void HttpUpload::finish(Outcome outcome)
{
    if (m_done)
        return;
    m_done = true;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_body.reset();
    if (auto finished = std::exchange(m_finished, nullptr))
        finished(outcome);
}

} // namespace kelvane::net
