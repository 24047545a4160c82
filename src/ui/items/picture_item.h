#pragma once
// The item that draws one picture, raster or SVG, fitted, aligned and repeated in its box,
// clipped to rounded corners and tinted with a colour through a blend mode. It paints with
// QPainter, so it looks the same on the GPU and on the software renderer.

#include "core/value/geometry.h"
#include "core/value/image.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>

#include <memory>
#include <optional>

class QSvgRenderer;

namespace kelvane::ui {

// A decoded picture: exactly one of the two is set.
struct Picture {
    QImage raster;
    std::shared_ptr<QSvgRenderer> svg;
    [[nodiscard]] bool isNull() const { return raster.isNull() && !svg; }
    [[nodiscard]] QSizeF naturalSize() const;
};

struct PictureOptions {
    BoxFit fit = BoxFit::scaleDown;
    Alignment alignment;                // centre
    ImageRepeat repeat = ImageRepeat::noRepeat;
    std::optional<QColor> tint;
    BlendMode tintMode = BlendMode::srcIn;
    BorderRadius radius;                // zero: no clip
    bool circle = false;                // clip to the inscribed circle instead
    FilterQuality quality = FilterQuality::low;
    bool antiAlias = false;
    friend bool operator==(const PictureOptions&, const PictureOptions&) = default;
};

class PictureItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit PictureItem(QQuickItem* parent = nullptr);

    // Shows `picture`; its natural size becomes the implicit size.
    void setPicture(Picture picture);
    void clear();
    [[nodiscard]] const Picture& picture() const { return m_picture; }
    void setOptions(const PictureOptions& options);
    [[nodiscard]] const PictureOptions& options() const { return m_options; }

    void paint(QPainter* painter) override;

    // Where a picture of `natural` size lands in `box` for `fit` and `alignment`.
    [[nodiscard]] static QRectF fittedRect(QSizeF natural, QSizeF box, BoxFit fit, Alignment alignment);
    // The QPainter mode closest to `mode` (the non-separable ones have none: they draw source-atop).
    [[nodiscard]] static QPainter::CompositionMode compositionMode(BlendMode mode);

private:
    void drawPicture(QPainter* painter, const QRectF& target) const;

    Picture m_picture;
    PictureOptions m_options;
};

} // namespace kelvane::ui
