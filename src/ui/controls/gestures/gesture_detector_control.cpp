/*
 * Turns the Qt mouse, touch, wheel, hover, key and native-gesture events that reach a gesture area
 * item into named events with JSON payloads sent to the app. apply reads the control's handler
 * attributes into flags, and these flags decide which buttons and inputs the area accepts and
 * which events go out. handle routes each event to its handler. Mouse presses and the first touch
 * point both go through down, move and up, which share one Pointer record, so only one press is
 * tracked at a time. Two or more fingers go to scaleFromTouches instead. Three single-shot timers
 * drive long press, the wait for a double tap and the multi-finger long press, and cancel ends any
 * drag or pinch that is still running.
 */
#include "ui/controls/gestures/gesture_detector_control.h"

#include "core/decode/attribute.h"
#include "core/decode/json.h"
#include "core/style/mouse_cursor.h"
#include "ui/controls/gestures/gesture_area.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/cursor_shape.h"
#include "ui/items/qt_values.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QtQuick/private/qquickaccessibleattached_p.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvane::ui {

using gestures::kDoubleTapMs;
using gestures::kDoubleTapSlop;
using gestures::kLongPressMs;
using gestures::kMouseSlop;
using gestures::kMultiLongPressMs;
using gestures::kTouchPanSlop;
using gestures::kTouchSlop;
using Json = nlohmann::ordered_json;

namespace {
// A wheel notch, in pixels, when the device gives no pixel distance.
constexpr double kWheelNotchPixels = 50;
// Qt reports angle delta in eighths of a degree, and a standard notch is 120 of them. With
// kWheelNotchPixels, an angle delta of 240 becomes 240 / 120 * 50 = 100 pixels.
constexpr double kWheelNotchAngle = 120;
// How much a trackpad scroll read as a scale zooms: e^(-distance / this).
constexpr double kTrackpadScaleFactor = 200;

// Euclidean length of a movement vector, compared against the slop constants.
double length(QPointF p) { return std::hypot(p.x(), p.y()); }

// The shared position payload: item-local coordinates go under lx/ly and scene coordinates under
// gx/gy. Callers merge this into larger objects with update().
Json position(QPointF local, QPointF scene)
{
    return Json{{"lx", local.x()}, {"ly", local.y()}, {"gx", scene.x()}, {"gy", scene.y()}};
}

// The interval attributes: whole milliseconds, not negative.
std::int64_t readInterval(const Control& c, const char* name)
{
    const auto value = c.attrInt(name);
    // An absent attribute falls through to value_or(0). A present negative value is reported and
    // clamped to 0 rather than rejected.
    if (value && *value < 0) {
        reportMalformedAttribute(c, name, "a negative interval counts as 0");
        return 0;
    }
    return value.value_or(0);
}

} // namespace

// True when any recogniser driven by the single pointer is on. multiTap, multiLongPress, scroll
// and the hover events are tested separately where they matter.
bool GestureDetectorControl::Flags::gestures() const
{
    return primaryTaps() || secondaryTaps() || longPress() || secondaryLongPress() || doubleTap || doubleTapDown ||
           horizontal() || vertical() || pan() || scale();
}

// State of the one press being tracked, from down until up, cancel or a touch end. kind is the
// device kind name, and it is "touch" for presses driven by touch points. downScene is the
// reference for slop checks. lastScene is where a long press reports from. secondTap marks the
// second press of a double tap, which never starts a drag.
struct GestureDetectorControl::Pointer {
    Qt::MouseButton button = Qt::LeftButton;
    std::string kind;
    QPointF downScene, lastScene;
    Drag drag = Drag::none;
    bool tapCancelled = false;
    bool longPressed = false;
    bool secondTap = false;
};

// Pinch state for two or more fingers. The first group of fields is the baseline from the previous
// update, and each update multiplies or adds the change since then into the running totals in the
// second group.
struct GestureDetectorControl::TouchScale {
    bool started = false;
    int count = 0;
    double span = 0, hSpan = 0, vSpan = 0, angle = 0; // where the fingers were at the last update
    double scale = 1, hScale = 1, vScale = 1, rotation = 0; // the gesture so far
    QPointF lastFocal;
    QPointF startFocal;
};

GestureDetectorControl::GestureDetectorControl(ElementContext& context, std::string id, ControlElement* parent)
    : ContentControl(context, std::move(id), parent)
{
    // Each timer is single-shot and restarted per press or gesture. A timeout that fires after the
    // pointer is gone is ignored by the guards in longPressFired and flushPendingTap.
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    QObject::connect(&m_longPress, &QTimer::timeout, [this] { longPressFired(); });
    m_doubleTapWait.setSingleShot(true);
    m_doubleTapWait.setInterval(kDoubleTapMs);
    QObject::connect(&m_doubleTapWait, &QTimer::timeout, [this] { flushPendingTap(); });
    m_multiLongPress.setSingleShot(true);
    m_multiLongPress.setInterval(kMultiLongPressMs);
    QObject::connect(&m_multiLongPress, &QTimer::timeout, [this] {
        // The flag is read when the timer fires, so a flag turned off by a later apply stops the
        // event even if the timer is already running.
        if (m_flags.multiLongPress)
            send("multi_long_press", "");
    });
}

