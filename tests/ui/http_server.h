/*
 * Each accepted socket gets its own readyRead handler, which calls answer, and the socket is
 * deleted once it disconnects. Because answer writes one response and then closes the socket, each
 * connection serves one request. Tests fill files and read requests directly.
 */
#pragma once
// A real local HTTP server for tests: answers GET requests from a table of paths, anything else
// with a 404, and counts the requests it answered.
#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>

namespace kelvane::ui {

class HttpServer : public QObject {
public:
    std::map<QByteArray, QByteArray> files;
    int requests = 0;

    HttpServer()
    {
        // Listens on any free port of the loopback address; url reads back that port.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    [[nodiscard]] std::string url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path;
    }

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        // Only a read that holds the blank line ending the head is answered and counted.
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests;
        // The path is the second space-separated word of the request line, query included: "GET
        // /a?x HTTP/1.1" gives "/a?x".
        const QByteArray path = request.split(' ').value(1);
        auto it = files.find(path);
        const QByteArray body = it == files.end() ? QByteArray("missing") : it->second;
        socket->write((it == files.end() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n") +
                      QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
};

} // namespace kelvane::ui
