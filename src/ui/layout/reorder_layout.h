#pragma once
// A list whose items the user drags to new places: by a handle at each item's trailing end, or,
// without handles, by pressing an item for a while. The dragged item follows the pointer along
// the list, the others make room, and the owner hears when a drag starts and where it ended.
// Dragged past an edge of the viewport, the item scrolls the list, faster the further it is past
// (up to a limit), until it comes back or the list reaches its end.

#include "ui/layout/lazy_list_layout.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace kelvane::ui {

class ReorderLayoutItem : public LazyListLayoutItem {
    Q_OBJECT
public:
    explicit ReorderLayoutItem(QQuickItem* parent = nullptr);

    // Items [first, end) can be dragged and dropped among themselves (a header and a footer cannot).
    void setReorderable(std::size_t first, std::size_t end);
    [[nodiscard]] std::size_t firstReorderable() const { return m_firstReorderable; }
    void setShowHandles(bool show, const QColor& color);
    // `start(index)` when a drag starts; `end(index, slot)` when it ends, `slot` being where the
    // item goes, counted in the list before it is taken out.
    void setOnDrag(std::function<void(std::size_t)> start, std::function<void(std::size_t, std::size_t)> end);

    // Auto-scroll speed in pixels per second per pixel that the dragged item is past the edge.
    void setAutoScrollVelocityScalar(double scalar) { m_autoScrollScalar = scalar; }

    // A drag handle of the app's own inside item `index` was pressed at `scene`: that item's drag
    // is armed as by the list's handle, and the list takes the pointer. False when the item cannot move.
    bool pressHandle(std::size_t index, QPointF scene);

    [[nodiscard]] bool dragging() const { return m_dragging; }
    // The handle area of a realised item, in this item's coordinates.
    [[nodiscard]] QRectF handleRect(QQuickItem* item) const;

    static constexpr double kHandleSize = 24;
    static constexpr int kLongPressMs = 500;
    static constexpr double kDefaultAutoScrollVelocityScalar = 7;
    static constexpr double kMaxAutoScrollOverDrag = 20; // pixels past the edge that still speed it up
    static constexpr int kAutoScrollTickMs = 16;          // about one step per frame

protected:
    void updatePolish() override;
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    // Handles a press at `at` (this item's coordinates); true when it may start a drag at once.
    bool press(QPointF at);
    void move(QPointF at);
    void release();
    [[nodiscard]] double along(QPointF p) const { return scrollsVertically() ? p.y() : p.x(); }
    // How far the dragged item lies past the viewport's near (negative) or far (positive) edge
    // on screen; 0 while it is inside.
    [[nodiscard]] double overDrag() const;
    void updateAutoScroll();
    void autoScrollStep();

    std::size_t m_firstReorderable = 0, m_endReorderable = 0;
    bool m_handles = true;
    QColor m_handleColor;
    std::vector<QPointer<QQuickItem>> m_handleItems;
    std::function<void(std::size_t)> m_onStart;
    std::function<void(std::size_t, std::size_t)> m_onEnd;
    QTimer m_longPress;
    std::optional<std::size_t> m_pressedIndex;
    QPointF m_pressAt;
    double m_pressItemStart = 0;
    bool m_dragArmed = false; // a handle press, or a long press that came through
    bool m_byHandle = false;  // armed by a handle of the app's own
    bool m_dragging = false;
    double m_dragAt = 0; // where the dragged item starts on screen, along the scroll axis
    double m_autoScrollScalar = kDefaultAutoScrollVelocityScalar;
    QTimer m_autoScroll;
    QElapsedTimer m_autoScrollClock;
};

} // namespace kelvane::ui
