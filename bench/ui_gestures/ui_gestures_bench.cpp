// A gesture detector with pan updates under 1 000 pointer moves of one drag, delivered to the window
// as the platform delivers them (hit test, delivery, recognition, throttle, event encoding):
//  - events sent against the throttle intervals the drag lasted ("dragInterval" 16 ms, moves
//    every 4 ms of a 250 Hz mouse on the gesture clock);
//  - the same without a throttle, one move per millisecond;
//  - client CPU per move (this thread's CPU time over the moves, divided by their number).
// Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "core/protocol/messages.h"
#include "ui/controls/gestures/gesture_support.h"
#include "ui/element/control_element.h"
#include "ui/element/control_factory.h"
#include "ui/element/element_context.h"

#include "support/samples.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

using bench::threadCpuMicroseconds;

// Counts what the detector sends; keeps nothing.
class CountingBackend : public net::ControlBackend {
public:
    int events = 0;
    std::size_t bytes = 0;
    void triggerControlEvent(const std::string&, const std::string&, const std::optional<std::string>& data) override
    {
        ++events;
        bytes += data ? data->size() : 0;
    }
    void updateControlState(const std::string&, const net::ControlProps&, bool, bool) override {}
    void subscribeMethods(const std::string&, MethodHandler) override {}
    void unsubscribeMethods(const std::string&) override {}
};

struct Result {
    int events;
    double cpuPerMoveUs;
    std::int64_t drag_ms;
};

Result run(int interval, std::int64_t msPerMove, int moves)
{
    std::int64_t clock = 1'000'000;
    gestures::setClock([&clock] { return clock; });
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(800, 600);
    window.show();
    Store store;
    CountingBackend backend;
    ElementContext context{store, backend, engine};
    const std::string text =
        R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
        R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["g"],"padding":"0"},)"
        R"("g":{"i":"g","p":"v","t":"gesturedetector","c":["c"],"onpanupdate":"true","draginterval":")" +
        std::to_string(interval) + R"("},)"
        R"("c":{"i":"c","p":"g","n":"content","t":"container","c":[],"width":"800","height":"500","bgcolor":"blue"}}}}})";
    if (auto action = actionFromMessage(protocol::decodeMessage(text)))
        store.dispatch(std::move(*action));
    auto page = createControlElement(context, *store.state().get("page"), nullptr);
    page->mount(window.contentItem());
    page->item()->setSize(window.size());
    QCoreApplication::processEvents();
    context.flush();
    (void)window.grabWindow();
    clock += 1000;

    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons, ulong ts) {
        QMouseEvent event(type, at, at, window.mapToGlobal(at), Qt::LeftButton, buttons, {});
        event.setTimestamp(ts);
        QCoreApplication::sendEvent(&window, &event);
    };
    ulong ts = 1;
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, ts);
    const double before = threadCpuMicroseconds();
    const int eventsBefore = backend.events;
    for (int i = 1; i <= moves; ++i) {
        clock += msPerMove;
        ts += ulong(msPerMove);
        send(QEvent::MouseMove, {10 + double(i % 700), 10 + double(i % 400)}, Qt::LeftButton, ts);
    }
    const double cpu = threadCpuMicroseconds() - before;
    const int sent = backend.events - eventsBefore;
    send(QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton, ts + 1);
    page.reset();
    gestures::setClock({});
    return {sent, cpu / moves, msPerMove * moves};
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    constexpr int kMoves = 1000;
    run(16, 4, 200); // warm up: QML types, fonts, the first frames
    const Result throttled = run(16, 4, kMoves);
    const Result unthrottled = run(0, 1, kMoves);
    std::printf("gesture detector, pan updates, %d moves of one drag\n", kMoves);
    std::printf("  dragInterval 16 ms, a move every 4 ms: %d events over %lld ms = %.2f per interval (at most 1); "
                "%.2f us CPU per move\n",
                throttled.events, (long long)throttled.drag_ms, double(throttled.events) / (double(throttled.drag_ms) / 16.0),
                throttled.cpuPerMoveUs);
    std::printf("  dragInterval 0, a move every 1 ms: %d events; %.2f us CPU per move\n", unthrottled.events,
                unthrottled.cpuPerMoveUs);
    return 0;
}
