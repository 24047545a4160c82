#pragma once
// Small pieces the choice family's kinds share: the label font from a text style, the label
// position, colour opacity, and a debouncer of one pending action.

#include "core/value/text_style.h"

#include <QColor>
#include <QFont>
#include <QTimer>

#include <functional>
#include <optional>
#include <string_view>

namespace kelvane::ui {

// `base` with what `style` sets (family, size, weight, italic, letter spacing). O(1).
[[nodiscard]] QFont fontWith(QFont base, const std::optional<TextStyle>& style);

// `c` with its alpha multiplied by `opacity`. O(1).
[[nodiscard]] inline QColor withOpacity(QColor c, double opacity)
{
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

// An iOS system colour ("systemgreen", "cupertinowhite") as it shows on a light or dark page;
// transparent for other names. O(number of system colours).
[[nodiscard]] QColor systemColor(std::string_view lowerCaseName, bool dark);

// "labelPosition": "left" puts the label first; anything else (the default "right") after.
[[nodiscard]] bool labelIsLeft(std::optional<std::string_view> text);

// Holds at most one pending action: run() cancels the pending one and schedules the new one
// `intervalMs` later, on the UI thread. Destroying the debouncer cancels what is pending.
class Debouncer {
public:
    explicit Debouncer(int intervalMs);
    void run(std::function<void()> action);
    // Runs the pending action now (nothing when none is pending).
    void flush();
    void cancel();
    [[nodiscard]] bool pending() const { return static_cast<bool>(m_action); }
    // For tests and benchmarks: how long run() waits.
    void setInterval(int ms) { m_timer.setInterval(ms); }

private:
    QTimer m_timer;
    std::function<void()> m_action;
};

} // namespace kelvane::ui
