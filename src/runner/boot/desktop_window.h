#pragma once
// The main window's start: it is created hidden, and once it is ready to be shown the
// hide-at-start variables decide whether it appears.

#include "host/window_start.h"

#include <functional>

class QQuickWindow;

namespace kelvane::boot {

// Calls `onDecided` with the decision on the next pass of the event loop, after applying it to
// `window`: shown and focused, left hidden, or left hidden and out of the task bar. Nothing is
// called if the window is gone by then.
void whenReadyToShow(QQuickWindow& window, std::function<void(host::WindowStart)> onDecided);

// Applies `start` to `window` at once.
void applyWindowStart(QQuickWindow& window, host::WindowStart start);

} // namespace kelvane::boot
