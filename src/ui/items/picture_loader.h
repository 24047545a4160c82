#pragma once
// Loads the picture of a resolved source without blocking the UI thread: bytes are decoded at
// once; files and URLs are read through QNetworkAccessManager and decoded when they arrive.

#include "core/decode/image_source.h"
#include "ui/items/picture_item.h"

#include <QObject>
#include <QPointer>

#include <functional>

#include <QNetworkReply>

namespace kelvane::ui {

class PictureLoader : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(Picture picture, QString error)>;

    explicit PictureLoader(QObject* parent = nullptr) : QObject(parent) {}
    ~PictureLoader() override;

    // Starts loading `source`, abandoning any load in progress; `done` runs once, later for
    // files and URLs, at once for bytes. A cache size, when set, decodes rasters at that size.
    void load(const PictureSource& source, QSize cacheSize, Done done);
    void cancel();
    [[nodiscard]] bool isLoading() const { return bool(m_reply); }

    // Decodes `bytes` as SVG or as any raster format Qt's image plug-ins read.
    [[nodiscard]] static Picture decode(const QByteArray& bytes, bool svg, QSize cacheSize, QString* error);

private:
    QPointer<QNetworkReply> m_reply;
};

} // namespace kelvane::ui
