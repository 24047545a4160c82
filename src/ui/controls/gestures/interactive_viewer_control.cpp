/*
 * Implements a viewer that pans and scales one child inside a clipping viewport. ViewerItem takes
 * mouse, touch, wheel and key input, and also filters its children's mouse events. It hands them
 * to the control's press, drag, release, wheel and key methods. Those compute a Transform of scale
 * and offset, clamp it to the content plus its boundary margin, and put it on the canvas item that
 * holds the content. Interactions send start, update and end events, with updates throttled. A
 * fast release starts a friction fling. Remote methods zoom, pan, reset (optionally animated),
 * save and restore the transform.
 */
#include "ui/controls/gestures/interactive_viewer_control.h"

#include "core/decode/animation.h"
#include "core/decode/attribute.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "ui/controls/layout/container_control.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvane::ui {

using Json = nlohmann::ordered_json;

namespace {
// With 120 angle units to a notch, an angle delta of 240 becomes 100 px, before the sign flip in
// wheelEvent.
constexpr double kWheelNotchPixels = 50; // a wheel notch, as the gesture detector counts it
constexpr double kWheelNotchAngle = 120;
} // namespace

// The clipping viewport; the content sits on a canvas that is moved and scaled.
class ViewerItem final : public QQuickItem {
public:
    ViewerItem(QQuickItem* parent, InteractiveViewerControl& owner) : QQuickItem(parent), m_owner(owner)
    {
        // It clips whatever the canvas moves outside the viewport.
        setClip(true);
        setAcceptedMouseButtons(Qt::LeftButton);
        setAcceptTouchEvents(true);
        // Filtering the children's mouse events lets a drag that starts on interactive content be
        // taken over by the pan.
        setFiltersChildMouseEvents(true);
        m_canvas = new QQuickItem(this);
        // With the origin at the top left, a content point p appears at position + scale·p, which
        // is the form zoomedAt and clamped compute with.
        m_canvas->setTransformOrigin(QQuickItem::TopLeft);
    }
    [[nodiscard]] QQuickItem* canvas() const { return m_canvas; }

