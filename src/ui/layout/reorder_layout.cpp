/*
 * Lets the user drag a lazy list's rows to new places. A press on a realised row inside
 * [m_firstReorderable, m_endReorderable) arms a drag: on its handle when handles are shown,
 * otherwise after a long press. Filtering the children's mouse events lets the list take such
 * presses from the items below. Moving then starts the drag, calls the start callback and passes
 * the row's new start to setDrag, so the other rows make room. Dragging past a viewport edge
 * starts a timed auto-scroll. Release hands the original index and the drop slot to the end
 * callback.
 */
#include "ui/layout/reorder_layout.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QStyleHints>

#include <cmath>

namespace kelvane::ui {

namespace {
// The drag handle: three short bars, the usual sign that a row can be moved.
class DragHandleItem final : public QQuickPaintedItem {
public:
    explicit DragHandleItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }
    void setColor(const QColor& color)
    {
        if (m_color != color) {
            m_color = color;
            update();
        }
    }
    void paint(QPainter* painter) override
    {
        // Bars are 60% of the width, centred, 2 px high, starting 5 px above, 1 px above and 3 px
        // below the middle: 2 px gaps, 10 px in all around the centre.
        const double w = width() * 0.6, x = (width() - w) / 2, bar = 2;
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_color);
        for (double y : {height() / 2 - 5, height() / 2 - 1, height() / 2 + 3})
            painter->drawRoundedRect(QRectF(x, y, w, bar), 1, 1);
    }

private:
    QColor m_color;
};
} // namespace

ReorderLayoutItem::ReorderLayoutItem(QQuickItem* parent) : LazyListLayoutItem(parent)
{
    // Without this the list would never see presses that land on its items.
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // A move or release past the drag distance stops the timer first, so this only fires for a
        // held, still press.
        if (!m_pressedIndex)
            return;
        // A long press takes the pointer from the item below and starts the drag at once.
        m_dragArmed = true;
        grabMouse();
        move(m_pressAt);
    });
    m_autoScroll.setInterval(kAutoScrollTickMs);
    connect(&m_autoScroll, &QTimer::timeout, this, [this] { autoScrollStep(); });
}

// How far the dragged row sticks out of the viewport: negative past the start, positive past the
// end, 0 inside or with no drag. Viewport 400, row 50, m_dragAt 380: the end is at 430, giving 30.
double ReorderLayoutItem::overDrag() const
{
    if (!m_dragging || !m_pressedIndex)
        return 0;
    const double end = m_dragAt + rowExtent(*m_pressedIndex);
    if (m_dragAt < 0)
        return m_dragAt;
    if (end > viewportExtent())
        return end - viewportExtent();
    return 0;
}

void ReorderLayoutItem::updateAutoScroll()
{
    if (overDrag() == 0) {
        m_autoScroll.stop();
    } else if (!m_autoScroll.isActive()) {
        m_autoScrollClock.start();
        m_autoScroll.start();
    }
}

void ReorderLayoutItem::autoScrollStep()
{
    const double over = overDrag();
    // Scrolling by elapsed time keeps the speed per second whatever the timer's jitter.
    const double seconds = m_autoScrollClock.restart() / 1000.0;
    if (over == 0) {
        m_autoScroll.stop();
        return;
    }
    // Past the top of a reversed list is towards its end.
    const double towardsEnd = (over > 0) != reversed() ? 1 : -1;
    // Speed in pixels per second grows with the over-drag up to kMaxAutoScrollOverDrag; over 30
    // gives 30 times m_autoScrollScalar.
    const double speed = std::min(std::abs(over), kMaxAutoScrollOverDrag) * m_autoScrollScalar;
    const double before = scrollOffset();
    scrollTo(before + towardsEnd * speed * seconds);
    // An unchanged offset after real time passed means scrollTo could go no further.
    if (scrollOffset() == before && seconds > 0)
        m_autoScroll.stop(); // at the end of the list
    // The dragged item stays under the pointer; the others scroll past it and the drop place follows.
}

void ReorderLayoutItem::setReorderable(std::size_t first, std::size_t end)
{
    m_firstReorderable = first;
    m_endReorderable = end;
    polish();
}

void ReorderLayoutItem::setShowHandles(bool show, const QColor& color)
{
    m_handles = show;
    m_handleColor = color;
    polish();
}

void ReorderLayoutItem::setOnDrag(std::function<void(std::size_t)> start, std::function<void(std::size_t, std::size_t)> end)
{
    m_onStart = std::move(start);
    m_onEnd = std::move(end);
}

QRectF ReorderLayoutItem::handleRect(QQuickItem* item) const
{
    const QRectF r(item->position(), item->size());
    // Vertical lists put the handle 8 px in from the row's right edge, centred on its height;
    // horizontal ones 8 px up from its bottom, centred on its width.
    if (scrollsVertically())
        return {r.right() - kHandleSize - 8, r.center().y() - kHandleSize / 2, kHandleSize, kHandleSize};
    return {r.center().x() - kHandleSize / 2, r.bottom() - kHandleSize - 8, kHandleSize, kHandleSize};
}

