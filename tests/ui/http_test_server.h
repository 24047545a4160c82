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
        // Answers as soon as the request's head is in (as a server refusing a body does), then
        // reads and drops the rest until the client closes; the request is recorded then.
        bool beforeTheBody = false;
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
    int cutShort = 0;              // requests whose client went before the whole body was in

private:
    struct Connection {
        QByteArray head;
        bool inBody = false;
        qint64 expected = 0;
        Request request;
        Answer answer;
        std::unique_ptr<QCryptographicHash> hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    };

    void serve(QTcpSocket* socket)
    {
        auto state = std::make_shared<Connection>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::disconnected, this, [this, state] {
            if (state->inBody && !state->answer.beforeTheBody && state->request.bodySize < state->expected)
                ++cutShort;
        });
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
                c.answer = answerFor(c.request.target);
                if (c.answer.beforeTheBody) {
                    write(socket, c.answer);
                    connect(socket, &QTcpSocket::disconnected, this, [this, state] {
                        state->request.sha256 = state->hash->result();
                        requests.push_back(state->request);
                    });
                }
                consume(c, rest);
            } else {
                consume(c, socket->readAll());
            }
            if (c.answer.beforeTheBody || c.request.bodySize < c.expected)
                return;
            c.request.sha256 = c.hash->result();
            requests.push_back(c.request);
            write(socket, c.answer);
            socket->disconnectFromHost();
            c.inBody = false;
            c.expected = -1;
        });
    }

    Answer answerFor(const QByteArray& target) const
    {
        const qsizetype query = target.indexOf('?');
        return m_answers.value(query < 0 ? target : target.left(query), Answer{});
    }
    static void write(QTcpSocket* socket, const Answer& a)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Length: " +
                      QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body);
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