    // Implicit-size signals are reconnected only when the content item changes. Constrained and
    // alignment are stored on every call, and a polish is always scheduled.
    void setContent(QQuickItem* content, bool constrained, std::optional<Alignment> alignment)
    {
        if (m_content != content) {
            if (m_content)
                disconnect(m_content, nullptr, this, nullptr);
            m_content = content;
            if (content) {
                connect(content, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
                connect(content, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
                setImplicitSize(content->implicitWidth(), content->implicitHeight());
            }
        }
        m_constrained = constrained;
        m_alignment = alignment;
        polish();
    }

protected:
    void geometryChange(const QRectF& next, const QRectF& previous) override
    {
        QQuickItem::geometryChange(next, previous);
        // A resize re-runs the layout, so constrained content keeps the viewer's size.
        polish();
    }
    void updatePolish() override
    {
        if (!m_content)
            return;
        setImplicitSize(m_content->implicitWidth(), m_content->implicitHeight());
        // Constrained: the content gets the viewer's size; else its own, placed by the alignment.
        const QSizeF size = m_constrained ? this->size() : QSizeF(m_content->implicitWidth(), m_content->implicitHeight());
        m_content->setSize(size);
        QPointF at;
        if (!m_constrained && m_alignment)
            at = {(width() - size.width()) * (m_alignment->x + 1) / 2, (height() - size.height()) * (m_alignment->y + 1) / 2};
        m_content->setPosition(at);
        // The canvas takes the content's size; clamped reads it as the content's extent.
        m_canvas->setSize(size);
    }
    bool childMouseEventFilter(QQuickItem*, QEvent* event) override
    {
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        // Mouse events synthesised from a touch screen are ignored here, because touchEvent
        // already handles those fingers.
        if (!mouse || (mouse->pointingDevice() &&
                       mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press is recorded but not consumed, so the child under it still gets its click.
            if (mouse->button() == Qt::LeftButton)
                m_owner.press(mouse->scenePosition(), 1);
            return false;
        case QEvent::MouseMove:
            m_owner.drag(mouse->scenePosition(), 1, 1, 0);
            // Once drag has passed the slop, the viewer takes the mouse grab and consumes the
            // move, so the child stops tracking the pointer.
            if (m_owner.m_interacting && window() && window()->mouseGrabberItem() != this)
                grabMouse(); // the pan has the pointer now, not the content
            return m_owner.m_interacting;
        case QEvent::MouseButtonRelease: m_owner.release(0); return false;
        default: return false;
        }
    }
    // The press is accepted only when panning or scaling is on, because press returns false when
    // both are off.
    void mousePressEvent(QMouseEvent* event) override { event->setAccepted(m_owner.press(event->scenePosition(), 1)); }
    void mouseMoveEvent(QMouseEvent* event) override { m_owner.drag(event->scenePosition(), 1, 1, 0); }
    void mouseReleaseEvent(QMouseEvent*) override { m_owner.release(0); }
    // Losing the grab ends the gesture just as a release does, including any fling.
    void mouseUngrabEvent() override { m_owner.release(0); }
    void wheelEvent(QWheelEvent* event) override
    {
        // A pixel delta is used as given; otherwise the angle delta is converted at 50 px per
        // notch. Both are negated before wheel sees them.
        const QPointF pixels = event->pixelDelta().isNull()
                                   ? -QPointF(event->angleDelta()) / kWheelNotchAngle * kWheelNotchPixels
                                   : -QPointF(event->pixelDelta());
        // A scroll phase, or a device reported as a touch pad, marks the input as a trackpad.
        const bool trackpad = event->phase() != Qt::NoScrollPhase ||
                              (event->pointingDevice() &&
                               event->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad);
        event->setAccepted(m_owner.wheel(event->scenePosition(), pixels, trackpad));
    }
    void touchEvent(QTouchEvent* event) override
    {
        // Released points are left out, so an event in which the last finger lifts gives a count
        // of 0.
        std::vector<QPointF> points;
        for (const QEventPoint& p : event->points())
            if (p.state() != QEventPoint::Released)
                points.push_back(p.scenePosition());
        const int count = int(points.size());
        if (event->type() == QEvent::TouchCancel || count == 0) {
            m_owner.release(0);
            m_touchCount = 0;
            return;
        }
        // For example, fingers at (0,0) and (100,0) give a focal point of (50,0) and a mean span
        // of 50.
        QPointF focal;
        for (QPointF p : points)
            focal += p;
        focal /= count;
        double span = 0;
        for (QPointF p : points)
            span += QLineF(p, focal).length();
        span /= count;
        // The rotation is measured between the first two listed fingers only.
        const double angle = count >= 2 ? std::atan2(points[1].y() - points[0].y(), points[1].x() - points[0].x()) : 0;
        // A change in finger count only resets the baselines; no new scale is computed from this
        // event.
        if (count != m_touchCount) {
            // A finger more or less starts a new baseline; the gesture goes on.
            if (m_touchCount == 0)
                m_owner.press(focal, count);
            else
                m_owner.drag(focal, count, m_scale, m_rotation);
            m_touchCount = count;
            // The baseline is divided by the current scale, so the scale carries on. At scale 2
            // with a span of 50, the base is 25; a later span of 60 then gives 2.4.
            m_baseSpan = span / m_scale;
            m_baseAngle = angle - m_rotation;
            // The press point is moved so the new focal point keeps the distance already travelled
            // from it. On the first touch, press has just made both points the focal, so the press
            // point stays the focal.
            m_owner.m_pressScene = focal - (m_owner.m_lastFocal - m_owner.m_pressScene);
            return;
        }
        // A single finger always gives scale 1, and a zero baseline is never divided by.
        m_scale = count >= 2 && m_baseSpan > 0 ? span / m_baseSpan : 1;
        m_rotation = count >= 2 ? angle - m_baseAngle : 0;
        m_owner.drag(focal, count, m_scale, m_rotation);
        // The positions are applied first and then the gesture ends, so the last movement still
        // counts before any fling.
        if (event->type() == QEvent::TouchEnd) {
            m_owner.release(0);
            m_touchCount = 0;
        }
    }
    void touchUngrabEvent() override
    {
        m_owner.release(0);
        m_touchCount = 0;
        // Unlike the cancel path, losing the grab also clears the scale and rotation, so the next
        // touch starts its baselines from 1 and 0.
        m_scale = 1, m_rotation = 0;
    }
    void keyPressEvent(QKeyEvent* event) override { event->setAccepted(m_owner.key(event->key())); }

private:
    InteractiveViewerControl& m_owner;
    QQuickItem* m_canvas = nullptr;
    QPointer<QQuickItem> m_content;
    bool m_constrained = true;
    std::optional<Alignment> m_alignment;
    int m_touchCount = 0;
    double m_baseSpan = 0, m_baseAngle = 0, m_scale = 1, m_rotation = 0;
};

InteractiveViewerControl::InteractiveViewerControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
    m_reset.setEasingCurve(QEasingCurve::InOutCubic);
    m_fling.setStartValue(0.0);
    // The offset is the integral of a velocity that decays as friction^t: v·(f^t − 1)/ln f. With f
    // = 0.0000135 (ln ≈ −11.21) and t = 0.1 s, f^t ≈ 0.326, so 1000 px/s has travelled about 60
    // px. Each step is clamped.
    QObject::connect(&m_fling, &QVariantAnimation::valueChanged, [this](const QVariant& value) {
        // Friction: the velocity falls to friction^t of itself after t seconds.
        const double t = value.toDouble(), lnDrag = std::log(m_friction);
        const QPointF travelled = m_flingVelocity * ((std::pow(m_friction, t) - 1) / lnDrag);
        Transform next = m_flingStart;
        next.x += travelled.x();
        next.y += travelled.y();
        setTransform(clamped(next));
    });
    // The reset interpolates from the transform saved in m_gestureStart to the identity (scale 1,
    // offset 0) as t runs from 0 to 1 on the InOutCubic curve; these steps are not clamped.
    QObject::connect(&m_reset, &QVariantAnimation::valueChanged, [this](const QVariant& value) {
        const double t = value.toDouble();
        const Transform from = m_gestureStart;
        setTransform({from.scale + (1 - from.scale) * t, from.x * (1 - t), from.y * (1 - t)});
    });
}

InteractiveViewerControl::~InteractiveViewerControl()
{
    // The animations are stopped first because their handlers write through this object.
    m_reset.stop();
    m_fling.stop();
    backend().unsubscribeMethods(id());
}

QQuickItem* InteractiveViewerControl::createItems(QQuickItem* parentItem)
{
    m_viewer = new ViewerItem(parentItem, *this);
    // Once, with the viewer's state: the remote commands.
    backend().subscribeMethods(id(), [this](const std::string& name, const MethodArguments& arguments, MethodReply reply) {
        reply({});
        onMethod(name, arguments);
    });
    return m_viewer;
}

void InteractiveViewerControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    m_panEnabled = c.attrBool("panEnabled", true);
    m_scaleEnabled = c.attrBool("scaleEnabled", true);
    m_constrained = c.attrBool("constrained", true);
    m_events = !isDisabled();
    double minScale = c.attrDouble("minScale", kDefaultMinScale);
    double maxScale = c.attrDouble("maxScale", kDefaultMaxScale);
    // NaN fails the "> 0" tests as well, and any bad pair puts both limits back to their defaults.
    if (!(minScale > 0) || !(maxScale > 0) || minScale > maxScale) {
        reportMalformedAttribute(c, "minScale", "the scale limits must be positive with minScale at most maxScale");
        minScale = kDefaultMinScale, maxScale = kDefaultMaxScale;
    }
    m_minScale = minScale, m_maxScale = maxScale;
    m_trackpadScales = c.attrBool("trackpadScrollCausesScale", false);
    m_friction = c.attrDouble("interactionEndFrictionCoefficient", 0.0000135);
    // A value outside (0, 1) is replaced without a report; the fling needs a negative ln(friction)
    // to decay.
    if (!(m_friction > 0 && m_friction < 1))
        m_friction = 0.0000135;
    m_scaleFactor = c.attrDouble("scaleFactor", kDefaultScaleFactor);
    if (!(m_scaleFactor > 0))
        m_scaleFactor = kDefaultScaleFactor;
    const auto interval = c.attrInt("interactionUpdateInterval");
    if (interval && *interval < 0)
        reportMalformedAttribute(c, "interactionUpdateInterval", "a negative interval counts as 0");
    // With no attribute the default is used; a negative value is reported and counts as 0.
    m_updateInterval = std::max<long long>(0, interval.value_or(kDefaultUpdateIntervalMs));
    const EdgeInsets margin = parseEdgeInsets(c, "boundaryMargin").value_or(EdgeInsets{});
    m_marginLeft = margin.left, m_marginTop = margin.top, m_marginRight = margin.right, m_marginBottom = margin.bottom;
    m_viewer->setClip(parseClip(attributeText(c, "clipBehavior"), Clip::hardEdge) != Clip::none);

    // The content is the first visible child, whatever its name.
    ControlPtr content;
    // At most one child is handed to reconcileChildren, so any further visible children are not
    // shown.
    for (const auto& child : viewModel.children)
        if (child->isVisible()) {
            content = child;
            break;
        }
    const auto& children = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{},
                                             m_viewer->canvas());
    // The error box is made once, on first need, and kept; later it is only shown or hidden.
    if (children.empty() && !m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_viewer->canvas());
    if (m_errorBox) {
        setSkinProperty(m_errorBox, "message", QString::fromUtf8(kMissingContent));
        m_errorBox->setVisible(children.empty());
    }
    // The error box is always laid out constrained, so it fills the viewport.
    m_viewer->setContent(children.empty() ? m_errorBox : children.front()->item(),
                         m_constrained || children.empty(), parseAlignment(c, "alignment"));
    // Tab reaches the viewer only while it has content.
    gestures::setTabStop(m_viewer, !children.empty());
    if (!m_focusOutline)
        m_focusOutline = std::make_unique<gestures::FocusOutlineItem>(m_viewer);
    m_focusOutline->setColor(toQColor(theme().color(ColorRole::secondary).value_or(Color::fromArgb(0xFF625B71u))));
}

