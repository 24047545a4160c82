/*
 * Holds an item's rotation, scale and fractional offset and turns them into that item's transform
 * matrix whenever Qt asks for it. Every setter stores a changed value and calls update(), so Qt
 * recomputes the matrix. The constructor also connects width and height changes to update().
 * applyTo converts the alignment origins and the offset into pixels at the current size through
 * originOf and offsetInPixels.
 */
#include "ui/element/element_transform.h"

#include <QMatrix4x4>

namespace kelvane::ui {

ElementTransform::ElementTransform(QQuickItem* item) : QQuickTransform(item), m_item(item)
{
    appendToItem(item);
    // Origins and the offset are fractions of the size: a new size moves them.
    connect(item, &QQuickItem::widthChanged, this, &ElementTransform::update);
    connect(item, &QQuickItem::heightChanged, this, &ElementTransform::update);
}

QPointF ElementTransform::originOf(QPointF alignment) const
{
    // Once the item is gone, the QPointer reads null and every origin collapses to 0,0.
    if (!m_item)
        return {};
    // Maps -1…1 onto 0…size. For example, x alignment 0.5 on a 200-wide item gives (0.5+1)/2*200 =
    // 150.
    return {(alignment.x() + 1) / 2 * m_item->width(), (alignment.y() + 1) / 2 * m_item->height()};
}

QPointF ElementTransform::offsetInPixels() const
{
    if (!m_item)
        return {};
    return {m_offset.x() * m_item->width(), m_offset.y() * m_item->height()};
}

void ElementTransform::applyTo(QMatrix4x4* matrix) const
{
    // Each call post-multiplies, so the last written step acts first on a point: rotate, scale, offset.
    const QPointF offset = offsetInPixels();
    matrix->translate(float(offset.x()), float(offset.y()));
    const double sx = m_scale * m_scaleX, sy = m_scale * m_scaleY;
    // The identity scale is skipped. Since the uniform and per-axis factors multiply, scale 2 with
    // scaleX 0.5 and scaleY 1 gives 1 on both axes, and nothing is applied.
    if (sx != 1 || sy != 1) {
        const QPointF origin = originOf(m_scaleOrigin);
        // Translating to the origin, scaling and translating back leaves the origin point where it
        // is while everything else scales around it.
        matrix->translate(float(origin.x()), float(origin.y()));
        matrix->scale(float(sx), float(sy));
        matrix->translate(float(-origin.x()), float(-origin.y()));
    }
    if (m_rotation != 0) {
        const QPointF origin = originOf(m_rotationOrigin);
        matrix->translate(float(origin.x()), float(origin.y()));
        matrix->rotate(float(m_rotation), 0, 0, 1);
        matrix->translate(float(-origin.x()), float(-origin.y()));
    }
}

void ElementTransform::setRotation(double degrees)
{
    // An unchanged value returns early so it does not ask Qt to recompute the item's matrix.
    if (m_rotation == degrees)
        return;
    m_rotation = degrees;
    update();
}

void ElementTransform::setRotationOrigin(QPointF alignment)
{
    if (m_rotationOrigin == alignment)
        return;
    m_rotationOrigin = alignment;
    update();
}

void ElementTransform::setScale(double scale)
{
    if (m_scale == scale)
        return;
    m_scale = scale;
    update();
}

void ElementTransform::setScaleX(double scale)
{
    if (m_scaleX == scale)
        return;
    m_scaleX = scale;
    update();
}

void ElementTransform::setScaleY(double scale)
{
    if (m_scaleY == scale)
        return;
    m_scaleY = scale;
    update();
}

void ElementTransform::setScaleOrigin(QPointF alignment)
{
    if (m_scaleOrigin == alignment)
        return;
    m_scaleOrigin = alignment;
    update();
}

void ElementTransform::setOffset(QPointF offset)
{
    if (m_offset == offset)
        return;
    m_offset = offset;
    update();
}

} // namespace kelvane::ui