GestureDetectorControl::~GestureDetectorControl() = default;

QQuickItem* GestureDetectorControl::createItems(QQuickItem* parentItem)
{
    // The area is created here and forwards every event to handle and every cancellation to
    // cancel. apply and all handlers assume m_area exists, so this must run first.
    m_area = new gestures::GestureAreaItem(parentItem);
    m_area->setHandlers([this](QEvent* event) { return handle(event); }, [this] { cancel(); });
    return m_area;
}

void GestureDetectorControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    Flags f;
    f.tap = c.attrBool("onTap", false);
    f.tapDown = c.attrBool("onTapDown", false);
    f.tapUp = c.attrBool("onTapUp", false);
    f.secondaryTap = c.attrBool("onSecondaryTap", false);
    f.secondaryTapDown = c.attrBool("onSecondaryTapDown", false);
    f.secondaryTapUp = c.attrBool("onSecondaryTapUp", false);
    f.longPressStart = c.attrBool("onLongPressStart", false);
    f.longPressEnd = c.attrBool("onLongPressEnd", false);
    f.secondaryLongPressStart = c.attrBool("onSecondaryLongPressStart", false);
    f.secondaryLongPressEnd = c.attrBool("onSecondaryLongPressEnd", false);
    f.doubleTap = c.attrBool("onDoubleTap", false);
    f.doubleTapDown = c.attrBool("onDoubleTapDown", false);
    f.hStart = c.attrBool("onHorizontalDragStart", false);
    f.hUpdate = c.attrBool("onHorizontalDragUpdate", false);
    f.hEnd = c.attrBool("onHorizontalDragEnd", false);
    f.vStart = c.attrBool("onVerticalDragStart", false);
    f.vUpdate = c.attrBool("onVerticalDragUpdate", false);
    f.vEnd = c.attrBool("onVerticalDragEnd", false);
    f.panStart = c.attrBool("onPanStart", false);
    f.panUpdate = c.attrBool("onPanUpdate", false);
    f.panEnd = c.attrBool("onPanEnd", false);
    f.scaleStart = c.attrBool("onScaleStart", false);
    f.scaleUpdate = c.attrBool("onScaleUpdate", false);
    f.scaleEnd = c.attrBool("onScaleEnd", false);
    f.multiTap = c.attrBool("onMultiTap", false);
    f.multiLongPress = c.attrBool("onMultiLongPress", false);
    f.scroll = c.attrBool("onScroll", false);
    f.enter = c.attrBool("onEnter", false);
    f.hover = c.attrBool("onHover", false);
    f.exit = c.attrBool("onExit", false);
    const auto cursor = parseMouseCursor(attributeText(c, "mouseCursor"));
    // Only a value that parseMouseCursor accepts counts as a cursor. Anything else leaves the
    // cursor unset below.
    f.cursor = cursor.has_value();
    m_flags = f;
    m_dragInterval = readInterval(c, "dragInterval");
    m_hoverInterval = readInterval(c, "hoverInterval");
    // Clamped to at least 0. At 0, the press counter is at least 1 after each increment and never
    // matches, so touch() only reports releases.
    m_multiTapTouches = int(std::max<long long>(0, c.attrInt("multiTapTouches", 0)));
    m_trackpadScale = c.attrBool("trackpadScrollCausesScale", false);
    // Unknown names are kept and simply match no device.
    m_allowedDevices = json::fromAttribute(c, "allowedDevices", [](json::Element e) -> std::optional<std::set<std::string>> {
        std::set<std::string> names;
        for (json::Element item : json::requireArray(e, "a list of device kinds"))
            if (item.is_string())
                names.insert(std::string(json::requireString(item, "a device kind")));
        return names;
    });

    // Without a single recogniser there is nothing to detect: say so in the control's place.
    if (!f.gestures() && !f.multiTap && !f.multiLongPress && !f.scroll && !f.hoverRegion()) {
        cancel();
        m_area->setAcceptedMouseButtons(Qt::NoButton);
        m_area->setAcceptHoverEvents(false);
        m_area->setAcceptTouchEvents(false);
        m_area->setFiltersChildMouseEvents(false);
        placeError(*m_area, kNoHandler);
        return;
    }
    placeContent(viewModel, *m_area, nullptr);
    childHintsChanged();

    Qt::MouseButtons buttons;
    // The left button is needed by every primary recogniser, drags and single-pointer scale
    // included. The right button is needed only by the secondary tap and long-press handlers.
    // Touch is also accepted for the multi-finger recognisers alone.
    if (f.primaryTaps() || f.longPress() || f.doubleTap || f.doubleTapDown || f.horizontal() || f.vertical() ||
        f.pan() || f.scale())
        buttons |= Qt::LeftButton;
    if (f.secondaryTaps() || f.secondaryLongPress())
        buttons |= Qt::RightButton;
    m_area->setAcceptedMouseButtons(buttons);
    m_area->setFiltersChildMouseEvents(buttons != Qt::NoButton);
    m_area->setAcceptTouchEvents(buttons != Qt::NoButton || f.multiTap || f.multiLongPress);
    m_area->setAcceptHoverEvents(f.hoverRegion());
    if (cursor)
        m_area->setCursor(QCursor(toCursorShape(*cursor)));
    else
        m_area->unsetCursor();

    // Taps are also there for the keyboard and assistive technology, unless asked otherwise.
    const bool semantics = !c.attrBool("excludeFromSemantics", false);
    // A keyboard tap needs onTap and semantics left on. key() reads m_keyboardTap.
    m_keyboardTap = semantics && f.tap;
    gestures::setTabStop(m_area, m_keyboardTap);
    // The outline item is created at most once and kept across later applies. Its colour is
    // refreshed on every apply from the theme's secondary role, with a fixed fallback when the
    // theme has none.
    if (m_keyboardTap && !m_focusOutline)
        m_focusOutline = std::make_unique<gestures::FocusOutlineItem>(m_area);
    if (m_focusOutline)
        m_focusOutline->setColor(toQColor(theme().color(ColorRole::secondary).value_or(Color::fromArgb(0xFF625B71u))));
    // A long-press-only detector is still exposed as a button, but it gets a press action only
    // when onTap is set.
    if (semantics && (f.tap || f.longPressStart)) {
        AccessibleActions actions;
        if (f.tap)
            actions.press = [this] { send("tap", ""); };
        setAccessible(m_area, QAccessible::Button, {}, {}, std::move(actions));
    } else {
        clearAccessible(m_area);
    }
}