// The transform is applied as given; the callers that must stay in bounds clamp it first.
void InteractiveViewerControl::setTransform(Transform t)
{
    m_transform = t;
    QQuickItem* canvas = m_viewer->canvas();
    canvas->setScale(t.scale);
    canvas->setPosition({t.x, t.y});
}

InteractiveViewerControl::Transform InteractiveViewerControl::clamped(Transform t) const
{
    const double vw = m_viewer->width(), vh = m_viewer->height();
    const QSizeF content = m_viewer->canvas()->size();
    // The boundary around the content, in the content's own pixels.
    const double left = -m_marginLeft, top = -m_marginTop;
    const double right = content.width() + m_marginRight, bottom = content.height() + m_marginBottom;
    const double bw = right - left, bh = bottom - top;
    // The boundary always covers the viewport: that bounds the scale from below too.
    double least = m_minScale;
    if (std::isfinite(bw) && bw > 0)
        least = std::max(least, vw / bw);
    if (std::isfinite(bh) && bh > 0)
        least = std::max(least, vh / bh);
    // The lower bound is capped at maxScale, so a viewport-covering scale above maxScale gives way
    // to maxScale.
    t.scale = std::clamp(t.scale, std::min(least, m_maxScale), m_maxScale);
    auto axis = [](double at, double scale, double low, double high, double viewport) {
        // An infinite margin leaves that axis free.
        if (!std::isfinite(low) || !std::isfinite(high))
            return at;
        // At scale 1, content spanning 0 to 400 in a 200 px viewport gives x between −200 and 0.
        // When the content is smaller than the viewport, fewest is greater than most and the
        // content is centred.
        const double most = -scale * low, fewest = viewport - scale * high;
        if (fewest > most)
            return (most + fewest) / 2;
        return std::clamp(at, fewest, most);
    };
    t.x = axis(t.x, t.scale, left, right, vw);
    t.y = axis(t.y, t.scale, top, bottom, vh);
    return t;
}

