#pragma once
// Paints a box decoration that a plain rectangle cannot: a gradient, a picture, shadows, borders
// that differ per side and corners that differ per corner. It paints with QPainter, so it looks
// the same on the GPU and on the software renderer. The item reaches beyond the box by the room
// its shadows need; the owner gives it the box's rectangle in the parent's coordinates.

#include "core/value/decoration.h"
#include "ui/items/picture_item.h"

#include <QQuickPaintedItem>

#include <optional>

namespace kelvane::ui {

class DecorationItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit DecorationItem(QQuickItem* parent = nullptr);

    void setDecoration(const BoxDecoration& decoration);
    [[nodiscard]] const BoxDecoration& decoration() const { return m_decoration; }
    // The decoration's picture, once loaded (cleared when the decoration has none).
    void setPicture(Picture picture);
    // Where the box lies in the parent's coordinates.
    void setBoxRect(const QRectF& box);

    void paint(QPainter* painter) override;

    // The box's outline: a circle, or a rectangle with the decoration's corners.
    [[nodiscard]] static QPainterPath outline(const QRectF& box, const BoxDecoration& decoration);
    [[nodiscard]] static QBrush gradientBrush(const Gradient& gradient, const QRectF& box);
    // The standard deviation of a shadow's blur for its blur radius.
    [[nodiscard]] static double blurSigma(double blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

private:
    [[nodiscard]] double shadowReach() const;
    void updateGeometry();
    void paintShadows(QPainter* painter, const QRectF& box) const;
    void paintBorder(QPainter* painter, const QRectF& box) const;

    BoxDecoration m_decoration;
    Picture m_picture;
    QRectF m_box;
};

} // namespace kelvane::ui
