#pragma once
// A box that watches the pointer over it and its content without taking the content's input:
// presses, moves and releases meant for the content are seen on their way (and still reach the
// content); those the content leaves are taken here, so that a press on a plain picture can still
// become a drag. Touches, the wheel, hover and keys are taken here. What they mean is the owner's.

#include "ui/layout/box_layout.h"

#include <functional>

namespace kelvane::ui::gestures {

class GestureAreaItem : public BoxLayoutItem {
    Q_OBJECT
public:
    // Receives every pointer, hover, wheel, touch and key event once, in this item's coordinates
    // for positions read with mapFromScene; returns whether the item takes the event.
    using Handler = std::function<bool(QEvent*)>;
    // An ungrab ends what the pointer was doing (a popup took it, the window lost it).
    using CancelHandler = std::function<void()>;

    explicit GestureAreaItem(QQuickItem* parent = nullptr);
    void setHandlers(Handler handler, CancelHandler cancel);

protected:
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Whether `event` was already handed on (seen on its way to the content, then left to us).
    bool seenBefore(const QEvent* event);
    void deliver(QEvent* event);

    Handler m_handler;
    CancelHandler m_cancel;
    struct Seen {
        int type = 0;
        quint64 timestamp = 0;
        QPointF scenePosition;
    } m_seen;
};

} // namespace kelvane::ui::gestures