InteractiveViewerControl::Transform InteractiveViewerControl::zoomedAt(Transform t, double factor, QPointF focal) const
{
    Transform next = t;
    next.scale = t.scale * factor;
    // The content point under the focal point stays there.
    const QPointF contentPoint((focal.x() - t.x) / t.scale, (focal.y() - t.y) / t.scale);
    next.x = focal.x() - contentPoint.x() * next.scale;
    next.y = focal.y() - contentPoint.y() * next.scale;
    return next;
}

// A press stops any reset or fling, clears the velocity samples and records where the gesture
// began. It returns false when both pan and scale are off.
bool InteractiveViewerControl::press(QPointF scene, int pointers)
{
    if (!m_panEnabled && !m_scaleEnabled)
        return false;
    m_reset.stop();
    m_fling.stop();
    m_panVelocity.reset();
    m_pressed = true;
    m_interacting = false;
    m_pressScene = m_lastFocal = scene;
    m_gestureStart = m_transform;
    m_lastScale = 1;
    (void)pointers;
    return true;
}

void InteractiveViewerControl::drag(QPointF scene, int pointers, double scale, double rotation)
{
    if (!m_pressed)
        return;
    if (!m_interacting) {
        // Several fingers have no slop, and a scale change starts the interaction at once.
        const double slop = pointers > 1 ? 0 : gestures::kMouseSlop;
        if (QLineF(scene, m_pressScene).length() <= slop && scale == 1)
            return;
        // The way to the slop counts too: the content keeps under the pointer.
        m_interacting = true;
        // The start transform is taken again here, so a reset animation that starts later begins
        // from where this drag began.
        m_gestureStart = m_transform;
        interactionStart(scene, pointers);
    }
    Transform t = m_transform;
    if (m_panEnabled) {
        // The pan is the focal point's movement since the previous call, including the way up to
        // the slop.
        t.x += scene.x() - m_lastFocal.x();
        t.y += scene.y() - m_lastFocal.y();
    }
    // The scale arrives as a total since the gesture began, so only the change is applied: going
    // from 1.2 to 1.5 zooms by 1.25.
    if (m_scaleEnabled && m_lastScale > 0 && scale != m_lastScale)
        t = zoomedAt(t, scale / m_lastScale, m_viewer->mapFromScene(scene));
    m_lastFocal = scene;
    m_lastScale = scale;
    // Samples are taken in scene coordinates at the shared clock's time, for the fling at release.
    m_panVelocity.add(gestures::now(), scene);
    setTransform(clamped(t));
    interactionUpdate(scene, pointers, scale, rotation);
}

