/*
 * Turns left-button input on a box into callbacks. A press starts the long-press timer and reports
 * press feedback and down. A release inside the box reports a tap unless the long press already
 * fired. A lost grab ends the press without a tap. m_pressed and m_longPressed carry this state
 * from one event to the next.
 */
#include "ui/items/pointer_box.h"

#include <QMouseEvent>

namespace kelvane::ui {

PointerBoxItem::PointerBoxItem(QQuickItem* parent) : BoxLayoutItem(parent)
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // Checked again when the timer fires, because setHandlers may have removed longPress while
        // the press was held.
        if (!m_pressed || !m_handlers.longPress)
            return;
        m_longPressed = true; // a long press is not also a tap
        m_handlers.longPress();
    });
}

void PointerBoxItem::setHandlers(Handlers handlers)
{
    m_handlers = std::move(handlers);
    const bool pointer = m_handlers.tap || m_handlers.down || m_handlers.longPress;
    // With NoButton, presses pass to the items below, so a box with no pointer handlers does not
    // block them.
    setAcceptedMouseButtons(pointer ? Qt::LeftButton : Qt::NoButton);
    setAcceptHoverEvents(bool(m_handlers.hover));
}

void PointerBoxItem::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_longPressed = false;
    if (m_handlers.longPress)
        m_longPress.start();
    if (m_handlers.pressFeedback)
        m_handlers.pressFeedback(event->position());
    if (m_handlers.down)
        m_handlers.down(event->position(), event->scenePosition());
    event->accept();
}

void PointerBoxItem::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    m_longPress.stop();
    if (m_handlers.releaseFeedback)
        m_handlers.releaseFeedback();
    // A release outside the box gives no tap, which lets the user cancel by dragging away.
    const bool inside = contains(event->position());
    if (wasPressed && inside && !m_longPressed && m_handlers.tap)
        m_handlers.tap();
    event->accept();
}

void PointerBoxItem::mouseUngrabEvent()
{
    // When another item takes the grab, the press ends with feedback but never with a tap.
    if (m_pressed && m_handlers.releaseFeedback)
        m_handlers.releaseFeedback();
    m_pressed = false;
    m_longPress.stop();
}

void PointerBoxItem::hoverEnterEvent(QHoverEvent*)
{
    if (m_handlers.hover)
        m_handlers.hover(true);
}

void PointerBoxItem::hoverLeaveEvent(QHoverEvent*)
{
    if (m_handlers.hover)
        m_handlers.hover(false);
}

} // namespace kelvane::ui
