#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for upload tests: it reads each request's body as it
// arrives (hashing it, never keeping it), and answers with the status and body the test chose
// for the request's path.

#include <QCryptographicHash>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <vector>

namespace kelvane::ui::testing {

class HttpTestServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query
        QByteArray contentLength;
        qint64 bodySize = 0;
        QByteArray sha256;
    };
    struct Answer {
        int status = 200;
        QByteArray body;
    };

    HttpTestServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    [[nodiscard]] QByteArray url(const QByteArray& path) const
    {
        return "http://127.0.0.1:" + QByteArray::number(port()) + path;
    }
    // The answer for a path (query left out); 200 with no body unless set.
    void answer(const QByteArray& path, Answer answer) { m_answers[path] = std::move(answer); }

    std::vector<Request> requests; // complete ones, in the order they ended

private:
    struct Connection {
        QByteArray head;
        bool inBody = false;
        qint64 expected = 0;
        Request request;
        std::unique_ptr<QCryptographicHash> hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    };

    void serve(QTcpSocket* socket)
    {
        auto state = std::make_shared<Connection>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, state] {
            Connection& c = *state;
            if (!c.inBody) {
                c.head += socket->readAll();
                const qsizetype end = c.head.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray rest = c.head.mid(end + 4);
                const QList<QByteArray> lines = c.head.left(end).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                c.request.method = first.value(0);
                c.request.target = first.value(1);
                for (const QByteArray& line : lines.mid(1)) {
                    const qsizetype colon = line.indexOf(':');
                    if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                        c.request.contentLength = line.mid(colon + 1).trimmed();
                }
                c.expected = c.request.contentLength.toLongLong();
                c.inBody = true;
                consume(c, rest);
            } else {
                consume(c, socket->readAll());
            }
            if (c.request.bodySize < c.expected)
                return;
            c.request.sha256 = c.hash->result();
            requests.push_back(c.request);
            const QByteArray path = c.request.target.left(c.request.target.indexOf('?') < 0
                                                              ? c.request.target.size()
                                                              : c.request.target.indexOf('?'));
            const Answer a = m_answers.value(path, Answer{});
            socket->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Length: " +
                          QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body);
            socket->disconnectFromHost();
            c.inBody = false;
            c.expected = -1;
        });
    }

    static void consume(Connection& c, const QByteArray& bytes)
    {
        c.request.bodySize += bytes.size();
        c.hash->addData(bytes);
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
};

} // namespace kelvane::ui::testing
