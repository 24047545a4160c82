/*
 * Paints one decoded picture, raster or SVG, with QPainter. setPicture and setOptions store their
 * state and schedule a repaint. paint clips to a circle or rounded corners, places the picture
 * with fittedRect and tiles it along the axes the repeat option names. With a tint, it draws
 * everything into an offscreen image, composites the colour there using the mode from
 * compositionMode, and then draws that image onto the item.
 */
#include "ui/items/picture_item.h"

#include <QPainterPath>
#include <QQuickWindow>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace kelvane::ui {

QSizeF Picture::naturalSize() const
{
    // An SVG uses its declared default size; a raster uses its pixel size divided by its device
    // pixel ratio, so 200×100 pixels at ratio 2 is 100×50.
    if (svg)
        return svg->defaultSize();
    return QSizeF(raster.size()) / raster.devicePixelRatio();
}

PictureItem::PictureItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void PictureItem::setPicture(Picture picture)
{
    // Every call repaints, even with an equal picture. clear passes an empty Picture, whose null
    // raster gives an implicit size of zero.
    m_picture = std::move(picture);
    const QSizeF natural = m_picture.naturalSize();
    setImplicitSize(natural.width(), natural.height());
    update();
}

void PictureItem::clear() { setPicture({}); }

void PictureItem::setOptions(const PictureOptions& options)
{
    // The defaulted equality compares every option, so setting equal options causes no repaint.
    if (m_options == options)
        return;
    m_options = options;
    setAntialiasing(options.antiAlias);
    // Smoothing is off only for FilterQuality::none; every other quality counts as smooth.
    setSmooth(options.quality != FilterQuality::none);
    update();
}

QRectF PictureItem::fittedRect(QSizeF natural, QSizeF box, BoxFit fit, Alignment alignment)
{
    // A natural size with a zero or negative side gives an empty rect, which paint treats as
    // nothing to draw.
    if (natural.isEmpty())
        return {};
    // Example: natural 200×100 in a 100×100 box gives sx 0.5 and sy 1; contain scales by 0.5 to
    // 100×50, and cover scales by 1 to 200×100, overflowing the box.
    const double sx = box.width() / natural.width();
    const double sy = box.height() / natural.height();
    QSizeF size = natural;
    switch (fit) {
    case BoxFit::fill:
        size = box;
        break;
    case BoxFit::contain:
        size = natural * std::min(sx, sy);
        break;
    case BoxFit::cover:
        size = natural * std::max(sx, sy);
        break;
    case BoxFit::fitWidth:
        size = natural * sx;
        break;
    case BoxFit::fitHeight:
        size = natural * sy;
        break;
    case BoxFit::none:
        break;
    case BoxFit::scaleDown:
        // Shrinks like contain but never enlarges: 50×50 in a 100×100 box stays 50×50.
        size = natural * std::min(1.0, std::min(sx, sy));
        break;
    }
    // Alignment runs from -1 (start) to 1 (end) on each axis.
    const double x = (box.width() - size.width()) * (alignment.x + 1) / 2;
    const double y = (box.height() - size.height()) * (alignment.y + 1) / 2;
    return {x, y, size.width(), size.height()};
}

QPainter::CompositionMode PictureItem::compositionMode(BlendMode mode)
{
    using M = QPainter::CompositionMode;
    switch (mode) {
    case BlendMode::clear: return M::CompositionMode_Clear;
    case BlendMode::src: return M::CompositionMode_Source;
    case BlendMode::dst: return M::CompositionMode_Destination;
    case BlendMode::srcOver: return M::CompositionMode_SourceOver;
    case BlendMode::dstOver: return M::CompositionMode_DestinationOver;
    case BlendMode::srcIn: return M::CompositionMode_SourceIn;
    case BlendMode::dstIn: return M::CompositionMode_DestinationIn;
    case BlendMode::srcOut: return M::CompositionMode_SourceOut;
    case BlendMode::dstOut: return M::CompositionMode_DestinationOut;
    case BlendMode::srcATop: return M::CompositionMode_SourceAtop;
    case BlendMode::dstATop: return M::CompositionMode_DestinationAtop;
    case BlendMode::xor_: return M::CompositionMode_Xor;
    case BlendMode::plus: return M::CompositionMode_Plus;
    case BlendMode::modulate:
    // modulate and multiply map to the same QPainter mode.
    case BlendMode::multiply: return M::CompositionMode_Multiply;
    case BlendMode::screen: return M::CompositionMode_Screen;
    case BlendMode::overlay: return M::CompositionMode_Overlay;
    case BlendMode::darken: return M::CompositionMode_Darken;
    case BlendMode::lighten: return M::CompositionMode_Lighten;
    case BlendMode::colorDodge: return M::CompositionMode_ColorDodge;
    case BlendMode::colorBurn: return M::CompositionMode_ColorBurn;
    case BlendMode::hardLight: return M::CompositionMode_HardLight;
    case BlendMode::softLight: return M::CompositionMode_SoftLight;
    case BlendMode::difference: return M::CompositionMode_Difference;
    case BlendMode::exclusion: return M::CompositionMode_Exclusion;
    case BlendMode::hue:
    case BlendMode::saturation:
    case BlendMode::color:
    // The non-separable modes have no QPainter mode; source-atop draws the tint only where the
    // picture already is.
    case BlendMode::luminosity: return M::CompositionMode_SourceAtop;
    }
    // Reached only for a value the switch does not list.
    return M::CompositionMode_SourceIn;
}