bool GestureDetectorControl::allowed(const char* kind) const
{
    // No device list means every kind is allowed.
    return !m_allowedDevices || m_allowedDevices->contains(kind);
}

void GestureDetectorControl::send(const char* name, const std::string& data) { sendEvent(name, data); }

void GestureDetectorControl::sendPosition(const char* name, const char* kind, QPointF local, QPointF scene)
{
    // A null kind gives only the position fields.
    Json data = kind ? Json{{"kind", kind}} : Json::object();
    data.update(position(local, scene));
    send(name, data.dump());
}

// The return value tells the area whether the event was consumed. Mouse moves and releases are
// always consumed once they reach here.
bool GestureDetectorControl::handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: return mousePress(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: mouseMove(*static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseButtonRelease: mouseRelease(*static_cast<QMouseEvent*>(event)); return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: return touch(*static_cast<QTouchEvent*>(event));
    case QEvent::Wheel: return wheel(*static_cast<QWheelEvent*>(event));
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: return hover(*static_cast<QHoverEvent*>(event));
    case QEvent::KeyPress: return key(*static_cast<QKeyEvent*>(event));
    case QEvent::NativeGesture: return nativeGesture(*static_cast<QNativeGestureEvent*>(event));
    default: return false;
    }
}

bool GestureDetectorControl::mousePress(QMouseEvent& event)
{
    // A second button pressed while the first is held is swallowed without starting anything. Its
    // release is ignored too, because mouseRelease matches only m_pointer->button.
    if (m_pointer)
        return true; // one press at a time; the other button waits
    return down(event.button(), event.scenePosition(), gestures::deviceKindName(event), event.timestamp());
}

void GestureDetectorControl::mouseMove(QMouseEvent& event)
{
    // A touch-driven pointer takes its moves only from touch(), so mouse moves arriving during it
    // are ignored.
    if (m_pointer && m_pointer->kind != "touch")
        move(event.scenePosition(), event.timestamp());
}

void GestureDetectorControl::mouseRelease(QMouseEvent& event)
{
    if (m_pointer && m_pointer->kind != "touch" && event.button() == m_pointer->button)
        up(event.scenePosition(), event.timestamp());
}

