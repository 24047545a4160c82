#pragma once
// Implicit animations of an element: when an animated attribute changes, a property of one of the
// element's objects (its item, its transform, its layout hints) moves to the new value over the
// decoded duration along the named curve.

#include "core/value/animation.h"

#include <QEasingCurve>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVariant>

#include <functional>
#include <map>
#include <string>

namespace kelvane::ui {

[[nodiscard]] QEasingCurve toEasingCurve(Curve curve);

class ImplicitAnimator {
public:
    // Sets `property` of `target` to `value`: at once without `animation` (or on the first set),
    // else animated, calling `onEnd` once when the animation finishes (not when a newer value
    // interrupts it). Unchanged values do nothing. Values are doubles or any type Qt interpolates
    // (QPointF, QSizeF, QRectF).
    void set(QObject* target, const char* property, const QVariant& value,
             const std::optional<ImplicitAnimation>& animation, std::function<void()> onEnd = {});

    // Stops animating `property` and forgets its value: the next set applies at once.
    void forget(const char* property);

    // Whether `property` has been set through the animator (and not forgotten since).
    [[nodiscard]] bool tracks(const char* property) const { return m_tracks.contains(property); }

    // Whether an animation of `property` is running.
    [[nodiscard]] bool isRunning(const char* property) const;

private:
    struct Track {
        QVariant target;
        QPointer<QPropertyAnimation> running;
    };
    std::map<std::string, Track> m_tracks;
};

} // namespace kelvane::ui
