#pragma once
// Implicit animations of an element's item: when an animated attribute changes, the item's
// property moves to the new value over the decoded duration along the named curve.

#include "value/animation.h"

#include <QPointer>
#include <QPropertyAnimation>

#include <functional>
#include <map>
#include <string>

class QQuickItem;

namespace kelvane::ui {

[[nodiscard]] QEasingCurve toEasingCurve(Curve curve);

class ImplicitAnimator {
public:
    // Sets `property` of `item` to `value`: at once without `animation` (or on the first set),
    // else animated, calling `onEnd` when the animation finishes. Unchanged values do nothing.
    void set(QQuickItem* item, const char* property, double value, const std::optional<ImplicitAnimation>& animation,
             std::function<void()> onEnd);

private:
    struct Track {
        double target = 0;
        QPointer<QPropertyAnimation> running;
    };
    std::map<std::string, Track> m_tracks;
};

} // namespace kelvane::ui