void ReorderLayoutItem::updatePolish()
{
    LazyListLayoutItem::updatePolish();
    // A handle beside every realised item that can move.
    std::size_t used = 0;
    const auto& items = realisedItems();
    for (std::size_t i = 0; m_handles && i < items.size(); ++i) {
        const std::size_t index = firstRealised() + i;
        if (!items[i] || index < m_firstReorderable || index >= m_endReorderable)
            continue;
        // Handles are reused by position; the surplus is hidden below, not deleted.
        if (used == m_handleItems.size())
            m_handleItems.emplace_back();
        if (!m_handleItems[used])
            m_handleItems[used] = new DragHandleItem(this);
        auto* handle = static_cast<DragHandleItem*>(m_handleItems[used++].data());
        const QRectF r = handleRect(items[i]);
        handle->setPosition(r.topLeft());
        handle->setSize(r.size());
        handle->setColor(m_handleColor);
        // Half a step above its row keeps it drawn over the row, including a dragged row at z 1.
        handle->setZ(items[i]->z() + 0.5);
        handle->setVisible(true);
    }
    for (std::size_t i = used; i < m_handleItems.size(); ++i)
        if (m_handleItems[i])
            m_handleItems[i]->setVisible(false);
}

bool ReorderLayoutItem::press(QPointF at)
{
    m_pressedIndex.reset();
    m_dragArmed = false;
    m_byHandle = false;
    const auto& items = realisedItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        QQuickItem* item = items[i];
        const std::size_t index = firstRealised() + i;
        if (!item || index < m_firstReorderable || index >= m_endReorderable)
            continue;
        if (!QRectF(item->position(), item->size()).contains(at))
            continue;
        m_pressedIndex = index;
        m_pressAt = at;
        m_pressItemStart = along(item->position());
        if (m_handles) {
            m_dragArmed = handleRect(item).contains(at);
            if (!m_dragArmed)
                m_pressedIndex.reset(); // with handles only the handle drags
        } else {
            // No handles: arming waits for the long press, and false lets the item below keep the
            // press.
            m_longPress.start();
        }
        break;
    }
    return m_dragArmed;
}

bool ReorderLayoutItem::pressHandle(std::size_t index, QPointF scene)
{
    const auto& items = realisedItems();
    // Only a realised row inside the reorderable range can be dragged; the index maps into
    // realisedItems by subtracting firstRealised().
    if (index < m_firstReorderable || index >= m_endReorderable || index < firstRealised() ||
        index - firstRealised() >= items.size() || !items[index - firstRealised()])
        return false;
    m_longPress.stop();
    m_pressedIndex = index;
    m_pressAt = mapFromScene(scene);
    m_pressItemStart = along(items[index - firstRealised()]->position());
    m_dragArmed = true;
    m_byHandle = true;
    grabMouse();
    return true;
}

void ReorderLayoutItem::move(QPointF at)
{
    if (!m_pressedIndex || !m_dragArmed)
        return;
    const double moved = along(at) - along(m_pressAt);
    // A handle drag waits for the platform's drag distance; a long-press drag starts at once,
    // since the timeout calls move with no movement.
    if (!m_dragging) {
        if (std::abs(moved) < QGuiApplication::styleHints()->startDragDistance() && !m_longPress.isActive() &&
            (m_handles || m_byHandle))
            return;
        m_dragging = true;
        if (m_onStart)
            m_onStart(*m_pressedIndex);
    }
    // The row's start follows the pointer by the distance moved along the scroll axis.
    m_dragAt = m_pressItemStart + moved;
    setDrag(m_pressedIndex, m_dragAt);
    updateAutoScroll();
}

void ReorderLayoutItem::release()
{
    m_longPress.stop();
    m_autoScroll.stop();
    if (m_dragging && m_pressedIndex) {
        const std::size_t from = *m_pressedIndex;
        // The slot is clamped so a row never leaves the reorderable range.
        const std::size_t slot = std::clamp(dropIndex(), m_firstReorderable, m_endReorderable);
        // The drag state is cleared before the owner hears of the move.
        m_dragging = false;
        m_pressedIndex.reset();
        setDrag(std::nullopt);
        if (m_onEnd)
            m_onEnd(from, slot);
    }
    // These resets also cover a press that never became a drag.
    m_dragging = false;
    m_pressedIndex.reset();
    m_dragArmed = false;
    m_byHandle = false;
}

bool ReorderLayoutItem::childMouseEventFilter(QQuickItem* child, QEvent* event)
{
    Q_UNUSED(child)
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    // Child events carry the child's own coordinates; the scene position gives this item's.
    const QPointF at = mapFromScene(mouse->scenePosition());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton && press(at)) {
            grabMouse(); // a handle press belongs to the list
            // Consuming the press keeps it from the child.
            return true;
        }
        return false;
    case QEvent::MouseMove:
        // Moving before a long press came through is an ordinary gesture of the item below.
        if (m_longPress.isActive() && QLineF(at, m_pressAt).length() > QGuiApplication::styleHints()->startDragDistance())
            m_longPress.stop();
        return false;
    case QEvent::MouseButtonRelease:
        // Releasing before the timeout cancels the long press.
        m_longPress.stop();
        return false;
    default:
        return false;
    }
}

void ReorderLayoutItem::mousePressEvent(QMouseEvent* event)
{
    // With handles, a press off a handle is ignored so it goes on to other items.
    if (!press(event->position()) && m_handles) {
        event->ignore();
        return;
    }
    event->accept();
}

void ReorderLayoutItem::mouseMoveEvent(QMouseEvent* event) { move(event->position()); }

void ReorderLayoutItem::mouseReleaseEvent(QMouseEvent*) { release(); }

void ReorderLayoutItem::mouseUngrabEvent()
{
    // Losing the pointer mid-drag, as to another grabber, ends the drag as a release would,
    // reporting the drop.
    if (m_dragging)
        release();
}

} // namespace kelvane::ui