void PictureItem::drawPicture(QPainter* painter, const QRectF& target) const
{
    if (m_picture.svg)
        m_picture.svg->render(painter, target);
    else
        painter->drawImage(target, m_picture.raster);
}

void PictureItem::paint(QPainter* painter)
{
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF box(0, 0, width(), height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_options.quality != FilterQuality::none);
    painter->setRenderHint(QPainter::Antialiasing, true);

    // Pass 1: clip to the circle or the rounded corners.
    const BorderRadius& r = m_options.radius;
    // circle takes precedence over the radii and clips to the ellipse inscribed in the box, which
    // is a circle only when the box is square.
    if (m_options.circle) {
        QPainterPath path;
        path.addEllipse(box);
        painter->setClipPath(path);
    } else if (!(r == BorderRadius{})) {
        QPainterPath path;
        const double w = box.width(), h = box.height();
        path.moveTo(r.topLeft.x, 0);
        path.lineTo(w - r.topRight.x, 0);
        path.quadTo(w, 0, w, r.topRight.y);
        path.lineTo(w, h - r.bottomRight.y);
        path.quadTo(w, h, w - r.bottomRight.x, h);
        path.lineTo(r.bottomLeft.x, h);
        path.quadTo(0, h, 0, h - r.bottomLeft.y);
        path.lineTo(0, r.topLeft.y);
        path.quadTo(0, 0, r.topLeft.x, 0);
        painter->setClipPath(path);
    }

    // Pass 2: where the picture lands, and its repeats across the box.
    const QRectF first = fittedRect(m_picture.naturalSize(), box.size(), m_options.fit, m_options.alignment);
    if (first.isEmpty())
        return;
    const bool repeatX = m_options.repeat == ImageRepeat::repeat || m_options.repeat == ImageRepeat::repeatX;
    const bool repeatY = m_options.repeat == ImageRepeat::repeat || m_options.repeat == ImageRepeat::repeatY;
    // With repeat, the first tile moves back by whole tile widths until it reaches or passes the
    // left edge: x 30 and width 100 give x0 = 30 - ceil(0.3)·100 = -70, so tiles land at -70, 30,
    // 130 and so on.
    const double x0 = repeatX ? first.x() - std::ceil(first.x() / first.width()) * first.width() : first.x();
    const double y0 = repeatY ? first.y() - std::ceil(first.y() / first.height()) * first.height() : first.y();
    auto drawAll = [&](QPainter* p) {
        for (double y = y0; y < box.height(); y += first.height()) {
            for (double x = x0; x < box.width(); x += first.width()) {
                drawPicture(p, QRectF(QPointF(x, y), first.size()));
                // Without repeat on an axis the loop stops after one tile, so the picture is drawn
                // once at its fitted place.
                if (!repeatX)
                    break;
            }
            if (!repeatY)
                break;
        }
    };
    if (!m_options.tint) {
        drawAll(painter);
        return;
    }

    // Pass 3: a tint blends the colour (source) onto the drawn picture (destination) in a layer of its own.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage layer((box.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHints(painter->renderHints());
        drawAll(&p);
        // Set only after the picture is drawn: the picture is the destination and the tint the
        // source, so srcIn paints the tint wherever the picture has alpha.
        p.setCompositionMode(compositionMode(m_options.tintMode));
        p.fillRect(box, *m_options.tint);
    }
    // The image is drawn through the item's painter, so the circle or rounded clip set earlier
    // also applies to it.
    painter->drawImage(box, layer);
}

} // namespace kelvane::ui
