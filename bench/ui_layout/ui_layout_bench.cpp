// From the arrival of a registration response to the first frame drawn, for a column of 10 000
// containers and list views of 1 000 to 100 000. Prints milliseconds and mounted elements.
// Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "element/control_element.h"
#include "element/control_factory.h"
#include "element/element_context.h"
#include "protocol/messages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>
#include <functional>
#include <string>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

class NullBackend : public net::ControlBackend {
public:
    void triggerControlEvent(const std::string&, const std::string&, const std::optional<std::string>&) override {}
    void updateControlState(const std::string&, const net::ControlProps&, bool, bool) override {}
    void subscribeMethods(const std::string&, MethodHandler) override {}
    void unsubscribeMethods(const std::string&) override {}
};

std::string registration(const std::string& type, int count)
{
    std::string ids, records;
    ids.reserve(std::size_t(count) * 10);
    records.reserve(std::size_t(count) * 90);
    for (int i = 0; i < count; ++i) {
        const std::string id = "i" + std::to_string(i);
        ids += (i ? ",\"" : "\"") + id + "\"";
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":"container","c":[],"height":"20","bgcolor":"blue"})";
    }
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["s"]},)"
           R"("s":{"i":"s","p":"v","t":")" + type + R"(","expand":"1","spacing":"0","c":[)" + ids + "]}" + records + "}}}}";
}

std::size_t countElements(const ControlElement& e)
{
    std::size_t n = 1;
    for (const auto& c : e.children())
        n += countElements(*c);
    return n;
}

void run(const char* label, const std::string& type, int count)
{
    const std::string text = registration(type, count);
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(800, 600);
    window.show();
    Store store;
    NullBackend backend;
    ElementContext context(store, backend, engine);
    QElapsedTimer timer;
    timer.start();
    if (auto action = actionFromMessage(protocol::decodeMessage(text)))
        store.dispatch(std::move(*action));
    const double reducedMs = double(timer.nsecsElapsed()) / 1e6;
    auto page = createControlElement(context, *store.state().get("page"), nullptr);
    page->mount(window.contentItem());
    page->item()->setSize(window.size());
    QCoreApplication::processEvents();
    context.flush();
    (void)window.grabWindow(); // polish, lay out and draw one frame
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-10s %7d items: %9.1f ms to first frame (%9.1f ms decode and reduce), %6zu elements mounted\n", label,
                count, ms, reducedMs, countElements(*page));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // "list" as the first argument measures only the longest list (for profiling).
    if (argc > 1 && std::string(argv[1]) == "list") {
        run("listview", "listview", 100000);
        return 0;
    }
    run("column", "column", 10000);
    run("listview", "listview", 1000);
    run("listview", "listview", 10000);
    run("listview", "listview", 100000);
    return 0;
}
