/*
 * Maps each Curve to a QEasingCurve and lets ImplicitAnimator move an object's properties to new
 * values, with one track per property name. set records the target value and stops any running
 * animation of that property. It then either writes the value at once or starts a
 * QPropertyAnimation that deletes itself when stopped. forget drops the track, so the next set is
 * immediate.
 */
#include "ui/element/implicit_animator.h"

#include "core/value/curve.h"

#include <QQuickItem>

#include <array>
#include <utility>

namespace kelvane::ui {
namespace {

// The function table has one slot per enumerator value from 0 through slowMiddle.
constexpr std::size_t kCurveCount = std::size_t(Curve::slowMiddle) + 1;

// QEasingCurve takes a plain function pointer: one instantiation per curve.
template <std::size_t N>
qreal curveFunction(qreal t)
{
    return transformCurve(Curve(N), t);
}

template <std::size_t... N>
constexpr std::array<QEasingCurve::EasingFunction, kCurveCount> curveFunctions(std::index_sequence<N...>)
{
    return {&curveFunction<N>...};
}

} // namespace

QEasingCurve toEasingCurve(Curve curve)
{
    static constexpr auto kFunctions = curveFunctions(std::make_index_sequence<kCurveCount>());
    if (curve == Curve::linear)
        return QEasingCurve(QEasingCurve::Linear);
    QEasingCurve easing;
    easing.setCustomType(kFunctions[std::size_t(curve)]);
    return easing;
}

void ImplicitAnimator::set(QObject* target, const char* property, const QVariant& value,
                           const std::optional<ImplicitAnimation>& animation, std::function<void()> onEnd)
{
    auto [it, first] = m_tracks.try_emplace(property);
    Track& track = it->second;
    // The comparison is against the last requested target, not the live property. Setting the same
    // target again mid-animation therefore leaves the running animation alone.
    if (!first && track.target == value)
        return;
    track.target = value;
    if (track.running) {
        // Interrupted: the newer animation reports the end, this one does not.
        track.running->disconnect(target);
        track.running->stop();
    }
    // A first set has no earlier value to animate from, so it writes directly. A zero or negative
    // duration does the same.
    if (first || !animation || animation->duration.count() <= 0) {
        target->setProperty(property, value);
        return;
    }
    auto* running = new QPropertyAnimation(target, property, target);
    running->setEndValue(value);
    // Integer division: a count below 1000 passes the check above but yields a zero-length
    // animation.
    running->setDuration(int(animation->duration.count() / 1000));
    running->setEasingCurve(toEasingCurve(animation->curve));
    QObject::connect(running, &QPropertyAnimation::finished, target, [onEnd = std::move(onEnd)] {
        if (onEnd)
            onEnd();
    });
    // The QPointer clears when the animation deletes itself on stopping, so isRunning and later
    // sets see null.
    track.running = running;
    running->start(QAbstractAnimation::DeleteWhenStopped);
}

void ImplicitAnimator::forget(const char* property)
{
    auto it = m_tracks.find(property);
    if (it == m_tracks.end())
        return;
    if (it->second.running)
        it->second.running->stop();
    m_tracks.erase(it);
}

bool ImplicitAnimator::isRunning(const char* property) const
{
    auto it = m_tracks.find(property);
    return it != m_tracks.end() && it->second.running && it->second.running->state() == QAbstractAnimation::Running;
}

} // namespace kelvane::ui