bool GestureDetectorControl::down(Qt::MouseButton button, QPointF scene, const char* kind, std::uint64_t ts)
{
    const Flags& f = m_flags;
    const bool left = button == Qt::LeftButton, right = button == Qt::RightButton;
    // Returning false leaves the press to other items. This happens for middle or extra buttons,
    // for disallowed devices, and for a button with no recogniser behind it.
    if ((!left && !right) || !allowed(kind))
        return false;
    const bool wanted = left ? (f.primaryTaps() || f.longPress() || f.doubleTap || f.doubleTapDown || f.horizontal() ||
                                f.vertical() || f.pan() || f.scale())
                             : (f.secondaryTaps() || f.secondaryLongPress());
    if (!wanted)
        return false;
    m_pointer = std::make_unique<Pointer>();
    Pointer& p = *m_pointer;
    p.button = button;
    p.kind = kind;
    p.downScene = p.lastScene = scene;
    const QPointF local = m_area->mapFromScene(scene);
    // Velocity is measured from the press onward, and up() reads it for drag ends.
    m_velocity.reset();
    m_velocity.add(gestures::now(), local);
    if (left) {
        const bool doubleTaps = f.doubleTap || f.doubleTapDown;
        // A press becomes the second tap only when a single tap is still pending and this press
        // lands within kDoubleTapSlop of where that tap ended. Otherwise the pending tap is
        // delivered first, so its tap and tap_up come before this press's tap_down.
        if (doubleTaps && m_lastTapPending && length(scene - m_lastTapScene) <= kDoubleTapSlop) {
            // The second press of a double tap: the single tap waiting for it is not one.
            m_doubleTapWait.stop();
            m_lastTapPending = false;
            m_pendingTapUp.reset();
            p.secondTap = true;
            if (f.doubleTapDown)
                sendPosition("double_tap_down", kind, local, scene);
        } else {
            flushPendingTap();
            if (f.tapDown)
                sendPosition("tap_down", kind, local, scene);
        }
        // The long press is armed for any press the button handles. longPressFired checks later
        // whether the press still qualifies.
        if (f.longPress())
            m_longPress.start();
    } else {
        if (f.secondaryTapDown)
            sendPosition("secondary_tap_down", kind, local, scene);
        if (f.secondaryLongPress())
            m_longPress.start();
    }
    return true;
}

void GestureDetectorControl::move(QPointF scene, std::uint64_t ts)
{
    if (!m_pointer)
        return;
    Pointer& p = *m_pointer;
    const QPointF local = m_area->mapFromScene(scene);
    m_velocity.add(gestures::now(), local);
    const QPointF previousScene = p.lastScene;
    p.lastScene = scene;
    const Flags& f = m_flags;
    if (p.drag == Drag::none) {
        // Once a long press has fired, movement no longer starts a drag, and up() reports
        // long_press_end instead.
        if (p.longPressed)
            return;
        const QPointF moved = scene - p.downScene;
        const bool touch = p.kind == "touch";
        const double slop = touch ? kTouchSlop : kMouseSlop;
        const double panSlop = touch ? kTouchPanSlop : kMouseSlop;
        const bool left = p.button == Qt::LeftButton && !p.secondTap;
        // Recognisers are tried in a fixed order: horizontal, vertical, pan, scale. With
        // horizontal and vertical both on, a move of (slop + 1, 5 * slop) starts a horizontal
        // drag, because only the x threshold is tested first. Touch uses a larger pan slop than
        // mouse.
        if (left && f.horizontal() && std::abs(moved.x()) > slop)
            startDrag(Drag::horizontal, local, scene, ts);
        else if (left && f.vertical() && std::abs(moved.y()) > slop)
            startDrag(Drag::vertical, local, scene, ts);
        else if (left && f.pan() && length(moved) > panSlop)
            startDrag(Drag::pan, local, scene, ts);
        else if (left && f.scale() && length(moved) > panSlop)
            startDrag(Drag::scale, local, scene, ts);
        else if (length(moved) > kTouchSlop) {
            p.tapCancelled = true;
            m_longPress.stop();
        }
        return;
    }
    gestures::UpdateThrottle* clock = nullptr;
    const char* name = nullptr;
    bool wanted = false;
    switch (p.drag) {
    case Drag::horizontal: clock = &m_hClock, name = "horizontal_drag_update", wanted = f.hUpdate; break;
    case Drag::vertical: clock = &m_vClock, name = "vertical_drag_update", wanted = f.vUpdate; break;
    case Drag::pan: clock = &m_panClock, name = "pan_update", wanted = f.panUpdate; break;
    // A one-pointer scale cannot measure spread, so it reports scale 1 and rotation 0 with a focal
    // point that follows the pointer. It is sent on every move, with no throttle.
    case Drag::scale:
        if (f.scaleUpdate) {
            const QPointF delta = scene - previousScene;
            send("scale_update", Json{{"fpx", scene.x()}, {"fpy", scene.y()}, {"fpdx", delta.x()}, {"fpdy", delta.y()},
                                      {"lfpx", local.x()}, {"lfpy", local.y()}, {"pc", 1}, {"hs", 1.0}, {"vs", 1.0},
                                      {"s", 1.0}, {"r", 0.0}}
                                     .dump());
        }
        return;
    case Drag::none: return;
    }
    QPointF delta;
    // pass, given the drag interval, decides whether this move is reported and yields the delta to
    // send. Moves it holds back send nothing.
    if (!wanted || !clock->pass(gestures::now(), m_dragInterval, local, delta))
        return;
    Json data{{"dx", delta.x()}, {"dy", delta.y()}};
    // pd is the delta along the drag's own axis. A pan has no single axis, so pd is null.
    if (p.drag == Drag::horizontal)
        data["pd"] = delta.x();
    else if (p.drag == Drag::vertical)
        data["pd"] = delta.y();
    else
        data["pd"] = nullptr;
    data.update(position(local, scene));
    data["ts"] = ts;
    send(name, data.dump());
}

