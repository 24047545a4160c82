/*
 * Paints a scroll bar's thumb and turns presses and drags into offsets sent back through
 * m_onScroll; the owner supplies offset, maximum offset and viewport through setMetrics. In
 * whileScrolling mode, showActivity shows the bar at full opacity and restarts a single-shot
 * timer, and when it fires the bar fades out unless it is still dragged or hovered. updateInput
 * hides the bar and stops its input whenever there is nothing to scroll.
 */
#include "ui/items/scroll_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kelvane::ui {

namespace {
constexpr int kFadeOutMs = 300;
constexpr double kThumbInset = 2; // gap between the thumb and the strip's long edges
} // namespace

// m_fade animates this item's opacity property.
ScrollBarItem::ScrollBarItem(QQuickItem* parent) : QQuickPaintedItem(parent), m_fade(this, "opacity")
{
    setAntialiasing(true);
    // Opacity starts at zero; setVisibility or showActivity raises it.
    setOpacity(0);
    m_fadeDelay.setSingleShot(true);
    m_fadeDelay.setInterval(kFadeDelayMs);
    connect(&m_fadeDelay, &QTimer::timeout, this, [this] {
        // A skipped fade is not lost: a release or a hover leave calls showActivity, which
        // restarts the timer.
        if (m_visibility != Visibility::whileScrolling || m_dragging || m_hovered)
            return;
        m_fade.stop();
        m_fade.setDuration(kFadeOutMs);
        m_fade.setEndValue(0.0);
        m_fade.start();
    });
    setAcceptHoverEvents(true);
    updateInput();
}

void ScrollBarItem::setVisibility(Visibility visibility)
{
    if (m_visibility == visibility)
        return;
    m_visibility = visibility;
    m_fade.stop();
    setOpacity(visibility == Visibility::always ? 1.0 : 0.0);
    updateInput();
}

void ScrollBarItem::setThumbColor(const QColor& color)
{
    if (m_thumbColor == color)
        return;
    m_thumbColor = color;
    update();
}

void ScrollBarItem::setMetrics(bool vertical, double offset, double maxOffset, double viewport)
{
    if (m_vertical == vertical && m_offset == offset && m_maxOffset == maxOffset && m_viewport == viewport)
        return;
    m_vertical = vertical;
    m_offset = offset;
    m_maxOffset = maxOffset;
    m_viewport = viewport;
    updateInput();
    update();
}

void ScrollBarItem::showActivity()
{
    // Only whileScrolling fades, so in other modes activity leaves the opacity unchanged.
    if (m_visibility != Visibility::whileScrolling || m_maxOffset <= 0)
        return;
    m_fade.stop();
    setOpacity(1.0);
    m_fadeDelay.start();
}

void ScrollBarItem::updateInput()
{
    // A bar that cannot be seen takes no input from what lies below it. With nothing to scroll it
    // is not drawn at all: a painted item holds a texture of its whole size, and a scroller as tall
    // as its content (unbounded in its parent) would make that one as large as the content.
    const bool active = m_visibility != Visibility::never && m_maxOffset > 0;
    setAcceptedMouseButtons(active ? Qt::LeftButton : Qt::NoButton);
    setVisible(active);
}

QRectF ScrollBarItem::thumbRect() const
{
    const double track = m_vertical ? height() : width();
    const double content = m_viewport + m_maxOffset;
    if (track <= 0 || content <= 0 || m_maxOffset <= 0)
        return {};
    // Example: track 200, viewport 100, maxOffset 300 give content 400 and length 50; offset 150
    // gives ratio 0.5 and start (200 − 50)·0.5 = 75. The lower bound is capped at the track so the
    // clamp stays valid on a track shorter than the minimum thumb.
    const double length = std::clamp(track * m_viewport / content, std::min(kMinThumbLength, track), track);
    const double start = (track - length) * std::clamp(m_offset / m_maxOffset, 0.0, 1.0);
    const double cross = (m_vertical ? width() : height()) - 2 * kThumbInset;
    return m_vertical ? QRectF(kThumbInset, start, cross, length) : QRectF(start, kThumbInset, length, cross);
}

void ScrollBarItem::paint(QPainter* painter)
{
    const QRectF thumb = thumbRect();
    if (thumb.isEmpty())
        return;
    // A radius of half the short side gives the thumb fully round ends.
    const double radius = std::min(thumb.width(), thumb.height()) / 2;
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_thumbColor);
    painter->drawRoundedRect(thumb, radius, radius);
}

void ScrollBarItem::mousePressEvent(QMouseEvent* event)
{
    const QRectF thumb = thumbRect();
    if (thumb.isEmpty()) {
        // Ignoring the press passes it on to whatever lies below.
        event->ignore();
        return;
    }
    showActivity();
    const double at = along(event->position());
    if (!thumb.contains(event->position())) {
        // A press beside the thumb pages one viewport towards it.
        const double page = at < along(thumb.topLeft()) ? -m_viewport : m_viewport;
        if (m_onScroll)
            m_onScroll(std::clamp(m_offset + page, 0.0, m_maxOffset));
    }
    // A drag also begins after paging, measured from the press point and the offset at that
    // moment.
    m_dragging = true;
    m_dragStart = at;
    m_dragStartOffset = m_offset;
    event->accept();
}

void ScrollBarItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const QRectF thumb = thumbRect();
    const double track = m_vertical ? height() : width();
    const double room = track - (m_vertical ? thumb.height() : thumb.width());
    if (room <= 0 || !m_onScroll)
        return;
    const double moved = along(event->position()) - m_dragStart;
    // The pointer's travel is scaled from the free track to the scroll range: room 150 and 30 px
    // moved with maxOffset 300 add 60.
    m_onScroll(std::clamp(m_dragStartOffset + moved / room * m_maxOffset, 0.0, m_maxOffset));
}

void ScrollBarItem::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
    showActivity();
}

void ScrollBarItem::hoverEnterEvent(QHoverEvent*)
{
    m_hovered = true;
    showActivity();
}

void ScrollBarItem::hoverLeaveEvent(QHoverEvent*)
{
    m_hovered = false;
    showActivity();
}

} // namespace kelvane::ui
