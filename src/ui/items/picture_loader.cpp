/*
 * Loads pictures from a resolved source. Byte sources are decoded at once and call `done` before
 * load returns; files and URLs go through one shared QNetworkAccessManager and are decoded in the
 * reply's finished handler. m_reply tracks the single request in flight, so a new load or cancel
 * drops the previous reply and its callback never runs.
 */
#include "ui/items/picture_loader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSvgRenderer>
#include <QUrl>

namespace kelvane::ui {
namespace {

// One manager for the process: it shares connections and the cache between all pictures.
QNetworkAccessManager& networkManager()
{
    // The QPointer lets a new manager be made if the old one was destroyed, such as when the
    // application object that owns it is deleted.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

} // namespace

PictureLoader::~PictureLoader() { cancel(); }

void PictureLoader::cancel()
{
    if (m_reply) {
        // Disconnecting before abort matters: abort emits finished, and that would run `done` for
        // the abandoned load.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_reply = nullptr;
}

Picture PictureLoader::decode(const QByteArray& bytes, bool svg, QSize cacheSize, QString* error)
{
    Picture picture;
    if (svg) {
        auto renderer = std::make_shared<QSvgRenderer>(bytes);
        if (renderer->isValid())
            picture.svg = std::move(renderer);
        else
            *error = QStringLiteral("Not a valid SVG document");
        return picture;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // One missing dimension is derived from the aspect ratio: natural 400×200 with cache size
    // 100×0 gives height 200·100/400 = 50. If the reader cannot report a size, only a fully given
    // cache size scales.
    if (cacheSize.width() > 0 || cacheSize.height() > 0) {
        // One given dimension keeps the picture's aspect ratio.
        const QSize natural = reader.size();
        QSize scaled = cacheSize;
        if (natural.isValid() && scaled.width() <= 0)
            scaled.setWidth(natural.width() * scaled.height() / std::max(1, natural.height()));
        if (natural.isValid() && scaled.height() <= 0)
            scaled.setHeight(natural.height() * scaled.width() / std::max(1, natural.width()));
        if (scaled.width() > 0 && scaled.height() > 0)
            reader.setScaledSize(scaled);
    }
    picture.raster = reader.read();
    if (picture.raster.isNull())
        *error = reader.errorString();
    return picture;
}

void PictureLoader::load(const PictureSource& source, QSize cacheSize, Done done)
{
    // Cancelling first means at most one request is in flight and only the latest load's callback
    // runs.
    cancel();
    using Kind = PictureSource::Kind;
    switch (source.kind) {
    case Kind::error:
        done({}, QString::fromStdString(source.errorMessage));
        return;
    case Kind::svgBytes:
    case Kind::rasterBytes: {
        QString error;
        const QByteArray bytes(reinterpret_cast<const char*>(source.bytes.data()), qsizetype(source.bytes.size()));
        Picture picture = decode(bytes, source.kind == Kind::svgBytes, cacheSize, &error);
        done(std::move(picture), error);
        return;
    }
    case Kind::svgFile:
    case Kind::rasterFile:
    case Kind::svgUrl:
    case Kind::rasterUrl:
        break;
    }
    const bool isFile = source.kind == Kind::svgFile || source.kind == Kind::rasterFile;
    const bool svg = source.kind == Kind::svgFile || source.kind == Kind::svgUrl;
    const QString location = QString::fromStdString(source.location);
    // Local files go through a file URL, so files and remote URLs share the same asynchronous
    // reply path.
    const QUrl url = isFile ? QUrl::fromLocalFile(location) : QUrl(location);
    QNetworkRequest request(url);
    // Redirects are followed unless they lower the security, such as going from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = networkManager().get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, svg, cacheSize, done = std::move(done)] {
        reply->deleteLater();
        // The reply is finished, so clearing m_reply makes isLoading false before `done` runs.
        m_reply = nullptr;
        if (reply->error() != QNetworkReply::NoError) {
            done({}, reply->errorString());
            return;
        }
        QString error;
        Picture picture = decode(reply->readAll(), svg, cacheSize, &error);
        done(std::move(picture), error);
    });
}

} // namespace kelvane::ui
