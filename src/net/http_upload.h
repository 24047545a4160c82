#pragma once
// One HTTP/1.1 request whose body is a file streamed from disk: the head, then the file read in
// pieces as the socket drains (never the whole file in memory), over TCP or TLS (the peer's
// certificate checked as Qt checks it by default). Everything runs on the thread's event loop:
// the socket is written in large pieces as soon as it has room, which keeps a local transfer
// near the speed of the disk and the loopback device.

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QTcpSocket;

namespace kelvane {
class HttpResponseReader;
}

namespace kelvane::net {

class HttpUpload final : public QObject {
public:
    struct Outcome {
        std::optional<int> status; // the answer's status; absent when the request failed
        std::string body;          // the answer's body
        std::string error;         // why the request failed (no status)
    };
    // Bytes of the body handed to the network so far, of `total`.
    using Progress = std::function<void(qint64 sent, qint64 total)>;
    using Finished = std::function<void(const Outcome&)>;

    // `body` is open for reading and holds at least `size` bytes; exactly `size` bytes are sent.
    HttpUpload(QUrl url, std::string method, std::unique_ptr<QIODevice> body, qint64 size, Progress progress,
               Finished finished, QObject* parent = nullptr);
    // Stops a request under way; it calls back no more.
    ~HttpUpload() override;

    // Connects and sends. `finished` is called once, later, from the event loop, also when the
    // address or method cannot be used. O(1) here.
    void start();

private:
    void onConnected();
    void onBytesWritten(qint64 bytes);
    void onReadyRead();
    void onClosed(const QString& socketError);
    // Fills the socket's buffer up to its high-water mark from the file.
    void pump();
    void finish(Outcome outcome);
    void fail(std::string error) { finish({std::nullopt, {}, std::move(error)}); }

    QUrl m_url;
    std::string m_method;
    std::unique_ptr<QIODevice> m_body;
    qint64 m_size = 0;
    Progress m_progress;
    Finished m_finished;
    QPointer<QTcpSocket> m_socket;
    std::unique_ptr<HttpResponseReader> m_answer;
    qint64 m_headSize = 0;
    qint64 m_queued = 0;  // body bytes handed to the socket
    qint64 m_written = 0; // head and body bytes the socket wrote to the network
    bool m_done = false;
};

} // namespace kelvane::net