void GestureDetectorControl::startDrag(Drag drag, QPointF local, QPointF scene, std::uint64_t ts)
{
    Pointer& p = *m_pointer;
    p.drag = drag;
    // Starting any drag, scale included, rules out the tap and the long press for this press.
    p.tapCancelled = true;
    m_longPress.stop();
    const Flags& f = m_flags;
    const char* name = nullptr;
    bool wanted = false;
    switch (drag) {
    // Seeding the clock with the start point makes the first update's delta measure from where the
    // drag began.
    case Drag::horizontal: m_hClock.setPosition(local), name = "horizontal_drag_start", wanted = f.hStart; break;
    case Drag::vertical: m_vClock.setPosition(local), name = "vertical_drag_start", wanted = f.vStart; break;
    case Drag::pan: m_panClock.setPosition(local), name = "pan_start", wanted = f.panStart; break;
    case Drag::scale:
        if (f.scaleStart)
            send("scale_start", Json{{"fpx", scene.x()}, {"fpy", scene.y()}, {"lfpx", local.x()}, {"lfpy", local.y()},
                                     {"pc", 1}}
                                    .dump());
        return;
    case Drag::none: return;
    }
    if (!wanted)
        return;
    Json data{{"kind", p.kind}};
    data.update(position(local, scene));
    data["ts"] = ts;
    send(name, data.dump());
}

void GestureDetectorControl::up(QPointF scene, std::uint64_t ts)
{
    if (!m_pointer)
        return;
    m_longPress.stop();
    // The pointer is copied and cleared before any event is sent, so the next press starts fresh
    // whatever the branches below do.
    const Pointer p = *m_pointer;
    m_pointer.reset();
    const QPointF local = m_area->mapFromScene(scene);
    m_velocity.add(gestures::now(), local);
    const QPointF v = m_velocity.velocity();
    const Flags& f = m_flags;
    // pv is the velocity along the drag's axis: x for horizontal, y for vertical, null for pan.
    auto dragEnd = [&](const char* name, Json pv) {
        send(name, Json{{"pv", pv}, {"vx", v.x()}, {"vy", v.y()}}.dump());
    };
    switch (p.drag) {
    case Drag::horizontal:
        if (f.hEnd)
            dragEnd("horizontal_drag_end", v.x());
        return;
    case Drag::vertical:
        if (f.vEnd)
            dragEnd("vertical_drag_end", v.y());
        return;
    case Drag::pan:
        if (f.panEnd)
            dragEnd("pan_end", nullptr);
        return;
    case Drag::scale:
        if (f.scaleEnd)
            send("scale_end", Json{{"pc", 0}, {"vx", v.x()}, {"vy", v.y()}}.dump());
        return;
    case Drag::none: break;
    }
    const bool left = p.button == Qt::LeftButton;
    // A press that became a long press ends with position and velocity, and never produces a tap.
    if (p.longPressed) {
        if (left ? f.longPressEnd : f.secondaryLongPressEnd) {
            Json data = position(local, scene);
            data["vx"] = v.x();
            data["vy"] = v.y();
            send(left ? "long_press_end" : "secondary_long_press_end", data.dump());
        }
        return;
    }
    if (p.tapCancelled)
        return;
    Json tapUp{{"kind", p.kind}};
    tapUp.update(position(local, scene));
    if (!left) {
        if (f.secondaryTapUp)
            send("secondary_tap_up", tapUp.dump());
        if (f.secondaryTap)
            send("secondary_tap", "");
        return;
    }
    // The second press of a double tap sends only double_tap. The first tap was already withdrawn
    // in down().
    if (p.secondTap) {
        if (f.doubleTap)
            send("double_tap", "");
        return;
    }
    // With double taps on, a single tap is held back: its tap_up payload is stored and the timer
    // started. flushPendingTap delivers it if no second press arrives in time.
    if (f.doubleTap || f.doubleTapDown) {
        // Wait and see whether a second press makes this a double tap.
        m_pendingTapUp = tapUp.dump();
        m_lastTapScene = scene;
        m_lastTapPending = true;
        m_doubleTapWait.start();
        return;
    }
    if (f.tapUp)
        send("tap_up", tapUp.dump());
    if (f.tap)
        send("tap", "");
}

void GestureDetectorControl::flushPendingTap()
{
    // Called by the timer and by every press that does not become a second tap. The flag makes it
    // deliver at most once.
    if (!m_lastTapPending)
        return;
    m_lastTapPending = false;
    m_doubleTapWait.stop();
    if (m_flags.tapUp && m_pendingTapUp)
        send("tap_up", *m_pendingTapUp);
    if (m_flags.tap)
        send("tap", "");
    m_pendingTapUp.reset();
}

void GestureDetectorControl::longPressFired()
{
    // A press that has started a drag or moved past the tap slop does not become a long press,
    // even if the timer was not stopped.
    if (!m_pointer || m_pointer->drag != Drag::none || m_pointer->tapCancelled)
        return;
    Pointer& p = *m_pointer;
    p.longPressed = true;
    p.tapCancelled = true;
    const bool left = p.button == Qt::LeftButton;
    if (left ? m_flags.longPressStart : m_flags.secondaryLongPressStart)
        send(left ? "long_press_start" : "secondary_long_press_start",
             position(m_area->mapFromScene(p.lastScene), p.lastScene).dump());
}

