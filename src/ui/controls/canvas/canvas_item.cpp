/*
 * Keeps the canvas's shapes prepared, in order, and repaints only the dirty parts of an image the
 * item holds before drawing that image. setShapes compares the incoming shapes with the prepared
 * ones and marks either the changed shapes' old and new bounds or the whole item dirty. paint
 * clears the dirty area and redraws every prepared shape touching it. Size changes resize the
 * content child, dirty everything and schedule a polish, in which a non-empty size that differs
 * from the last one is passed to the listener.
 */
#include "ui/controls/canvas/canvas_item.h"

#include <QQuickWindow>

namespace kelvane::ui {
namespace {
// Compared in device pixels: a canvas 10000 wide at ratio 2 needs 20000 and is skipped.
constexpr int kMaxCacheSide = 16384; // pixels: the largest texture side GPUs take
} // namespace

CanvasItem::CanvasItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setFlag(ItemHasContents, true);
    // The shapes are drawn into the item's own image; the texture only shows it.
    setRenderTarget(QQuickPaintedItem::Image);
    setFillColor(Qt::transparent);
}

void CanvasItem::setShapes(const std::vector<CanvasShapePtr>& shapes, const QString& fontFamily)
{
    // The same shapes at the same places: only the changed ones are prepared and repainted.
    const bool sameOrder =
        shapes.size() == m_prepared.size() &&
        std::equal(shapes.begin(), shapes.end(), m_prepared.begin(),
                   [](const CanvasShapePtr& s, const PreparedShape& p) { return s->id == p.shape->id; });
    // A different count or any id out of place rebuilds the whole list and repaints everything;
    // inserting one shape at the front shifts every id and takes this path.
    if (!sameOrder) {
        std::vector<PreparedShape> next;
        next.reserve(shapes.size());
        for (const CanvasShapePtr& shape : shapes)
            next.push_back(prepareShape(shape, fontFamily));
        m_prepared = std::move(next);
        invalidateAll();
        return;
    }
    // Same ids in the same order: only a shape whose pointer differs is prepared again.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        PreparedShape& old = m_prepared[i];
        if (old.shape == shapes[i])
            continue;
        PreparedShape fresh = prepareShape(shapes[i], fontFamily);
        // A colour or fill shape has no useful bounds, so if one was or becomes one, everything
        // repaints; otherwise the area left and the area now covered are cleared.
        if (old.wholeCanvas || fresh.wholeCanvas) {
            invalidateAll();
        } else {
            invalidate(old.bounds);
            invalidate(fresh.bounds);
        }
        old = std::move(fresh);
    }
}

void CanvasItem::setContent(QQuickItem* content)
{
    if (m_content == content)
        return;
    if (m_content)
        QObject::disconnect(m_content, nullptr, this, nullptr);
    m_content = content;
    if (content) {
        connect(content, &QQuickItem::implicitWidthChanged, this, &CanvasItem::updateImplicitSize);
        connect(content, &QQuickItem::implicitHeightChanged, this, &CanvasItem::updateImplicitSize);
        content->setParentItem(this);
        content->setPosition({0, 0});
        content->setSize(size());
    }
    updateImplicitSize();
}

void CanvasItem::updateImplicitSize()
{
    // Without a size of its own, a canvas takes its content's natural size.
    setImplicitSize(m_content ? m_content->implicitWidth() : 0, m_content ? m_content->implicitHeight() : 0);
}

void CanvasItem::invalidate(const QRectF& rect)
{
    if (m_dirtyAll || rect.isEmpty())
        return;
    // Clipped to the item; dirty areas merge into one rectangle, so changes at (0,0,10,10) and
    // (90,90,10,10) repaint (0,0,100,100).
    const QRectF clipped = rect & boundingRect();
    if (clipped.isEmpty())
        return;
    m_dirty = m_dirty.isEmpty() ? clipped : m_dirty.united(clipped);
    update(clipped.toAlignedRect());
}

void CanvasItem::invalidateAll()
{
    m_dirtyAll = true;
    m_dirty = QRectF();
    update();
}

void CanvasItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A move keeps the image valid; only a new size needs a full repaint.
    if (newGeometry.size() == oldGeometry.size())
        return;
    if (m_content)
        m_content->setSize(newGeometry.size());
    invalidateAll();
    polish();
}

void CanvasItem::reportSizeAgain()
{
    // An impossible size, so updatePolish sees a difference even when the size is unchanged.
    m_reportedSize = QSizeF(-1, -1);
    polish();
}

void CanvasItem::updatePolish()
{
    // A canvas without area draws nothing: its size is reported once it has one.
    if (m_sizeListener && !size().isEmpty() && size() != m_reportedSize) {
        m_reportedSize = size();
        m_sizeListener(size());
    }
}

void CanvasItem::paint(QPainter* painter)
{
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size() * dpr).toSize();
    // A canvas larger than any texture draws nothing rather than asking for gigabytes.
    if (pixels.isEmpty() || pixels.width() > kMaxCacheSide || pixels.height() > kMaxCacheSide)
        return;
    // A new image holds no drawing yet, so it is painted in full.
    if (m_cache.size() != pixels || m_cache.devicePixelRatio() != dpr) {
        m_cache = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_cache.setDevicePixelRatio(dpr);
        m_dirtyAll = true;
    }
    m_lastDrawCount = 0;
    if (m_dirtyAll || !m_dirty.isEmpty()) {
        const QRectF area = m_dirtyAll ? boundingRect() : m_dirty.toAlignedRect();
        QPainter p(&m_cache);
        p.setClipRect(area);
        // Source mode writes transparency outright, erasing the old pixels before shapes are drawn
        // again.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(area, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Every shape touching the area is redrawn in order, not only the changed one, so overlaps
        // keep their stacking.
        for (const PreparedShape& shape : m_prepared) {
            if (!shape.wholeCanvas && !shape.bounds.intersects(area))
                continue;
            drawShape(p, shape, size());
            ++m_lastDrawCount;
        }
        m_dirtyAll = false;
        m_dirty = QRectF();
    }
    painter->drawImage(boundingRect(), m_cache);
}

} // namespace kelvane::ui
