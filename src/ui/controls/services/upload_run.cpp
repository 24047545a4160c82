#include "ui/controls/services/upload_run.h"

#include "core/util/log.h"

#include <QTimer>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kelvane::ui {

UploadRun::UploadRun(std::shared_ptr<std::vector<PickedFile>> files, std::vector<UploadEntry> entries,
                     std::optional<std::string> pageUri, SendEvent send, std::function<void()> finished,
                     QObject* parent)
    : QObject(parent), m_files(std::move(files)), m_entries(std::move(entries)), m_pageUri(std::move(pageUri)),
      m_send(std::move(send)), m_finishedCallback(std::move(finished))
{
}

UploadRun::~UploadRun() = default;

void UploadRun::start() { next(); }

void UploadRun::next()
{
    m_upload.reset();
    while (m_next < m_entries.size()) {
        const UploadEntry& entry = m_entries[m_next++];
        // Pass 1: the entry's file; an entry without one is skipped silently.
        const auto index = findUploadFile(*m_files, entry);
        if (!index)
            continue;
        m_current = (*m_files)[*index];
        auto sendEvent = [this](std::optional<double> progress, const std::optional<std::string>& error) {
            m_send(encodeUploadEvent(m_current.name, progress, error));
        };
        // Pass 2: where it goes; only web addresses are ever asked.
        const UploadTarget target = resolveUploadTarget(entry.uploadUrl, m_pageUri);
        sendEvent(0.0, std::nullopt);
        if (target.error) {
            log::error("Upload of " + m_current.name + " refused: " + *target.error);
            sendEvent(std::nullopt, target.error);
            continue;
        }
        if (!isHttpToken(entry.method)) {
            const std::string error = "Unsupported upload method: " + entry.method;
            log::error("Upload of " + m_current.name + " refused: " + error);
            sendEvent(std::nullopt, error);
            continue;
        }
        // Pass 3: the body is the file itself, read chunk by chunk as the request goes out.
        std::FILE* file = std::fopen(m_current.path.c_str(), "rb");
        struct stat info {};
        int failure = file ? 0 : errno;
        if (file && ::fstat(::fileno(file), &info) != 0)
            failure = errno;
        else if (file && !S_ISREG(info.st_mode))
            failure = EISDIR; // only a file's bytes have a length known beforehand
        if (failure != 0) {
            if (file)
                std::fclose(file);
            sendEvent(std::nullopt, "Cannot read " + m_current.path + ": " + std::strerror(failure));
            continue;
        }
        m_upload = std::make_unique<HttpUpload>(
            HttpUploadRequest{target.url, entry.method}, file, std::int64_t(info.st_size),
            [this](double fraction) { m_send(encodeUploadEvent(m_current.name, fraction, std::nullopt)); },
            [this](HttpUploadResult result) { onDone(std::move(result)); });
        return;
    }
    m_finished = true;
    if (m_finishedCallback)
        m_finishedCallback();
}

void UploadRun::onDone(HttpUploadResult result)
{
    if (!result.status) {
        // No answer at all: the request failed; the file stays picked.
        m_send(encodeUploadEvent(m_current.name, std::nullopt, result.error));
    } else {
        if (isUploadSuccess(*result.status))
            m_send(encodeUploadEvent(m_current.name, result.lastFraction, std::nullopt));
        else
            m_send(encodeUploadEvent(m_current.name, std::nullopt, uploadStatusError(*result.status, result.body)));
        // Answered, whatever the status: the file leaves the picked list.
        std::erase(*m_files, m_current);
    }
    // The next request starts from the event loop, not from inside this one's report.
    QTimer::singleShot(0, this, &UploadRun::next);
}

} // namespace kelvane::ui
