/*
 * Draws a hover wash and a press splash that grows through the m_grow animation and then fades
 * through m_fade. The fade waits until the press has ended and the growth has finished. Both
 * animations only update fields and schedule repaints, and paint reads those fields.
 */
#include "ui/items/ink_item.h"

#include <QPainter>

#include <cmath>

namespace kelvane::ui {

InkItem::InkItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_grow.setDuration(kSplashMs);
    m_grow.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_radius = v.toDouble();
        update();
    });
    // A quick click still shows the full splash: the fade starts here only if release came before
    // the growth finished.
    connect(&m_grow, &QVariantAnimation::finished, this, [this] {
        if (m_released)
            m_fade.start();
    });
    m_fade.setDuration(kFadeMs);
    m_fade.setStartValue(1.0);
    m_fade.setEndValue(0.0);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_splashOpacity = v.toDouble();
        update();
    });
}

void InkItem::setSplashColor(const QColor& color)
{
    m_color = color;
    update();
}

void InkItem::setOutline(const QPainterPath& outline)
{
    m_outline = outline;
    update();
}

void InkItem::press(QPointF at)
{
    // A new press stops any fade in progress and restarts the splash at full opacity.
    m_fade.stop();
    m_released = false;
    m_centre = at;
    m_splashOpacity = 1;
    // Far enough to cover the farthest corner.
    const double reach = std::hypot(std::max(at.x(), width() - at.x()), std::max(at.y(), height() - at.y()));
    m_grow.stop();
    m_grow.setStartValue(0.0);
    m_grow.setEndValue(reach);
    m_grow.start();
}

void InkItem::release()
{
    m_released = true;
    // If the growth has already finished, the fade starts now. Otherwise the finished handler
    // starts it.
    if (m_grow.state() != QAbstractAnimation::Running)
        m_fade.start();
}

void InkItem::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
}

void InkItem::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (!m_outline.isEmpty())
        painter->setClipPath(m_outline);
    painter->setPen(Qt::NoPen);
    if (m_hovered) {
        QColor wash = m_color;
        // The wash is a fraction of the splash colour's own alpha: an alpha of 0.5 gives 0.04.
        wash.setAlphaF(m_color.alphaF() * kHoverOpacity);
        painter->fillRect(boundingRect(), wash);
    }
    if (m_splashOpacity > 0 && m_radius > 0) {
        QColor splash = m_color;
        splash.setAlphaF(m_color.alphaF() * m_splashOpacity);
        painter->setBrush(splash);
        painter->drawEllipse(m_centre, m_radius, m_radius);
    }
}

} // namespace kelvane::ui
