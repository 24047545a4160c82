/*
 * Keeps one scroll offset for a scrolling layout and turns each change of it into notifications, a
 * scroll bar update and a relayout. Wheel input, the scroll bar's drag, the scrollTo animation and
 * shrinking content all move the offset through setOffset. That sends start on the first move,
 * update on every move, and restarts a quiet timer whose timeout sends end and returns the user's
 * direction to idle. correctOffset moves the offset without notifications or a polish of its own.
 * Subclasses report their content extent and call layoutDone after each layout, which runs
 * auto-scroll and the work queued by runAfterLayout.
 */
#include "ui/layout/scrolling_item.h"

#include <QWheelEvent>

#include <algorithm>

namespace kelvane::ui {

ScrollingItem::ScrollingItem(QQuickItem* parent) : QQuickItem(parent)
{
    // setOffset restarts this timer on every move, so end comes only after kScrollEndMs (150 ms)
    // without movement.
    m_endTimer.setSingleShot(true);
    m_endTimer.setInterval(kScrollEndMs);
    connect(&m_endTimer, &QTimer::timeout, this, [this] {
        m_scrolling = false;
        notify(ScrollNotification::Kind::end, 0);
        setUserDirection(ScrollNotification::Direction::idle);
    });
    // Each animation frame goes through setOffset, so animated scrolls notify and relayout just as
    // user scrolls do.
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOffset(value.toDouble()); });
}

void ScrollingItem::setScrollEnabled(bool enabled)
{
    if (m_scrollEnabled == enabled)
        return;
    m_scrollEnabled = enabled;
    setClip(enabled);
    // Unclipped content is shown from its start.
    if (!enabled)
        setOffset(0);
    polish();
}

void ScrollingItem::setScrollsVertically(bool vertical)
{
    if (m_vertical == vertical)
        return;
    m_vertical = vertical;
    setOffset(0);
}

double ScrollingItem::maxScrollExtent() const
{
    return std::max(0.0, m_contentExtent - viewportExtent());
}

void ScrollingItem::setScrollBar(std::optional<ScrollBarItem::Visibility> visibility, const QColor& thumbColor)
{
    if (!visibility) {
        // Deleting nulls the QPointer, so a later call with a visibility builds a fresh bar; with
        // no bar this deletes nullptr and does nothing.
        delete m_bar.data();
        return;
    }
    if (!m_bar) {
        m_bar = new ScrollBarItem(this);
        m_bar->setZ(1e6); // above every child
        // A running animation is stopped first, or its next frame would pull the offset away from
        // the dragged thumb.
        m_bar->setOnScroll([this](double offset) {
            m_animation.stop();
            setOffset(offset);
        });
    }
    m_bar->setVisibility(*visibility);
    m_bar->setThumbColor(thumbColor);
    updateScrollBar();
}

void ScrollingItem::updateScrollBar()
{
    if (!m_bar)
        return;
    const double thickness = ScrollBarItem::kThickness;
    if (m_vertical) {
        m_bar->setPosition({width() - thickness, 0});
        m_bar->setSize({thickness, height()});
    } else {
        m_bar->setPosition({0, height() - thickness});
        m_bar->setSize({width(), thickness});
    }
    // With scrolling off the bar gets a maximum extent of 0.
    m_bar->setMetrics(m_vertical, m_offset, m_scrollEnabled ? maxScrollExtent() : 0, viewportExtent());
}

void ScrollingItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        updateScrollBar();
}

void ScrollingItem::correctOffset(double offset)
{
    // Only the start is clamped here; the far end is not checked against maxScrollExtent.
    offset = std::max(0.0, offset);
    if (offset == m_offset)
        return;
    m_offset = offset;
    updateScrollBar();
    emit scrollOffsetChanged();
}

void ScrollingItem::setContentExtent(double extent)
{
    m_contentExtent = extent;
    // Content that shrank below the offset pulls the offset back.
    if (m_offset > maxScrollExtent())
        setOffset(maxScrollExtent());
}

void ScrollingItem::runAfterLayout(std::function<void()> work)
{
    m_afterLayout.push_back(std::move(work));
    polish();
}

void ScrollingItem::setAutoScroll(bool on, int durationMs, QEasingCurve curve)
{
    m_autoScroll = on;
    m_autoScrollMs = durationMs;
    m_autoScrollCurve = curve;
    if (on)
        polish();
}

