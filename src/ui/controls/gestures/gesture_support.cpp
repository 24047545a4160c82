/*
 * Implements the helpers the gesture controls share: a replaceable millisecond clock, the name of
 * the device kind behind a pointer event, a release-velocity estimate, sizing a box to its
 * content's layout hints, switching a Tab stop, and the painted focus outline. The clock lives in
 * one function-local static, so setClock and now read and write the same function. The velocity
 * tracker keeps a short deque of samples that each add trims. The outline follows its target's
 * size and focus through signal connections made when it is built.
 */
#include "ui/controls/gestures/gesture_support.h"

#include "ui/element/control_element.h"
#include "ui/layout/box_layout.h"

#include <QInputDevice>
#include <QPainter>
#include <QPointerEvent>
#include <QQuickWindow>

#include <chrono>

namespace kelvane::ui::gestures {
namespace {
// Built on first use and kept for the program's life; while the function is empty, now falls back
// to the steady clock.
Clock& clockOverride()
{
    static Clock clock;
    return clock;
}
} // namespace

std::int64_t now()
{
    if (const Clock& clock = clockOverride())
        return clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void setClock(Clock clock) { clockOverride() = std::move(clock); }

const char* deviceKindName(const QPointerEvent& event)
{
    const QPointingDevice* device = event.pointingDevice();
    if (!device)
        return "unknown";
    // The eraser end is checked before the device type, so an inverted stylus reports
    // "invertedStylus" whatever type its device has.
    if (device->pointerType() == QPointingDevice::PointerType::Eraser)
        return "invertedStylus";
    switch (device->type()) {
    case QInputDevice::DeviceType::Mouse: return "mouse";
    case QInputDevice::DeviceType::TouchScreen: return "touch";
    case QInputDevice::DeviceType::TouchPad: return "trackpad";
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush: return "stylus";
    default: return "unknown";
    }
}

void VelocityTracker::add(std::int64_t timeMs, QPointF position)
{
    m_samples.push_back({timeMs, position});
    // At least two samples always stay, however old. For example, samples at 0, 50 and 120 ms: 120
    // − 0 exceeds 100, so the 0 ms sample goes and 50 and 120 remain.
    while (m_samples.size() > 2 && m_samples.back().time - m_samples.front().time > kHorizonMs)
        m_samples.pop_front();
}

QPointF VelocityTracker::velocity() const
{
    if (m_samples.size() < 2)
        return {};
    const Sample& last = m_samples.back();
    // A pointer that stood still before it was lifted throws nothing.
    const Sample& previous = m_samples[m_samples.size() - 2];
    // Only the gap between the last two samples decides rest: a gap over 40 ms yields zero even if
    // the earlier movement was fast.
    if (last.time - previous.time > kRestMs)
        return {};
    const Sample& first = m_samples.front();
    const double seconds = double(last.time - first.time) / 1000.0;
    if (seconds <= 0)
        return {};
    const QPointF v = (last.position - first.position) / seconds;
    // For example, 30 px over 0.1 s is 300 px/s and is returned; 4 px over 0.1 s is 40 px/s, under
    // 50, and gives zero.
    return QLineF({}, v).length() < kMinFlingVelocity ? QPointF{} : v;
}

void followContentSize(BoxLayoutItem& box, const ControlElement* content)
{
    if (!content) {
        box.setFixedSize(std::nullopt, std::nullopt);
        return;
    }
    const LayoutHints& hints = content->layoutHints();
    box.setFixedSize(hints.width, hints.height);
}

void setTabStop(QQuickItem* item, bool stop)
{
    if (item->activeFocusOnTab() == stop)
        return;
    // The second check below only acts if dropping the focus did not take, and then moves active
    // focus to the window's content item.
    if (!stop && item->hasActiveFocus())
        item->setFocus(false);
    if (!stop && item->hasActiveFocus() && item->window())
        item->window()->contentItem()->forceActiveFocus();
    item->setActiveFocusOnTab(stop);
}

FocusOutlineItem::FocusOutlineItem(QQuickItem* target) : QQuickPaintedItem(target), m_target(target)
{
    setAntialiasing(true);
    setVisible(false);
    // Drawn above anything else in the target's subtree.
    setZ(1e5);
    connect(target, &QQuickItem::widthChanged, this, &FocusOutlineItem::follow);
    connect(target, &QQuickItem::heightChanged, this, &FocusOutlineItem::follow);
    // Focus comes to these controls by Tab only (a click does not take it).
    connect(target, &QQuickItem::activeFocusChanged, this,
            [this] { setVisible(m_target && m_target->hasActiveFocus()); });
    follow();
}

void FocusOutlineItem::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void FocusOutlineItem::follow()
{
    if (!m_target)
        return;
    // The outline sits 5 px outside each edge: a 100×40 target gets a 110×50 outline at (−5, −5).
    const double out = kOffset + kThickness;
    setPosition({-out, -out});
    setSize({m_target->width() + 2 * out, m_target->height() + 2 * out});
}

void FocusOutlineItem::paint(QPainter* painter)
{
    painter->setPen(QPen(m_color, kThickness));
    painter->setBrush(Qt::NoBrush);
    // The rectangle is inset by half the stroke, so the 3 px pen stays inside the item's bounds.
    const double half = kThickness / 2;
    painter->drawRoundedRect(QRectF(half, half, width() - kThickness, height() - kThickness), 4, 4);
}

} // namespace kelvane::ui::gestures
