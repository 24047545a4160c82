#include "host/exit_code_listener.h"

#include "core/util/log.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kelvane::host {
namespace {

constexpr int kListenBacklog = 4;

// QLocalServer would put a relative name under the temporary directory; binding the socket here
// keeps it relative to the current directory, where the Python side looks for it.
std::optional<QString> bindUnixSocket(const QByteArray& path, int& descriptor)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return "unusable socket path " + QString::fromLocal8Bit(path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));

    descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return QStringLiteral("cannot create the exit-code socket: ") + QString::fromLocal8Bit(std::strerror(errno));
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(descriptor, kListenBacklog) != 0) {
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(descriptor);
        descriptor = -1;
        return "cannot listen on " + QString::fromLocal8Bit(path) + ": " + error;
    }
    return std::nullopt;
}

} // namespace

ExitCodeListener::ExitCodeListener(QString consoleLogPath, DecisionHandler onDecision)
    : m_consoleLogPath(std::move(consoleLogPath)), m_onDecision(std::move(onDecision))
{
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] { acceptPendingConnections(); });
}

ExitCodeListener::~ExitCodeListener()
{
    // Open connections die with the server and report their end while doing so: not to a
    // listener that is going away.
    for (QLocalSocket* connection : m_server.findChildren<QLocalSocket*>())
        connection->disconnect();
    close();
}

std::optional<QString> ExitCodeListener::listen(const QString& socketPath)
{
    if (m_server.isListening() || m_decided)
        return QStringLiteral("the exit-code listener is already in use");
    const QString absolutePath = QDir::current().absoluteFilePath(socketPath);
    if (QFile::exists(absolutePath) && !QFile::remove(absolutePath))
        return "cannot remove the leftover socket file " + absolutePath;
    int descriptor = -1;
    if (auto error = bindUnixSocket(QFile::encodeName(socketPath), descriptor))
        return error;
    m_boundSocketFile = absolutePath;
    if (!m_server.listen(descriptor)) {
        ::close(descriptor);
        close();
        return "cannot listen on " + socketPath + ": " + m_server.errorString();
    }
    return std::nullopt;
}

void ExitCodeListener::close()
{
    m_server.close();
    if (!m_boundSocketFile.isEmpty()) {
        QFile::remove(m_boundSocketFile);
        m_boundSocketFile.clear();
    }
}

void ExitCodeListener::acceptPendingConnections()
{
    while (QLocalSocket* connection = m_server.nextPendingConnection()) {
        // A Unix-domain peer has no address or port; the line keeps its usual shape.
        log::debug("Connection from: " + m_boundSocketFile.toStdString() + ":0");
        QObject::connect(connection, &QLocalSocket::readyRead, connection,
                         [this, connection] { m_received += connection->readAll(); });
        QObject::connect(connection, &QLocalSocket::disconnected, connection,
                         [this, connection] { connectionEnded(connection); });
        QObject::connect(connection, &QLocalSocket::errorOccurred, connection,
                         [this, connection](QLocalSocket::LocalSocketError) { connectionEnded(connection); });
        // The peer may have sent everything and gone before this connection was picked up.
        if (connection->bytesAvailable() > 0)
            m_received += connection->readAll();
        if (connection->state() == QLocalSocket::UnconnectedState)
            connectionEnded(connection);
    }
}

void ExitCodeListener::connectionEnded(QLocalSocket* connection)
{
    m_received += connection->readAll();
    // Detached from the server, so that a handler destroying this listener cannot delete the
    // connection while it is still emitting the signal that brought us here.
    connection->disconnect();
    connection->setParent(nullptr);
    connection->deleteLater();
    if (m_decided)
        return;
    m_decided = true;
    close();
    const ExitDecision decision = decideOnExit(m_received, m_consoleLogPath);
    // Last: the handler may destroy this listener.
    const DecisionHandler onDecision = m_onDecision;
    onDecision(decision);
}

} // namespace kelvane::host
