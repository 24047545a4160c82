#include "runner/boot/desktop_window.h"

#include "core/util/log.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

namespace kelvane::boot {

void applyWindowStart(QQuickWindow& window, host::WindowStart start)
{
    switch (start) {
    case host::WindowStart::Show:
        log::debug("Showing the window");
        window.show();
        window.requestActivate();
        break;
    case host::WindowStart::HideApp:
        // X11 window managers leave utility windows out of the task bar; the window stays hidden
        // until the Python program shows it.
        log::debug("The window stays hidden, out of the task bar");
        window.setFlag(Qt::Tool, true);
        break;
    case host::WindowStart::StayHidden:
        log::debug("The window stays hidden");
        break;
    }
}

void whenReadyToShow(QQuickWindow& window, std::function<void(host::WindowStart)> onDecided)
{
    // The first screen is in place by the next pass of the event loop, so the window never
    // appears empty.
    QTimer::singleShot(0, &window, [window = QPointer<QQuickWindow>(&window), onDecided = std::move(onDecided)] {
        if (!window)
            return;
        const host::WindowStart start = host::windowStartFromEnvironment();
        applyWindowStart(*window, start);
        onDecided(start);
    });
}

} // namespace kelvane::boot
