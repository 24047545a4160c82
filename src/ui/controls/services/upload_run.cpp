#include "ui/controls/services/upload_run.h"

#include "core/util/log.h"
#include "net/http_upload.h"

#include <QFile>
#include <QTimer>
#include <QUrl>

namespace kelvane::ui {

UploadRun::UploadRun(std::shared_ptr<std::vector<PickedFile>> files, std::vector<UploadEntry> entries,
                     std::optional<std::string> pageUri, SendEvent send, std::function<void()> finished,
                     QObject* parent)
    : QObject(parent), m_files(std::move(files)), m_entries(std::move(entries)), m_pageUri(std::move(pageUri)),
      m_send(std::move(send)), m_finishedCallback(std::move(finished))
{
}

UploadRun::~UploadRun() { delete m_upload.data(); }

void UploadRun::start() { next(); }

void UploadRun::next()
{
    while (m_next < m_entries.size()) {
        const UploadEntry& entry = m_entries[m_next++];
        // Pass 1: the entry's file; an entry without one is skipped silently.
        const auto index = findUploadFile(*m_files, entry);
        if (!index)
            continue;
        m_current = (*m_files)[*index];
        m_steps = {};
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
        // Pass 3: the body is the file itself, read piece by piece as the request goes out; its
        // length is the size it has now.
        auto file = std::make_unique<QFile>(QString::fromStdString(m_current.path));
        if (!file->open(QIODevice::ReadOnly)) {
            sendEvent(std::nullopt, "Cannot read " + m_current.path + ": " + file->errorString().toStdString());
            continue;
        }
        const qint64 size = file->size();
        m_upload = new net::HttpUpload(
            QUrl(QString::fromStdString(target.url)), entry.method, std::move(file), size,
            [this](qint64 sent, qint64 total) { onProgress(sent, total); },
            [this](const net::HttpUpload::Outcome& outcome) { onAnswer(outcome.status, outcome.body, outcome.error); },
            this);
        m_upload->start();
        return;
    }
    m_finished = true;
    if (m_finishedCallback)
        m_finishedCallback();
}

void UploadRun::onProgress(qint64 sent, qint64 total)
{
    if (const auto fraction = m_steps.onChunk(sent, total))
        m_send(encodeUploadEvent(m_current.name, *fraction, std::nullopt));
}

void UploadRun::onAnswer(std::optional<int> status, const std::string& body, const std::string& error)
{
    // The request calls back from its own signal handlers: it goes once they are done.
    if (m_upload)
        m_upload->deleteLater();
    m_upload = nullptr;
    if (!status) {
        // No answer at all: the request failed; the file stays picked.
        m_send(encodeUploadEvent(m_current.name, std::nullopt, error));
    } else {
        if (isUploadSuccess(*status))
            m_send(encodeUploadEvent(m_current.name, m_steps.lastFraction(), std::nullopt));
        else
            m_send(encodeUploadEvent(m_current.name, std::nullopt, uploadStatusError(*status, body)));
        // Answered, whatever the status: the file leaves the picked list.
        std::erase(*m_files, m_current);
    }
    // The next request starts from the event loop, not from inside this one's callback.
    QTimer::singleShot(0, this, &UploadRun::next);
}

} // namespace kelvane::ui