void InteractiveViewerControl::release(int pointers)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_interacting) {
        m_interacting = false;
        // The end event carries the pointer count the caller passes; the callers here pass 0.
        interactionEnd(pointers, 0);
        if (m_panEnabled)
            fling(m_panVelocity.velocity());
    }
}

void InteractiveViewerControl::fling(QPointF velocity)
{
    const double speed = std::hypot(velocity.x(), velocity.y());
    if (speed < gestures::kMinFlingVelocity)
        return;
    // It glides until it is slower than a pixel per second.
    const double seconds = std::log(1 / speed) / std::log(m_friction);
    m_flingVelocity = velocity;
    m_flingStart = m_transform;
    m_fling.stop();
    m_fling.setEndValue(seconds);
    m_fling.setDuration(int(seconds * 1000));
    m_fling.start();
}

bool InteractiveViewerControl::wheel(QPointF scene, QPointF pixels, bool trackpad)
{
    const QPointF focal = m_viewer->mapFromScene(scene);
    m_reset.stop();
    m_fling.stop();
    // A mouse wheel zooms; a trackpad's two fingers pan, unless asked to zoom too.
    if (m_scaleEnabled && (!trackpad || m_trackpadScales || !m_panEnabled)) {
        // Each wheel step zooms about the pointer: a start, one update and an end.
        const double factor = std::exp(-pixels.y() / m_scaleFactor);
        // Each wheel event makes a whole start, update and end, and the update still goes through
        // the throttle.
        interactionStart(scene, 1);
        setTransform(clamped(zoomedAt(m_transform, factor, focal)));
        interactionUpdate(scene, 1, factor, 0);
        interactionEnd(0, 0);
        return true;
    }
    if (m_panEnabled) {
        interactionStart(scene, 1);
        Transform t = m_transform;
        // The content moves against the scroll; the result is clamped like a drag.
        t.x -= pixels.x();
        t.y -= pixels.y();
        setTransform(clamped(t));
        interactionUpdate(scene, 1, 1, 0);
        interactionEnd(0, 0);
        return true;
    }
    return false;
}

bool InteractiveViewerControl::key(int key)
{
    const QPointF centre(m_viewer->width() / 2, m_viewer->height() / 2);
    Transform t = m_transform;
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (!m_scaleEnabled)
            return false;
        t = zoomedAt(t, kKeyZoom, centre);
        break;
    case Qt::Key_Minus:
        if (!m_scaleEnabled)
            return false;
        t = zoomedAt(t, 1 / kKeyZoom, centre);
        break;
    case Qt::Key_Left: t.x += kKeyPan; break;
    case Qt::Key_Right: t.x -= kKeyPan; break;
    case Qt::Key_Up: t.y += kKeyPan; break;
    case Qt::Key_Down: t.y -= kKeyPan; break;
    case Qt::Key_0:
    // Home and 0 go back to the identity, which is then clamped.
    case Qt::Key_Home: t = {}; break;
    default: return false;
    }
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // The pan check comes after the switch, so arrow keys are refused without changing anything
    // when panning is off.
    if (arrow && !m_panEnabled)
        return false;
    m_reset.stop();
    setTransform(clamped(t));
    return true;
}

