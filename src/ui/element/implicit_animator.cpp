#include "element/implicit_animator.h"

#include "value/curve.h"

#include <QQuickItem>

#include <array>
#include <utility>

namespace kelvane::ui {
namespace {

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

void ImplicitAnimator::set(QQuickItem* item, const char* property, double value,
                           const std::optional<ImplicitAnimation>& animation, std::function<void()> onEnd)
{
    auto [it, first] = m_tracks.try_emplace(property);
    Track& track = it->second;
    if (!first && track.target == value)
        return;
    track.target = value;
    if (track.running)
        track.running->stop();
    if (first || !animation || animation->duration.count() <= 0) {
        item->setProperty(property, value);
        return;
    }
    auto* running = new QPropertyAnimation(item, property, item);
    running->setEndValue(value);
    running->setDuration(int(animation->duration.count() / 1000));
    running->setEasingCurve(toEasingCurve(animation->curve));
    QObject::connect(running, &QPropertyAnimation::finished, item, [onEnd = std::move(onEnd)] {
        if (onEnd)
            onEnd();
    });
    track.running = running;
    running->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kelvane::ui
