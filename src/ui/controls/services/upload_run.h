#pragma once
// One run of the file picker's "upload" list: the entries one after the other, each file streamed
// from disk as the body of an HTTP request of known length (never read into memory whole, sent by a
// worker thread: see HttpUpload), with a progress event per tenth and an answer or error event at
// the end.

#include "core/services/uploads.h"
#include "ui/controls/services/http_upload.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

class UploadRun final : public QObject {
    Q_OBJECT
public:
    // Sends the data of one "upload" event.
    using SendEvent = std::function<void(const std::string& data)>;

    // `files` is the picker's list: a file that was uploaded leaves it. `pageUri` resolves
    // addresses without a host.
    UploadRun(std::shared_ptr<std::vector<PickedFile>> files,
              std::vector<UploadEntry> entries, std::optional<std::string> pageUri, SendEvent send,
              std::function<void()> finished, QObject* parent = nullptr);
    // Stops the upload under way without waiting for it; it sends nothing more.
    ~UploadRun() override;

    // Starts the first upload. O(1) here; the uploads run on the event loop.
    void start();
    [[nodiscard]] bool isFinished() const { return m_finished; }

private:
    // Starts the next entry that has a file; the end of the list finishes the run.
    void next();
    void onDone(HttpUploadResult result);

    std::shared_ptr<std::vector<PickedFile>> m_files;
    std::vector<UploadEntry> m_entries;
    std::optional<std::string> m_pageUri;
    SendEvent m_send;
    std::function<void()> m_finishedCallback;
    std::size_t m_next = 0;
    std::unique_ptr<HttpUpload> m_upload;
    PickedFile m_current;
    bool m_finished = false;
};

} // namespace kelvane::ui
