#pragma once
// The canvas's drawing: the shapes painted in order with QPainter into an image the item keeps. Only what
// changed is painted again — when one shape of thousands changes, the rectangles it covered before and covers
// now are cleared and every shape touching them is drawn there again, in order — and the item shows the
// image. A resize paints everything.
//
// Before each frame in which its size changed, the item reports the size (for "resize").

#include "ui/controls/canvas/canvas_painting.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

#include <functional>
#include <vector>

namespace kelvane::ui {

class CanvasItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit CanvasItem(QQuickItem* parent = nullptr);

    // The shapes to draw, in order. Shapes that are the same objects as before keep their preparation; the
    // others are prepared and their rectangles repainted. O(shapes) comparisons.
    void setShapes(const std::vector<CanvasShapePtr>& shapes, const QString& fontFamily);
    [[nodiscard]] std::size_t shapeCount() const { return m_prepared.size(); }
    // Called on the UI thread, before the frame, with the size the canvas is drawn at when it changed.
    void setSizeListener(std::function<void(QSizeF)> listener) { m_sizeListener = std::move(listener); }
    // The content child, laid over the drawing at the canvas's size.
    void setContent(QQuickItem* content);
    // Reports the size again before the next frame, even when it did not change.
    void reportSizeAgain();

    void paint(QPainter* painter) override;
    // How many shapes the last paint drew (for tests and benchmarks).
    [[nodiscard]] int lastDrawCount() const { return m_lastDrawCount; }

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void invalidate(const QRectF& rect);
    void invalidateAll();
    void updateImplicitSize();

    std::vector<PreparedShape> m_prepared;
    QImage m_cache;
    QRectF m_dirty; // in item coordinates; what the cache must paint again
    bool m_dirtyAll = true;
    int m_lastDrawCount = 0;
    QSizeF m_reportedSize{-1, -1};
    std::function<void(QSizeF)> m_sizeListener;
    QPointer<QQuickItem> m_content;
};

} // namespace kelvane::ui
