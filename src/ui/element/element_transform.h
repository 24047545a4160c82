#pragma once
// The rotation, scale and fractional offset of an element, as one transform of its item:
// rotation about an alignment point first, then scale about its own alignment point, then a
// translation in multiples of the item's own size. Origins and the offset follow the item's size.

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

namespace kelvane::ui {

class ElementTransform final : public QQuickTransform {
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(double scale READ scale WRITE setScale)
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset)
public:
    // Appends itself to `item`'s transforms and follows its size.
    explicit ElementTransform(QQuickItem* item);

    void applyTo(QMatrix4x4* matrix) const override;

    // Degrees, clockwise, about `rotationOrigin` (-1…1 on each axis, 0/0 the centre).
    [[nodiscard]] double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    void setRotationOrigin(QPointF alignment);
    // The uniform factor multiplies the per-axis ones.
    [[nodiscard]] double scale() const { return m_scale; }
    void setScale(double scale);
    [[nodiscard]] double scaleX() const { return m_scaleX; }
    void setScaleX(double scale);
    [[nodiscard]] double scaleY() const { return m_scaleY; }
    void setScaleY(double scale);
    void setScaleOrigin(QPointF alignment);
    // In multiples of the item's width and height.
    [[nodiscard]] QPointF offset() const { return m_offset; }
    void setOffset(QPointF offset);
    // The offset in pixels at the item's current size.
    [[nodiscard]] QPointF offsetInPixels() const;

private:
    [[nodiscard]] QPointF originOf(QPointF alignment) const;

    QPointer<QQuickItem> m_item;
    double m_rotation = 0;
    QPointF m_rotationOrigin;
    double m_scale = 1, m_scaleX = 1, m_scaleY = 1;
    QPointF m_scaleOrigin;
    QPointF m_offset;
};

} // namespace kelvane::ui