void GestureDetectorControl::cancel()
{
    m_longPress.stop();
    if (m_pointer) {
        // The pointer was taken away mid-gesture: a drag still ends, so the app never waits for it.
        const Drag drag = m_pointer->drag;
        m_pointer.reset();
        // Velocities are 0 because the pointer never lifted. Only the drag kind that was active
        // gets its end event.
        if (drag == Drag::horizontal && m_flags.hEnd)
            send("horizontal_drag_end", Json{{"pv", 0.0}, {"vx", 0.0}, {"vy", 0.0}}.dump());
        else if (drag == Drag::vertical && m_flags.vEnd)
            send("vertical_drag_end", Json{{"pv", 0.0}, {"vx", 0.0}, {"vy", 0.0}}.dump());
        else if (drag == Drag::pan && m_flags.panEnd)
            send("pan_end", Json{{"pv", nullptr}, {"vx", 0.0}, {"vy", 0.0}}.dump());
        else if (drag == Drag::scale && m_flags.scaleEnd)
            send("scale_end", Json{{"pc", 0}, {"vx", 0.0}, {"vy", 0.0}}.dump());
    }
    // A pinch that had started ends with a pointer count of 0. One that had not started is dropped
    // without events.
    if (m_touchScale && m_touchScale->started)
        endTouchScale(0);
    m_touchScale.reset();
    if (m_touchCount > 0 || m_multiLongPress.isActive()) {
        m_touchCount = 0;
        m_multiLongPress.stop();
    }
}

bool GestureDetectorControl::touch(QTouchEvent& event)
{
    const Flags& f = m_flags;
    // Every finger counts for the multi-finger tap, whatever it lands on first.
    if (f.multiTap || f.multiLongPress) {
        for (const QEventPoint& point : event.points()) {
            bool value;
            if (point.state() == QEventPoint::Pressed) {
                // Presses are counted across events. When the count reaches m_multiTapTouches it
                // resets and reports true. For example, with 2: the first finger makes the count 1
                // and is skipped, the second makes it 2 and sends multi_tap true and starts the
                // long-press timer.
                if (++m_touchCount != m_multiTapTouches)
                    continue;
                m_touchCount = 0;
                value = true;
            } else if (point.state() == QEventPoint::Released || event.type() == QEvent::TouchCancel) {
                m_touchCount = 0;
                value = false;
            } else {
                continue;
            }
            if (f.multiTap)
                send("multi_tap", value ? "true" : "false");
            if (f.multiLongPress) {
                if (value)
                    m_multiLongPress.start();
                else
                    m_multiLongPress.stop();
            }
        }
    }
    if (event.type() == QEvent::TouchCancel) {
        cancel();
        return true;
    }
    // The first finger is the pointer of taps, long presses and drags; two or more make a pinch.
    const auto& points = event.points();
    // Fingers still down after this event, which are the ones a pinch can use.
    int active = 0;
    for (const QEventPoint& point : points)
        active += point.state() != QEventPoint::Released;
    const bool allowedTouch = allowed("touch");
    // The pinch path also runs after a pinch has started and fewer fingers remain, so that
    // scaleFromTouches can see the drop below 2 and end it. An ongoing single-finger press loses
    // its tap and long press.
    if (allowedTouch && f.scale() && (active >= 2 || (m_touchScale && m_touchScale->started))) {
        if (m_pointer) {
            m_pointer->tapCancelled = true;
            m_longPress.stop();
        }
        scaleFromTouches(event);
    }
    // Only the first listed point drives the single pointer, and only while no pinch is running.
    // So a started pinch never also produces drags or taps.
    if (!points.empty() && !(m_touchScale && m_touchScale->started)) {
        const QEventPoint& first = points.front();
        switch (first.state()) {
        case QEventPoint::Pressed:
            if (!m_pointer)
                down(Qt::LeftButton, first.scenePosition(), "touch", event.timestamp());
            break;
        case QEventPoint::Updated:
            if (m_pointer && m_pointer->kind == "touch")
                move(first.scenePosition(), event.timestamp());
            break;
        case QEventPoint::Released:
            if (m_pointer && m_pointer->kind == "touch")
                up(first.scenePosition(), event.timestamp());
            break;
        default: break;
        }
    }
    // Once every finger is up, the pointer is dropped even if the first point's release never
    // reached up().
    if (event.type() == QEvent::TouchEnd)
        m_pointer.reset();
    return true;
}

