#include "ui/items/layer_blend.h"

#include "ui/items/decoration_item.h"
#include "ui/items/picture_item.h"
#include "ui/items/qt_values.h"

#include <QPainter>

#include <cstdint>

namespace kelvane::ui {

QBrush BlendOverlay::brush(const QRectF& bounds) const
{
    if (gradient)
        return DecorationItem::gradientBrush(*gradient, bounds);
    return QBrush(toQColor(color));
}

QPainterPath BlendOverlay::clipPath(const QRectF& bounds) const
{
    if (!clipRadius && !clipCircle)
        return {};
    BoxDecoration shape;
    shape.borderRadius = clipRadius;
    shape.shape = clipCircle ? BoxShape::circle : BoxShape::rectangle;
    return DecorationItem::outline(bounds, shape);
}

namespace {
// x × a / 255, rounded, for bytes x and a, without a division.
inline std::uint32_t mulByte(std::uint32_t x, std::uint32_t a)
{
    const std::uint32_t t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Modulate multiplies every premultiplied channel, alpha included, so the overlay's transparent
// parts hide the content and the content's transparent parts stay transparent. QPainter has no
// such mode (its multiply composes source-over), so it is done here, one channel at a time.
void modulate(QImage& content, const QImage& overlay)
{
    const int width = content.width(), height = content.height();
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(content.scanLine(y));
        const auto* over = reinterpret_cast<const std::uint32_t*>(overlay.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = out[x], o = over[x];
            std::uint32_t r = 0;
            for (int shift = 0; shift < 32; shift += 8)
                r |= mulByte((c >> shift) & 0xFF, (o >> shift) & 0xFF) << shift;
            out[x] = r;
        }
    }
}
} // namespace

QImage blendLayer(const QImage& content, const BlendOverlay& overlay, const QRectF& bounds, QImage* scratch)
{
    QImage result = content.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull() || bounds.isEmpty())
        return result;
    // The overlay is painted in the bounds' coordinates, scaled onto the image's pixels.
    const QTransform toPixels = QTransform::fromTranslate(-bounds.x(), -bounds.y()) *
                                QTransform::fromScale(result.width() / bounds.width(), result.height() / bounds.height());
    if (overlay.mode == BlendMode::modulate) {
        // The overlay covers the whole image: it is copied in, not blended over anything.
        QImage own;
        QImage& painted = scratch ? *scratch : own;
        if (painted.size() != result.size() || painted.format() != QImage::Format_ARGB32_Premultiplied)
            painted = QImage(result.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&painted);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setTransform(toPixels);
        p.fillRect(bounds, overlay.brush(bounds));
        p.end();
        modulate(result, painted);
    } else if (overlay.mode != BlendMode::dst) { // dst keeps the content as it is
        QPainter p(&result);
        p.setCompositionMode(PictureItem::compositionMode(overlay.mode));
        p.setTransform(toPixels);
        p.fillRect(bounds, overlay.brush(bounds));
    }
    const QPainterPath clip = overlay.clipPath(bounds);
    if (!clip.isEmpty()) {
        // Clear what lies outside the rounded corners (anti-aliased): the rectangle and the
        // outline together, filled odd-even, are only the corners, so only they are touched.
        QPainterPath corners;
        corners.addRect(bounds);
        corners.addPath(clip);
        corners.setFillRule(Qt::OddEvenFill);
        QPainter p(&result);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setTransform(toPixels);
        p.fillPath(corners, Qt::black);
    }
    return result;
}

} // namespace kelvane::ui
