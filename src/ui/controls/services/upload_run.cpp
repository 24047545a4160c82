#include "ui/controls/services/upload_run.h"

#include "core/util/log.h"

#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace kelvane::ui {

UploadRun::UploadRun(QNetworkAccessManager& network, std::shared_ptr<std::vector<PickedFile>> files,
                     std::vector<UploadEntry> entries, std::optional<std::string> pageUri, SendEvent send,
                     std::function<void()> finished, QObject* parent)
    : QObject(parent), m_network(network), m_files(std::move(files)), m_entries(std::move(entries)),
      m_pageUri(std::move(pageUri)), m_send(std::move(send)), m_finishedCallback(std::move(finished))
{
}

UploadRun::~UploadRun()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply.data();
    }
}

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
        if (!isHttpToken(entry.method)) {
            const std::string error = "Unsupported upload method: " + entry.method;
            log::error("Upload of " + m_current.name + " refused: " + error);
            sendEvent(std::nullopt, error);
            continue;
        }
        // Pass 3: the body is the file itself, read chunk by chunk as the request goes out.
        auto file = std::make_unique<QFile>(QString::fromStdString(m_current.path));
        if (!file->open(QIODevice::ReadOnly)) {
            sendEvent(std::nullopt, "Cannot read " + m_current.path + ": " + file->errorString().toStdString());
            continue;
        }
        QNetworkRequest request(QUrl(QString::fromStdString(target.url)));
        request.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        m_reply = m_network.sendCustomRequest(request, QByteArray::fromStdString(entry.method), file.get());
        file.release()->setParent(m_reply);
        connect(m_reply, &QNetworkReply::uploadProgress, this, &UploadRun::onProgress);
        connect(m_reply, &QNetworkReply::finished, this, &UploadRun::onReplyFinished);
        return;
    }
    m_finished = true;
    if (m_finishedCallback)
        m_finishedCallback();
}

void UploadRun::onProgress(qint64 sent, qint64 total)
{
    if (total <= 0 && m_current.size > 0)
        return; // the size is not known yet
    if (const auto fraction = m_steps.onChunk(sent, total > 0 ? total : 0))
        m_send(encodeUploadEvent(m_current.name, *fraction, std::nullopt));
}

void UploadRun::onReplyFinished()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // No answer at all: the request failed; the file stays picked.
        m_send(encodeUploadEvent(m_current.name, std::nullopt, reply->errorString().toStdString()));
    } else {
        const int code = status.toInt();
        if (isUploadSuccess(code))
            m_send(encodeUploadEvent(m_current.name, m_steps.lastFraction(), std::nullopt));
        else
            m_send(encodeUploadEvent(m_current.name, std::nullopt,
                                     uploadStatusError(code, reply->readAll().toStdString())));
        // Answered, whatever the status: the file leaves the picked list.
        std::erase(*m_files, m_current);
    }
    // The next request starts from the event loop, not from inside the reply's signal.
    QTimer::singleShot(0, this, &UploadRun::next);
}

} // namespace kelvane::ui