void GestureDetectorControl::scaleFromTouches(const QTouchEvent& event)
{
    // Only fingers still down take part, in scene coordinates.
    std::vector<QPointF> points;
    for (const QEventPoint& point : event.points())
        if (point.state() != QEventPoint::Released)
            points.push_back(point.scenePosition());
    // Below 2 fingers the pinch ends, reporting how many fingers remain, and the next pinch starts
    // from a fresh baseline.
    if (points.size() < 2) {
        if (m_touchScale && m_touchScale->started)
            endTouchScale(int(points.size()));
        m_touchScale.reset();
        return;
    }
    // The focal point is the mean of the finger positions. The spans are each finger's mean
    // distance from it: overall, and along x and y separately.
    QPointF focal;
    for (QPointF p : points)
        focal += p;
    const double n = double(points.size());
    focal /= n;
    double span = 0, hSpan = 0, vSpan = 0;
    for (QPointF p : points) {
        span += length(p - focal);
        hSpan += std::abs(p.x() - focal.x());
        vSpan += std::abs(p.y() - focal.y());
    }
    span /= n, hSpan /= n, vSpan /= n;
    // The rotation angle uses only the first two listed fingers.
    const double angle = std::atan2(points[1].y() - points[0].y(), points[1].x() - points[0].x());
    auto baseline = [&](TouchScale& s) {
        s.count = int(points.size());
        s.span = span, s.hSpan = hSpan, s.vSpan = vSpan, s.angle = angle;
        s.lastFocal = focal;
    };
    // The first call only records a baseline. Nothing is sent until the fingers move.
    if (!m_touchScale) {
        m_touchScale = std::make_unique<TouchScale>();
        baseline(*m_touchScale);
        m_touchScale->startFocal = focal;
        return;
    }
    TouchScale& s = *m_touchScale;
    const QPointF localFocal = m_area->mapFromScene(focal);
    // Re-baselining on a count change keeps the running totals but avoids reading the jump in span
    // or focal as movement.
    if (int(points.size()) != s.count) {
        // A finger more or less: the scale so far carries on from the new fingers' positions.
        baseline(s);
        return;
    }
    if (!s.started) {
        // The fingers start a scale once they move apart, together or around.
        if (length(focal - s.startFocal) <= kTouchSlop && std::abs(span - s.span) <= kTouchSlop &&
            std::abs(angle - s.angle) * span <= kTouchSlop)
            return;
        s.started = true;
        if (m_flags.scaleStart)
            send("scale_start", Json{{"fpx", focal.x()}, {"fpy", focal.y()}, {"lfpx", localFocal.x()},
                                     {"lfpy", localFocal.y()}, {"pc", s.count}}
                                    .dump());
    }
    // Spans 100 then 120 multiply the scale by 1.2. A later 120 then 90 multiplies it by 0.75,
    // giving 0.9 overall. A zero previous span leaves the scale unchanged.
    auto ratio = [](double now, double then) { return then > 0 ? now / then : 1.0; };
    s.scale *= ratio(span, s.span);
    s.hScale *= ratio(hSpan, s.hSpan);
    s.vScale *= ratio(vSpan, s.vSpan);
    s.rotation += angle - s.angle;
    const QPointF delta = focal - s.lastFocal;
    baseline(s);
    if (m_flags.scaleUpdate)
        send("scale_update", Json{{"fpx", focal.x()}, {"fpy", focal.y()}, {"fpdx", delta.x()}, {"fpdy", delta.y()},
                                  {"lfpx", localFocal.x()}, {"lfpy", localFocal.y()}, {"pc", s.count},
                                  {"hs", s.hScale}, {"vs", s.vScale}, {"s", s.scale}, {"r", s.rotation}}
                                 .dump());
}

// Touch pinches report no velocity.
void GestureDetectorControl::endTouchScale(int pointerCount)
{
    if (m_flags.scaleEnd)
        send("scale_end", Json{{"pc", pointerCount}, {"vx", 0.0}, {"vy", 0.0}}.dump());
}

