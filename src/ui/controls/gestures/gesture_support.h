#pragma once
// What the gesture family's recognisers share: the clock their throttles read, the names of
// pointer device kinds, a throttle of update events, a release-velocity estimate, the keyboard
// focus outline, and the pointer slops and delays of the platform.

#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class QPointerEvent;

namespace kelvane::ui {
class BoxLayoutItem;
class ControlElement;
} // namespace kelvane::ui

namespace kelvane::ui::gestures {

// Milliseconds on a monotonic clock, rounded down. Throttles read it; tests replace it to count
// updates by order instead of by wall clock. O(1).
using Clock = std::function<std::int64_t()>;
[[nodiscard]] std::int64_t now();
// Replaces the clock (an empty function restores the real one). For tests and benchmarks.
void setClock(Clock clock);

// The kind of device behind a pointer event: "touch", "mouse", "stylus", "invertedStylus",
// "trackpad" or "unknown".
[[nodiscard]] const char* deviceKindName(const QPointerEvent& event);

// Distances the pointer moves before a press turns into a drag: precise pointers move a little,
// fingers more; a pan must go further than a one-axis drag, so that the axis recognisers win a
// straight movement.
constexpr double kMouseSlop = 2;
constexpr double kTouchSlop = 18;
constexpr double kTouchPanSlop = 36;
constexpr int kLongPressMs = 500;     // a press held this long is a long press
constexpr int kDoubleTapMs = 300;     // the second press of a double tap comes within this
constexpr double kDoubleTapSlop = 100; // and this close to the first
constexpr int kMultiLongPressMs = 1000;
constexpr double kMinFlingVelocity = 50; // pixels per second below which a release is a stop

// Drops updates that come too soon after the last one sent (an interval of 0 still drops a second
// update within the same millisecond) and measures each sent update from the previous one. O(1).
class UpdateThrottle {
public:
    explicit UpdateThrottle(std::int64_t startMs = now()) : m_last(startMs) {}
    // Whether an update at `nowMs` goes out; when it does, `delta` is its change since the last
    // recorded position, and `position` becomes that.
    bool pass(std::int64_t nowMs, std::int64_t intervalMs, QPointF position, QPointF& delta)
    {
        if (nowMs - m_last <= intervalMs)
            return false;
        m_last = nowMs;
        delta = position - m_position;
        m_position = position;
        return true;
    }
    // Where the next update measures from (a drag's start); the clock is left alone.
    void setPosition(QPointF position) { m_position = position; }
    [[nodiscard]] QPointF position() const { return m_position; }

private:
    std::int64_t m_last;
    QPointF m_position;
};

// The velocity of a pointer at its release, from its positions over the last moments (times on
// the clock above). O(samples).
class VelocityTracker {
public:
    void reset() { m_samples.clear(); }
    void add(std::int64_t timeMs, QPointF position);
    // Pixels per second; zero when the pointer rested before its release.
    [[nodiscard]] QPointF velocity() const;

    static constexpr std::int64_t kHorizonMs = 100; // samples older than this do not count
    static constexpr std::int64_t kRestMs = 40;     // no movement for this long is a stop

private:
    struct Sample {
        std::int64_t time;
        QPointF position;
    };
    std::deque<Sample> m_samples;
};

// A box around one content child takes the child's own "width" and "height", which the child
// gives as layout hints rather than as its natural size (a stack, a row with a fixed size).
void followContentSize(BoxLayoutItem& box, const ControlElement* content);

// Whether Tab stops at `item`; an item that has the focus gives it up first (Qt refuses otherwise).
void setTabStop(QQuickItem* item, bool stop);

// The outline drawn around a control that has the keyboard focus.
class FocusOutlineItem final : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit FocusOutlineItem(QQuickItem* target);
    void setColor(const QColor& color);
    void paint(QPainter* painter) override;

    static constexpr double kThickness = 3; // the focus indicator's stroke
    static constexpr double kOffset = 2;    // its gap outside the control

private:
    void follow();
    QPointer<QQuickItem> m_target;
    QColor m_color;
};

} // namespace kelvane::ui::gestures
