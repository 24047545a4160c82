#pragma once
// The Python side's end of a stream connection, for tests: a listening server that accepts one
// client at a time and reads and writes length-prefixed frames with its own, independent framing.

#include "net/private_host.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>
#include <vector>

namespace kelvane::net::testing {

// Generous: a condition that holds is seen at once; the deadline only bounds a failure.
inline constexpr int kWaitMs = 5000;

template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs = kWaitMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// Runs what the event loop has ready, without waiting for anything new: enough to see a callback
// that should not come, once the socket that could cause it is gone.
inline void settle()
{
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

inline std::string frameOf(const std::string& payload)
{
    std::string frame(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), frame.data());
    return frame + payload;
}

// Reads frames from whichever socket the server accepted last.
class FramedPeer {
public:
    std::vector<std::string> received;
    int connections = 0;
    // The client closed its end of the last connection: everything it sent before has arrived.
    bool clientClosed = false;

    // Raw bytes onto the wire.
    void write(const std::string& bytes)
    {
        if (m_socket) {
            m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
            flush();
        }
    }
    void sendMessage(const std::string& text) { write(frameOf(text)); }
    void sendJson(const nlohmann::json& message) { sendMessage(message.dump()); }

    // The received message at `index` as JSON (null when absent).
    [[nodiscard]] nlohmann::json json(std::size_t index) const
    {
        return index < received.size() ? nlohmann::json::parse(received[index]) : nlohmann::json();
    }
    [[nodiscard]] nlohmann::json last() const { return received.empty() ? nlohmann::json() : json(received.size() - 1); }
    bool waitForMessages(std::size_t count) { return waitUntil([&] { return received.size() >= count; }); }
    bool waitForConnections(int count) { return waitUntil([&] { return connections >= count; }); }
    bool waitForClientClose() { return waitUntil([&] { return clientClosed; }); }

    void closeClient()
    {
        if (m_socket)
            m_socket->close();
    }

protected:
    void adopt(QIODevice* socket)
    {
        ++connections;
        m_socket = socket;
        m_pending.clear();
        clientClosed = false;
        QObject::connect(socket, &QIODevice::readChannelFinished, socket, [this, socket] {
            if (socket == m_socket) {
                read(socket->readAll());
                clientClosed = true;
            }
        });
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] {
            if (socket == m_socket)
                read(socket->readAll());
        });
    }
    virtual void flush() = 0;
    QPointer<QIODevice> m_socket;

private:
    void read(const QByteArray& bytes)
    {
        m_pending.append(bytes);
        while (m_pending.size() >= 4) {
            const auto length = qFromBigEndian<quint32>(m_pending.constData());
            if (m_pending.size() < 4 + qsizetype(length))
                return;
            received.emplace_back(m_pending.constData() + 4, length);
            m_pending.remove(0, 4 + qsizetype(length));
        }
    }
    QByteArray m_pending;
};

class LocalPeer : public FramedPeer {
public:
    explicit LocalPeer(QString path = {}) : m_path(path.isEmpty() ? m_dir.filePath("trosk_test.sock") : path)
    {
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
            while (QLocalSocket* socket = m_server.nextPendingConnection())
                adopt(socket);
        });
    }
    bool listen()
    {
        QLocalServer::removeServer(m_path);
        return m_server.listen(m_path);
    }
    void stop() { m_server.close(); }
    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] std::string address() const { return m_path.toStdString(); }

protected:
    void flush() override
    {
        if (auto* socket = qobject_cast<QLocalSocket*>(m_socket.data()))
            socket->flush();
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QLocalServer m_server;
};

class TcpPeer : public FramedPeer {
public:
    TcpPeer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                adopt(socket);
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    [[nodiscard]] std::string address() const { return "tcp://127.0.0.1:" + std::to_string(m_server.serverPort()); }

protected:
    void flush() override
    {
        if (auto* socket = qobject_cast<QTcpSocket*>(m_socket.data()))
            socket->flush();
    }

private:
    QTcpServer m_server;
};

// A TCP port on the loopback that refuses connections: a socket is bound to it and never listens,
// and is held for the whole run, so no other process can take the port between look and use.
inline quint16 closedTcpPort()
{
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return quint16(0);
        return quint16(ntohs(address.sin_port));
    }();
    return port;
}

// The real host classification with a resolver that finds no name, as for a host that does not
// exist: no test waits on the network's name service.
inline void noNameResolves(const QString& host, QObject* context, PrivateHostDone done)
{
    classifyHost(host, context, std::move(done), [](const QString&, QObject*, HostFound found) { found({}); });
}

// A host check that calls every host remote: a real socket on the loopback behaves like a far peer.
inline void everyHostIsRemote(const QString&, QObject*, PrivateHostDone done) { done(false, {}, {}); }

} // namespace kelvane::net::testing
