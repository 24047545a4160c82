// A slider dragged by 1 000 pointer moves delivered to the window as the platform delivers them
// (hit test, the template's drag, the element's change handling, the store), with a frame drawn
// after every few moves as a display would:
//  - a fast drag (4 moves per frame, no pause longer than the debounce): "change" events sent to
//    Python, "value" writes to the local store and to Python, frames drawn, frames in which the
//    thumb was not under the pointer, client CPU per move;
//  - a slow drag (one move per frame, each frame 12 ms after the last, longer than the 10 ms
//    debounce): the same figures, to show at most one "change" per frame.
// Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "core/protocol/messages.h"
#include "ui/controls/choice/slider_control.h"
#include "ui/element/control_element.h"
#include "ui/element/control_factory.h"
#include "ui/element/element_context.h"

#include "support/samples.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThread>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

using bench::threadCpuMicroseconds;

// Counts what the slider sends; applies local writes to the store as the session does.
class CountingBackend : public net::ControlBackend {
public:
    int changes = 0;
    int otherEvents = 0;
    int pythonWrites = 0;
    int localWrites = 0;
    std::function<void(const std::string&)> receive;
    void triggerControlEvent(const std::string&, const std::string& name, const std::optional<std::string>&) override
    {
        (name == "change" ? changes : otherEvents)++;
    }
    void updateControlState(const std::string& id, const net::ControlProps& props, bool client, bool server) override
    {
        (server ? pythonWrites : localWrites)++;
        if (!client || !receive)
            return;
        nlohmann::json update = {{"i", id}};
        for (const auto& [name, value] : props)
            update[name] = value;
        receive(nlohmann::json{{"action", "updateControlProps"}, {"payload", {{"props", {update}}}}}.dump());
    }
    void subscribeMethods(const std::string&, MethodHandler) override {}
    void unsubscribeMethods(const std::string&) override {}
};

struct Result {
    int changes;
    int pythonWrites;
    int localWrites;
    int frames;
    int laggingFrames;
    double cpuPerMoveUs;
};

Result run(int moves, int movesPerFrame, int msBetweenFrames)
{
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(1100, 200);
    window.show();
    Store store;
    CountingBackend backend;
    backend.receive = [&store](const std::string& text) {
        if (auto action = actionFromMessage(protocol::decodeMessage(text)))
            store.dispatch(std::move(*action));
    };
    ElementContext context{store, backend, engine};
    const std::string text =
        R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
        R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},)"
        R"("s":{"i":"s","p":"v","t":"slider","c":[],"width":"1040","min":"0","max":"1000","value":"0","label":"{value}"}}}}})";
    backend.receive(text);
    auto page = createControlElement(context, *store.state().get("page"), nullptr);
    page->mount(window.contentItem());
    page->item()->setSize(window.size());
    QCoreApplication::processEvents();
    context.flush();
    (void)window.grabWindow();
    auto* slider = dynamic_cast<SliderControl*>(page->children().front()->children().front().get());
    QQuickItem* skin = slider->skin();
    QQuickItem* handle = skin->property("handle").value<QQuickItem*>();
    const double left = skin->property("leftPadding").toDouble();
    const double width = skin->property("availableWidth").toDouble();
    const double handleSize = skin->property("handleSize").toDouble();
    const double y = skin->height() / 2;
    // Where the thumb's centre is drawn at `fraction` of the range.
    auto at = [&](double fraction) {
        return skin->mapToScene(QPointF(left + handleSize / 2 + (width - handleSize) * fraction, y));
    };

    int frames = 0;
    auto send = [&](QEvent::Type type, QPointF point, Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, point, window.mapToGlobal(point), Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(&window, &event);
    };
    send(QEvent::MouseButtonPress, at(0), Qt::LeftButton);
    const int changesBefore = backend.changes, pythonBefore = backend.pythonWrites, localBefore = backend.localWrites;
    frames = 0;
    int lagging = 0;
    double cpu = 0;
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    for (int i = 1; i <= moves; ++i) {
        const QPointF pointer = at(double(i) / moves);
        const double before = threadCpuMicroseconds();
        send(QEvent::MouseMove, pointer, Qt::LeftButton);
        cpu += threadCpuMicroseconds() - before;
        if (i % movesPerFrame != 0)
            continue;
        // The display's next frame: what the event loop has to do, then the drawing.
        while (sinceFrame.elapsed() < msBetweenFrames)
            QThread::usleep(200);
        const double frameBefore = threadCpuMicroseconds();
        QCoreApplication::processEvents();
        context.flush();
        (void)window.grabWindow();
        ++frames;
        cpu += threadCpuMicroseconds() - frameBefore;
        sinceFrame.restart();
        const QPointF thumb = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
        if (std::abs(thumb.x() - pointer.x()) > 1)
            ++lagging;
    }
    const Result result{backend.changes - changesBefore, backend.pythonWrites - pythonBefore,
                        backend.localWrites - localBefore, frames, lagging, cpu / moves};
    send(QEvent::MouseButtonRelease, at(1), Qt::NoButton);
    page.reset();
    return result;
}

void print(const char* what, int moves, const Result& r)
{
    std::printf("  %s: %d \"change\" events, %d value writes to Python, %d to the local store; %d frames drawn, "
                "%d with the thumb off the pointer; %.2f us CPU per move (frames included)\n",
                what, r.changes, r.pythonWrites, r.localWrites, r.frames, r.laggingFrames, r.cpuPerMoveUs);
    (void)moves;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    constexpr int kMoves = 1000;
    run(100, 4, 0); // warm up: QML types, fonts, the first frames
    std::printf("slider, %d pointer moves of one drag\n", kMoves);
    print("fast drag, 4 moves per frame, no pause", kMoves, run(kMoves, 4, 0));
    print("slow drag, 1 move per frame, 12 ms per frame", kMoves, run(kMoves, 1, 12));
    return 0;
}
