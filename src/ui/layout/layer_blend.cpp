#include "layout/layer_blend.h"

#include "controls/display/picture_item.h"
#include "controls/qt_values.h"
#include "layout/decoration_item.h"

#include <QPainter>

namespace kelvane::ui {

QBrush BlendOverlay::brush(const QRectF& bounds) const
{
    if (gradient)
        return DecorationItem::gradientBrush(*gradient, bounds);
    return QBrush(toQColor(color));
}

QPainterPath BlendOverlay::clipPath(const QRectF& bounds) const
{
    if (!clipRadius)
        return {};
    BoxDecoration shape;
    shape.borderRadius = clipRadius;
    return DecorationItem::outline(bounds, shape);
}

namespace {
// Modulate multiplies every premultiplied channel, alpha included, so the overlay's transparent
// parts hide the content and the content's transparent parts stay transparent. QPainter has no
// such mode (its multiply composes source-over), so it is done by hand.
void modulate(QImage& content, const QImage& overlay)
{
    for (int y = 0; y < content.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(content.scanLine(y));
        const auto* over = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
        for (int x = 0; x < content.width(); ++x) {
            const QRgb c = out[x], o = over[x];
            auto mul = [](int a, int b) { return (a * b + 127) / 255; };
            out[x] = qRgba(mul(qRed(c), qRed(o)), mul(qGreen(c), qGreen(o)), mul(qBlue(c), qBlue(o)),
                           mul(qAlpha(c), qAlpha(o)));
        }
    }
}
} // namespace

QImage blendLayer(const QImage& content, const BlendOverlay& overlay, const QRectF& bounds)
{
    QImage result = content.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull() || bounds.isEmpty())
        return result;
    // The overlay is painted in the bounds' coordinates, scaled onto the image's pixels.
    const QTransform toPixels = QTransform::fromTranslate(-bounds.x(), -bounds.y()) *
                                QTransform::fromScale(result.width() / bounds.width(), result.height() / bounds.height());
    const QRectF target(QPointF(0, 0), result.size());
    if (overlay.mode == BlendMode::modulate) {
        QImage painted(result.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        QPainter p(&painted);
        p.setTransform(toPixels);
        p.fillRect(bounds, overlay.brush(bounds));
        p.end();
        modulate(result, painted);
    } else {
        QPainter p(&result);
        p.setCompositionMode(PictureItem::compositionMode(overlay.mode));
        p.setTransform(toPixels);
        p.fillRect(bounds, overlay.brush(bounds));
    }
    const QPainterPath clip = overlay.clipPath(bounds);
    if (!clip.isEmpty()) {
        // Keep only what lies inside the rounded corners, anti-aliased.
        QImage mask(result.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setTransform(toPixels);
        m.fillPath(clip, Qt::black);
        m.end();
        QPainter p(&result);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(target, mask);
    }
    return result;
}

} // namespace kelvane::ui