void ScrollingItem::layoutDone()
{
    // The first layouts may run before the parent has sized this item, so the end is looked
    // for after every layout rather than once.
    const bool headingToEnd = m_animation.state() == QAbstractAnimation::Running &&
                              m_animation.endValue().toDouble() == maxScrollExtent();
    // An animation already heading to the current end is left running rather than restarted with a
    // fresh duration on every layout.
    if (m_autoScroll && m_offset < maxScrollExtent() && !headingToEnd)
        scrollTo(maxScrollExtent(), m_autoScrollMs, m_autoScrollCurve);
    updateScrollBar();
    // The queue is moved out before it runs, so work that calls runAfterLayout again waits for the
    // next layout instead of joining this loop.
    auto work = std::move(m_afterLayout);
    m_afterLayout.clear();
    for (auto& w : work)
        w();
}

void ScrollingItem::setNotificationHandler(std::function<void(const ScrollNotification&)> handler)
{
    m_handler = std::move(handler);
}

void ScrollingItem::scrollTo(double target, int durationMs, QEasingCurve curve)
{
    m_animation.stop();
    target = std::clamp(target, 0.0, maxScrollExtent());
    if (durationMs < 1) {
        setOffset(target);
        return;
    }
    m_animation.setStartValue(m_offset);
    m_animation.setEndValue(target);
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(curve);
    m_animation.start();
}

void ScrollingItem::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    // Touchpads report pixels; wheels report eighths of a degree, 120 to a notch.
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    double delta = 0;
    if (!pixels.isNull())
        delta = -(m_vertical ? pixels.y() : (pixels.x() ? pixels.x() : pixels.y()));
    else
        delta = -(m_vertical ? angle.y() : (angle.x() ? angle.x() : angle.y())) / 120.0 * kWheelStep;
    const double before = m_offset;
    m_animation.stop();
    if (delta != 0)
        setUserDirection(delta > 0 ? ScrollNotification::Direction::reverse : ScrollNotification::Direction::forward);
    const double wanted = m_offset + delta;
    const double reached = std::clamp(wanted, 0.0, maxScrollExtent());
    setOffset(reached);
    // A touchpad keeps scrolling by itself after the fingers lift (the momentum phase): that
    // movement has a speed. While the user moves the content directly it has none.
    const quint64 sinceLastMs = event->timestamp() - m_lastWheelMs;
    m_lastWheelMs = event->timestamp();
    // Only a clamped move overscrolls: offset 990 of max 1000 with delta 60 wants 1050, reaches
    // 1000, reports 50. A momentum step of 30 px after 15 ms reports 30 × 1000 / 15 = 2000 px/s.
    if (wanted != reached) {
        const bool momentum = event->phase() == Qt::ScrollMomentum && sinceLastMs > 0;
        notifyOverscroll(wanted - reached, momentum ? delta * 1000.0 / double(sinceLastMs) : 0.0);
    }
    // At an end the wheel goes on to an enclosing scroller.
    event->setAccepted(m_offset != before);
}

void ScrollingItem::setOffset(double offset)
{
    // An unchanged offset sends nothing and leaves the end timer running.
    if (offset == m_offset)
        return;
    const double delta = offset - m_offset;
    m_offset = offset;
    if (!m_scrolling) {
        m_scrolling = true;
        notify(ScrollNotification::Kind::start, 0);
    }
    notify(ScrollNotification::Kind::update, delta);
    m_endTimer.start();
    updateScrollBar();
    if (m_bar)
        m_bar->showActivity();
    scrollOffsetMoved();
    emit scrollOffsetChanged();
}

void ScrollingItem::setUserDirection(ScrollNotification::Direction direction)
{
    if (m_userDirection == direction)
        return;
    m_userDirection = direction;
    if (m_handler)
        m_handler({ScrollNotification::Kind::user, direction, m_offset, maxScrollExtent(), viewportExtent(), 0});
}

void ScrollingItem::notifyOverscroll(double overscroll, double velocity)
{
    if (!m_handler)
        return;
    ScrollNotification n{ScrollNotification::Kind::over, ScrollNotification::Direction::idle, m_offset,
                         maxScrollExtent(), viewportExtent(), 0};
    // The initializer stops at delta, so these two fields are set afterwards.
    n.overscroll = overscroll;
    n.velocity = velocity;
    m_handler(n);
}

void ScrollingItem::notify(ScrollNotification::Kind kind, double delta)
{
    if (m_handler)
        m_handler({kind, ScrollNotification::Direction::idle, m_offset, maxScrollExtent(), viewportExtent(), delta});
}

} // namespace kelvane::ui
