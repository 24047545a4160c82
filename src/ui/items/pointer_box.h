#pragma once
// A box that also takes pointer input: tap, pointer down, long press and hover, reported
// through callbacks. The container's plain path; a callback left empty costs nothing.

#include "ui/layout/box_layout.h"

#include <QTimer>

#include <functional>

namespace kelvane::ui {

class PointerBoxItem : public BoxLayoutItem {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> tap;
        std::function<void(QPointF local, QPointF global)> down;
        std::function<void()> longPress;
        std::function<void(bool entered)> hover;
        // Visual feedback only (an ink splash): where a press starts, and that it ended.
        std::function<void(QPointF local)> pressFeedback;
        std::function<void()> releaseFeedback;
    };

    explicit PointerBoxItem(QQuickItem* parent = nullptr);

    // Empty handlers make the box transparent to the pointer.
    void setHandlers(Handlers handlers);
    [[nodiscard]] bool pressed() const { return m_pressed; }

    static constexpr int kLongPressMs = 500; // the usual platform long-press delay

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    Handlers m_handlers;
    QTimer m_longPress;
    bool m_pressed = false;
    bool m_longPressed = false;
};

} // namespace kelvane::ui
