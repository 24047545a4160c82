#pragma once
// "gesturedetector": turns the pointer over its content into events for the Python side — taps
// (primary and secondary), double taps, long presses, one-axis drags, pans, scales (pinches, or
// one pointer dragging), multi-finger taps, the wheel and hover — each switched on by its flag
// attribute. Drag, pan and hover updates are throttled ("dragInterval", "hoverInterval"), dropped
// rather than queued. Competing recognisers resolve as on touch platforms: a movement past the
// slop is a drag (one axis first, then a pan, then a scale) and ends the tap and the long press;
// a long press ends the tap; with double taps on, a single tap waits for the second one's delay.

#include "ui/controls/gestures/gesture_support.h"
#include "ui/controls/layout/content_control.h"

#include <QTimer>

#include <map>
#include <optional>
#include <set>
#include <string>

class QMouseEvent;
class QTouchEvent;
class QWheelEvent;
class QHoverEvent;
class QNativeGestureEvent;
class QKeyEvent;

namespace kelvane::ui::gestures {
class GestureAreaItem;
}

namespace kelvane::ui {

class GestureDetectorControl final : public ContentControl {
public:
    GestureDetectorControl(ElementContext& context, std::string id, ControlElement* parent);
    ~GestureDetectorControl() override;

    static constexpr char kNoHandler[] = "GestureDetector should have at least one event handler defined";

    // What the recognisers are switched on for, read from the attributes in one place.
    struct Flags {
        bool tap = false, tapDown = false, tapUp = false;
        bool secondaryTap = false, secondaryTapDown = false, secondaryTapUp = false;
        bool longPressStart = false, longPressEnd = false;
        bool secondaryLongPressStart = false, secondaryLongPressEnd = false;
        bool doubleTap = false, doubleTapDown = false;
        bool hStart = false, hUpdate = false, hEnd = false;
        bool vStart = false, vUpdate = false, vEnd = false;
        bool panStart = false, panUpdate = false, panEnd = false;
        bool scaleStart = false, scaleUpdate = false, scaleEnd = false;
        bool multiTap = false, multiLongPress = false;
        bool scroll = false, enter = false, hover = false, exit = false;
        bool cursor = false;
        [[nodiscard]] bool gestures() const;
        [[nodiscard]] bool horizontal() const { return hStart || hUpdate || hEnd; }
        [[nodiscard]] bool vertical() const { return vStart || vUpdate || vEnd; }
        [[nodiscard]] bool pan() const { return panStart || panUpdate || panEnd; }
        [[nodiscard]] bool scale() const { return scaleStart || scaleUpdate || scaleEnd; }
        [[nodiscard]] bool primaryTaps() const { return tap || tapDown || tapUp; }
        [[nodiscard]] bool longPress() const { return longPressStart || longPressEnd; }
        [[nodiscard]] bool secondaryLongPress() const { return secondaryLongPressStart || secondaryLongPressEnd; }
        [[nodiscard]] bool secondaryTaps() const { return secondaryTap || secondaryTapDown || secondaryTapUp; }
        [[nodiscard]] bool hoverRegion() const { return enter || hover || exit || cursor; }
    };

protected:
    // The content's own size counts for this box.
    void childHintsChanged() override;
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    enum class Drag { none, horizontal, vertical, pan, scale };
    struct Pointer; // the primary pointer's press, from down to up

    bool handle(QEvent* event);
    bool mousePress(QMouseEvent& event);
    void mouseMove(QMouseEvent& event);
    void mouseRelease(QMouseEvent& event);
    bool touch(QTouchEvent& event);
    bool wheel(QWheelEvent& event);
    bool hover(QHoverEvent& event);
    bool key(QKeyEvent& event);
    bool nativeGesture(QNativeGestureEvent& event);
    void cancel();

    // The primary pointer's life, whatever device it comes from.
    bool down(Qt::MouseButton button, QPointF scene, const char* kind, std::uint64_t ts);
    void move(QPointF scene, std::uint64_t ts);
    void up(QPointF scene, std::uint64_t ts);
    void startDrag(Drag drag, QPointF local, QPointF scene, std::uint64_t ts);
    void longPressFired();
    void flushPendingTap();

    // Scales by two or more fingers.
    void scaleFromTouches(const QTouchEvent& event);
    void endTouchScale(int pointerCount);

    [[nodiscard]] bool allowed(const char* kind) const;
    void send(const char* name, const std::string& data);
    void sendPosition(const char* name, const char* kind, QPointF local, QPointF scene);

    gestures::GestureAreaItem* m_area = nullptr;
    std::unique_ptr<gestures::FocusOutlineItem> m_focusOutline;
    Flags m_flags;
    std::int64_t m_dragInterval = 0, m_hoverInterval = 0;
    int m_multiTapTouches = 0;
    std::optional<std::set<std::string>> m_allowedDevices;
    bool m_trackpadScale = false;
    bool m_keyboardTap = false;

    // Throttle clocks and last positions, from the element's creation.
    gestures::UpdateThrottle m_panClock, m_hClock, m_vClock, m_hoverClock;
    std::unique_ptr<Pointer> m_pointer;
    gestures::VelocityTracker m_velocity;
    QTimer m_longPress;
    QTimer m_doubleTapWait; // a single tap waiting to see whether a second one follows
    std::optional<std::string> m_pendingTapUp;
    QPointF m_lastTapScene;
    bool m_lastTapPending = false;

    // Fingers: the multi-tap count, its long press, and a pinch.
    int m_touchCount = 0;
    QTimer m_multiLongPress;
    struct TouchScale;
    std::unique_ptr<TouchScale> m_touchScale;
    // A trackpad scroll read as a scale.
    double m_trackpadScaleTotal = 0;
    bool m_trackpadScaling = false;
};

} // namespace kelvane::ui