void InteractiveViewerControl::interactionStart(QPointF scene, int pointers)
{
    // No events are sent while the control is disabled. "fp" is the focal point in scene
    // coordinates and "lfp" is the same point in the viewer.
    if (!m_events)
        return;
    const QPointF local = m_viewer->mapFromScene(scene);
    sendEvent("interaction_start", Json{{"pc", pointers}, {"fp_x", scene.x()}, {"fp_y", scene.y()},
                                        {"lfp_x", local.x()}, {"lfp_y", local.y()}}
                                       .dump());
}

void InteractiveViewerControl::interactionUpdate(QPointF scene, int pointers, double scale, double rotation)
{
    QPointF unused;
    // Only the throttle's clock matters here; its position is unused, so an empty point is passed.
    // "s", "hs" and "vs" all carry the same scale.
    if (!m_events || !m_updateClock.pass(gestures::now(), m_updateInterval, {}, unused))
        return;
    const QPointF local = m_viewer->mapFromScene(scene);
    sendEvent("interaction_update", Json{{"pc", pointers}, {"fp_x", scene.x()}, {"fp_y", scene.y()},
                                         {"lfp_x", local.x()}, {"lfp_y", local.y()}, {"s", scale}, {"hs", scale},
                                         {"vs", scale}, {"rot", rotation}}
                                        .dump());
}

void InteractiveViewerControl::interactionEnd(int pointers, double scaleVelocity)
{
    // The end event is not throttled, so it always follows its start.
    if (m_events)
        sendEvent("interaction_end", Json{{"pc", pointers}, {"sv", scaleVelocity}}.dump());
}

void InteractiveViewerControl::onMethod(const std::string& name, const MethodArguments& arguments)
{
    // Only the first argument with that key counts. It must parse whole and be finite: "1.5x" or
    // "inf" give no value.
    auto number = [&](std::string_view key) -> std::optional<double> {
        for (const auto& [k, value] : arguments)
            if (k == key) {
                try {
                    std::size_t used = 0;
                    const double parsed = std::stod(value, &used);
                    if (used == value.size() && std::isfinite(parsed))
                        return parsed;
                } catch (const std::exception&) {
                }
                return std::nullopt;
            }
        return std::nullopt;
    };
    if (name == "zoom") {
        if (const auto factor = number("factor"); factor && *factor > 0) {
            m_reset.stop();
            // Zoom multiplies the scale about the top-left corner and does not clamp.
            setTransform({m_transform.scale * *factor, m_transform.x, m_transform.y});
        }
    } else if (name == "pan") {
        const auto dx = number("dx"), dy = number("dy");
        if (dx && dy) {
            m_reset.stop();
            // In the content's own pixels, as a translation of the transformation.
            setTransform({m_transform.scale, m_transform.x + *dx * m_transform.scale,
                          m_transform.y + *dy * m_transform.scale});
        }
    } else if (name == "reset") {
        std::optional<Duration> duration;
        // The last non-empty "duration" wins; a missing or non-positive one resets at once.
        for (const auto& [k, value] : arguments)
            if (k == "duration" && !value.empty())
                duration = durationFromString(value);
        m_reset.stop();
        const auto ms = duration ? std::chrono::duration_cast<std::chrono::milliseconds>(*duration).count() : 0;
        if (ms <= 0) {
            setTransform({});
            return;
        }
        // The animation reads its start from m_gestureStart.
        m_gestureStart = m_transform;
        m_reset.setStartValue(0.0);
        m_reset.setEndValue(1.0);
        // Durations longer than an int holds are capped.
        m_reset.setDuration(int(std::min<long long>(ms, std::numeric_limits<int>::max())));
        m_reset.start();
    } else if (name == "save_state") {
        m_saved = m_transform;
    } else if (name == "restore_state") {
        // Restoring does nothing until a state has been saved; the saved transform is applied
        // unclamped.
        if (m_saved) {
            m_reset.stop();
            setTransform(*m_saved);
        }
    }
}

} // namespace kelvane::ui
