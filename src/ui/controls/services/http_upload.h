#pragma once
// One streamed HTTP upload: a file sent as the body of a request of known length by libcurl on a
// worker thread of its own, read from disk as the request goes out (never whole in memory). The
// worker tells the owner's thread of each tenth of the file it hands on and, at the end, of the
// answer (status and body) or of the failure; both arrive through the owner's event loop.
//
// Dropping the owner cancels the request without waiting for it: the worker stops at libcurl's next
// call-back and tells nobody. At the program's exit, workers still running are told to stop and
// given a moment to do so.

#include <QObject>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

struct HttpUploadRequest {
    std::string url;    // http or https
    std::string method; // an HTTP token, checked by the caller
    std::string contentType = "application/octet-stream";
};

// How an upload ended: answered (`status` with the answer's `body`), or failed (`error`).
struct HttpUploadResult {
    std::optional<int> status;
    std::string body;
    std::string error;
    double lastFraction = 0; // the last fraction of the file handed on
};

class HttpUpload final : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(double fraction)>;
    using Done = std::function<void(HttpUploadResult)>;

    // Starts the request at once. `file` is open for reading and holds `size` bytes: exactly that
    // many are sent. `progress` hears each fraction that reached the next tenth (at most one per
    // chunk; never 1, which is left to `done`). O(1) here.
    HttpUpload(HttpUploadRequest request, std::FILE* file, std::int64_t size, Progress progress, Done done,
               QObject* parent = nullptr);
    // Cancels a request still under way; it calls nothing more. Never waits.
    ~HttpUpload() override;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace kelvane::ui