bool GestureDetectorControl::wheel(QWheelEvent& event)
{
    const QPointF scene = event.scenePosition();
    const QPointF local = m_area->mapFromScene(scene);
    // A trackpad's two-finger scroll can stand for a pinch.
    const bool trackpad = event.phase() != Qt::NoScrollPhase || std::string_view(gestures::deviceKindName(event)) == "trackpad";
    if (m_trackpadScale && trackpad && m_flags.scale() && allowed("trackpad")) {
        // The distance is negated, so a positive pixel delta of 100 gives dy -100. The running
        // total of -100 then gives a scale of e^(100/200), about 1.65. A notch-only device is
        // converted from angle delta through the notch constants.
        const double dy = -(event.pixelDelta().isNull() ? event.angleDelta().y() / kWheelNotchAngle * kWheelNotchPixels
                                                        : event.pixelDelta().y());
        // A new scale starts when none is running or the platform begins a new scroll phase, and
        // the running total resets to 0.
        if (!m_trackpadScaling || event.phase() == Qt::ScrollBegin) {
            m_trackpadScaling = true;
            m_trackpadScaleTotal = 0;
            if (m_flags.scaleStart)
                send("scale_start", Json{{"fpx", scene.x()}, {"fpy", scene.y()}, {"lfpx", local.x()},
                                         {"lfpy", local.y()}, {"pc", 2}}
                                        .dump());
        }
        m_trackpadScaleTotal += dy;
        const double s = std::exp(-m_trackpadScaleTotal / kTrackpadScaleFactor);
        // The end event alone closes a phased scroll, with no final update.
        if (m_flags.scaleUpdate && event.phase() != Qt::ScrollEnd)
            send("scale_update", Json{{"fpx", scene.x()}, {"fpy", scene.y()}, {"fpdx", 0.0}, {"fpdy", 0.0},
                                      {"lfpx", local.x()}, {"lfpy", local.y()}, {"pc", 2}, {"hs", s}, {"vs", s},
                                      {"s", s}, {"r", 0.0}}
                                     .dump());
        // Scrolls without phases end after every event, so each such event is its own start,
        // update and end, and the scale restarts from 1 each time.
        if (event.phase() == Qt::ScrollEnd || event.phase() == Qt::NoScrollPhase) {
            m_trackpadScaling = false;
            if (m_flags.scaleEnd)
                send("scale_end", Json{{"pc", 0}, {"vx", 0.0}, {"vy", 0.0}}.dump());
        }
        return true;
    }
    if (!m_flags.scroll)
        return false;
    // The wheel turned away from the user scrolls up: a negative delta, as content offsets count.
    const QPointF delta = event.pixelDelta().isNull()
                              ? -QPointF(event.angleDelta()) / kWheelNotchAngle * kWheelNotchPixels
                              : -QPointF(event.pixelDelta());
    send("scroll", Json{{"gx", scene.x()}, {"gy", scene.y()}, {"lx", local.x()}, {"ly", local.y()},
                        {"dx", delta.x()}, {"dy", delta.y()}}
                       .dump());
    return true;
}

bool GestureDetectorControl::hover(QHoverEvent& event)
{
    const Flags& f = m_flags;
    const QPointF scene = event.scenePosition();
    const QPointF local = m_area->mapFromScene(scene);
    const char* kind = gestures::deviceKindName(event);
    auto data = [&] {
        return Json{{"ts", event.timestamp()}, {"kind", kind}, {"gx", scene.x()}, {"gy", scene.y()},
                    {"lx", local.x()},         {"ly", local.y()}};
    };
    switch (event.type()) {
    case QEvent::HoverEnter:
        if (f.enter || f.hover) {
            // Seeding the hover clock on entry makes the first hover delta measure from the entry
            // point. It is seeded only when enter or hover is wanted.
            m_hoverClock.setPosition(local);
            if (f.enter)
                send("enter", data().dump());
        }
        break;
    case QEvent::HoverMove:
        if (QPointF delta; f.hover && m_hoverClock.pass(gestures::now(), m_hoverInterval, local, delta)) {
            Json d = data();
            d["dx"] = delta.x();
            d["dy"] = delta.y();
            send("hover", d.dump());
        }
        break;
    case QEvent::HoverLeave:
        if (f.exit)
            send("exit", data().dump());
        break;
    default: break;
    }
    // Hover events are always consumed, even when no hover flag is set.
    return true;
}

bool GestureDetectorControl::key(QKeyEvent& event)
{
    const bool activates = event.key() == Qt::Key_Space || event.key() == Qt::Key_Return ||
                           event.key() == Qt::Key_Enter || event.key() == Qt::Key_Select;
    if (!m_keyboardTap || !activates)
        return false;
    // Auto-repeats are consumed but not reported, so a held key taps once.
    if (!event.isAutoRepeat())
        send("tap", "");
    return true;
}

bool GestureDetectorControl::nativeGesture(QNativeGestureEvent& event)
{
    // A trackpad pinch, where the platform reports one.
    if (!m_flags.scale() || event.gestureType() != Qt::ZoomNativeGesture || !allowed("trackpad"))
        return false;
    const QPointF scene = event.scenePosition();
    const QPointF local = m_area->mapFromScene(scene);
    if (!m_trackpadScaling) {
        m_trackpadScaling = true;
        // The platform reports each zoom step as a relative change, which is multiplied into a
        // total starting at 1. Steps of 0.1 then -0.05 give 1.1 and then 1.045.
        m_trackpadScaleTotal = 1;
        if (m_flags.scaleStart)
            send("scale_start", Json{{"fpx", scene.x()}, {"fpy", scene.y()}, {"lfpx", local.x()}, {"lfpy", local.y()},
                                     {"pc", 2}}
                                    .dump());
    }
    m_trackpadScaleTotal *= 1 + event.value();
    const double s = m_trackpadScaleTotal;
    if (m_flags.scaleUpdate)
        send("scale_update", Json{{"fpx", scene.x()}, {"fpy", scene.y()}, {"fpdx", 0.0}, {"fpdy", 0.0},
                                  {"lfpx", local.x()}, {"lfpy", local.y()}, {"pc", 2}, {"hs", s}, {"vs", s}, {"s", s},
                                  {"r", 0.0}}
                                 .dump());
    return true;
}

void GestureDetectorControl::childHintsChanged()
{
    // The area takes the first child's size, or follows no content when there are no children.
    gestures::followContentSize(*m_area, children().empty() ? nullptr : children().front().get());
}

} // namespace kelvane::ui
