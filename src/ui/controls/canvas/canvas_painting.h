#pragma once
// Drawing the canvas's decoded shapes with QPainter. A shape is prepared once when it changes — its outline
// as a QPainterPath (dashed already), its pen and brush, its text laid out, and the rectangle it can touch —
// and then drawn as often as the canvas repaints.

#include "core/decode/canvas.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include <memory>
#include <vector>

class QTextDocument;

namespace kelvane::ui {

struct PreparedShape {
    CanvasShapePtr shape;
    QPainterPath path; // what is filled, or stroked with `pen`
    bool stroke = false;
    QPen pen;
    QBrush brush;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    bool antiAlias = true;
    double blurX = 0,
           blurY = 0;         // the paint's blur (sigmas), drawn through a layer
    bool wholeCanvas = false; // "color" and "fill": the whole canvas, whatever its size
    // Points drawn as dots: squares, or circles with a round cap, of the stroke's width.
    std::vector<QPointF> dots;
    bool roundDots = false;
    double dotSize = 1;
    // Text: the laid-out document, its top-left corner and the rotation about the anchor.
    std::shared_ptr<QTextDocument> text;
    QColor textColor; // for the runs without a colour of their own
    QPointF textOrigin, textAnchor;
    double textRotation = 0; // degrees
    QRectF bounds;           // what drawing it can touch (ignored for wholeCanvas)
};

// The path of a list of path elements. O(elements).
[[nodiscard]] QPainterPath pathFromElements(const std::vector<PathElement>& elements);
// `path` cut into dashes: `intervals` are drawn and skipped in turn, one list running on across the path's
// contours; each contour starts drawing. Curves are followed as fine polylines. O(length / dash).
[[nodiscard]] QPainterPath dashPath(const QPainterPath& path, const std::vector<double>& intervals);
// The pen or brush of a paint.
[[nodiscard]] QBrush brushOf(const Paint& paint);
[[nodiscard]] QPen penOf(const Paint& paint);
[[nodiscard]] QPainter::CompositionMode compositionOf(BlendMode mode);

// `fontFamily` is the theme's font family for text that names none.
[[nodiscard]] PreparedShape prepareShape(const CanvasShapePtr& shape, const QString& fontFamily);
// Draws one prepared shape on a canvas of `size`.
void drawShape(QPainter& painter, const PreparedShape& shape, const QSizeF& size);

} // namespace kelvane::ui
