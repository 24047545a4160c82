/*
 * Hands every pointer, touch, wheel, hover, key and native gesture event that reaches a
 * GestureAreaItem to one handler, and each ungrab to a cancel handler. Mouse presses, moves and
 * releases bound for child items also reach the handler through childMouseEventFilter, without
 * changing whether they are accepted. seenBefore keeps the last single-point event's type,
 * timestamp and scene position, so an event seen on its way to a child and then left to this item
 * is handled once.
 */
#include "ui/controls/gestures/gesture_area.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>

namespace kelvane::ui::gestures {

GestureAreaItem::GestureAreaItem(QQuickItem* parent) : BoxLayoutItem(parent)
{
    // Turns on childMouseEventFilter for events bound for descendants.
    setFiltersChildMouseEvents(true);
}

void GestureAreaItem::setHandlers(Handler handler, CancelHandler cancel)
{
    m_handler = std::move(handler);
    m_cancel = std::move(cancel);
}

bool GestureAreaItem::seenBefore(const QEvent* event)
{
    // Only single-point events are keyed; touch and key events never count as seen.
    const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event);
    if (!pointer)
        return false;
    const Seen key{int(event->type()), pointer->timestamp(), pointer->scenePosition()};
    const bool same = key.type == m_seen.type && key.timestamp == m_seen.timestamp &&
                      key.scenePosition == m_seen.scenePosition;
    // Each call overwrites the key, so only the previous event is compared: a press seen in the
    // filter, then delivered here with the same type, time and position, is skipped.
    m_seen = key;
    return same;
}

void GestureAreaItem::deliver(QEvent* event)
{
    // A duplicate is accepted without calling the handler whenever one is set; with no handler the
    // event is ignored.
    if (m_handler && !seenBefore(event))
        event->setAccepted(m_handler(event));
    else
        event->setAccepted(m_handler != nullptr);
}

bool GestureAreaItem::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    // Mouse events on their way to the content: seen, never stopped. Touches synthesised into
    // mouse events for the content are left to the touch path.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Touch-synthesised mouse events are skipped because touchEvent already gave them to the
        // handler.
        if (mouse->pointingDevice() && mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
            return false;
        if (m_handler && !seenBefore(event)) {
            // Acceptance is saved and restored, so the handler's answer never changes delivery to
            // the child.
            const bool accepted = event->isAccepted();
            m_handler(event);
            event->setAccepted(accepted);
        }
        // False lets the child receive the event as usual.
        return false;
    }
    default:
        return false;
    }
}

void GestureAreaItem::mousePressEvent(QMouseEvent* event) { deliver(event); }
void GestureAreaItem::mouseMoveEvent(QMouseEvent* event) { deliver(event); }
void GestureAreaItem::mouseReleaseEvent(QMouseEvent* event) { deliver(event); }
// A second click is a second press to the recognisers.
void GestureAreaItem::mouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }

void GestureAreaItem::mouseUngrabEvent()
{
    if (m_cancel)
        m_cancel();
}

void GestureAreaItem::touchEvent(QTouchEvent* event)
{
    // Touch bypasses seenBefore; the handler's answer decides acceptance.
    if (m_handler)
        event->setAccepted(m_handler(event));
    else
        event->ignore();
}

void GestureAreaItem::touchUngrabEvent()
{
    if (m_cancel)
        m_cancel();
}

void GestureAreaItem::wheelEvent(QWheelEvent* event) { deliver(event); }
void GestureAreaItem::hoverEnterEvent(QHoverEvent* event) { deliver(event); }
void GestureAreaItem::hoverMoveEvent(QHoverEvent* event) { deliver(event); }
void GestureAreaItem::hoverLeaveEvent(QHoverEvent* event) { deliver(event); }

void GestureAreaItem::keyPressEvent(QKeyEvent* event)
{
    if (m_handler)
        event->setAccepted(m_handler(event));
    else
        event->ignore();
}

bool GestureAreaItem::event(QEvent* event)
{
    // QQuickItem has no virtual handler for native gestures, so they are caught here, and
    // acceptance becomes the return value.
    if (event->type() == QEvent::NativeGesture) {
        deliver(event);
        return event->isAccepted();
    }
    return BoxLayoutItem::event(event);
}

} // namespace kelvane::ui::gestures
