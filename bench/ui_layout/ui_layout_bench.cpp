// From the arrival of a registration response to the first frame drawn, for columns of 1 000
// buttons and 10 000 texts with every child built and scrolling (built near the viewport only), a
// scrolling column of 100 000 texts, a column of 10 000 containers, list views of 1 000 to 100 000, 1 000 nested containers and 1 000 boxes with square
// and with rounded (content-cutting) corners; the memory each
// mounted control takes; scrolling the 10 000 texts to the end and back; one attribute update in a 10 000-control page, from its arrival to the
// frame. Prints milliseconds, mounted elements and kilobytes.
// Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "core/protocol/messages.h"
#include "support/null_backend.h"
#include "ui/element/control_element.h"
#include "ui/element/control_factory.h"
#include "ui/element/element_context.h"
#include "ui/layout/scrolling_item.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

using bench::NullBackend;

// `count` children of `type` "s" holding `child` controls: containers 20 high, texts of unknown
// height, or filled buttons; `attrs` go to "s".
std::string registration(const std::string& type, int count, const std::string& child = "container",
                         const std::string& attrs = "")
{
    std::string ids, records;
    ids.reserve(std::size_t(count) * 10);
    records.reserve(std::size_t(count) * 90);
    for (int i = 0; i < count; ++i) {
        const std::string id = "i" + std::to_string(i);
        ids += (i ? ",\"" : "\"") + id + "\"";
        const std::string own = child == "text"           ? R"("value":"Label )" + std::to_string(i) + "\""
                                : child == "filledbutton" ? R"("text":"Button )" + std::to_string(i) + "\""
                                                          : std::string(R"("height":"20","bgcolor":"blue")");
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":")" + child + R"(","c":[],)" + own + "}";
    }
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["s"]},)"
           R"("s":{"i":"s","p":"v","t":")" + type + R"(","expand":"1","spacing":"0")" + attrs + R"(,"c":[)" + ids +
           "]}" + records + "}}}}";
}

// 1 000 containers, each the content of the one before.
std::string nestedRegistration(int depth)
{
    std::string records;
    records.reserve(std::size_t(depth) * 100);
    for (int i = 0; i < depth; ++i) {
        const std::string id = "n" + std::to_string(i);
        const std::string parent = i ? "n" + std::to_string(i - 1) : "v";
        const std::string child = i + 1 < depth ? "\"n" + std::to_string(i + 1) + "\"" : "";
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":")" + parent + R"(","t":"container","c":[)" + child +
                   R"(],"padding":"1"})";
    }
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["n0"]})" +
           records + "}}}}";
}

// 1 000 small boxes in a wrapping row (most of them on screen), each holding a coloured child;
// "rounded" gives each box rounded corners, so its child is cut to them.
std::string boxesRegistration(int count, bool rounded)
{
    std::string ids, records;
    for (int i = 0; i < count; ++i) {
        const std::string id = "i" + std::to_string(i), child = "k" + std::to_string(i);
        ids += (i ? ",\"" : "\"") + id + "\"";
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":"container","c":[")" + child +
                   R"("],"width":"38","height":"18")" + (rounded ? R"(,"borderradius":"8")" : "") + "}";
        records += ",\"" + child + R"(":{"i":")" + child + R"(","p":")" + id + R"(","t":"container","c":[],"bgcolor":"blue"})";
    }
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["s"]},)"
           R"("s":{"i":"s","p":"v","t":"row","wrap":"true","spacing":"2","runspacing":"2","c":[)" + ids + "]}" +
           records + "}}}}";
}

// Resident memory of this process in kilobytes.
double residentKb()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

std::size_t countElements(const ControlElement& e)
{
    std::size_t n = 1;
    for (const auto& c : e.children())
        n += countElements(*c);
    return n;
}

// The first item under `root` that has somewhere to scroll.
ScrollingItem* findScroller(QQuickItem* root)
{
    if (auto* scroller = qobject_cast<ScrollingItem*>(root); scroller && scroller->maxScrollExtent() > 0)
        return scroller;
    for (QQuickItem* child : root->childItems())
        if (ScrollingItem* found = findScroller(child))
            return found;
    return nullptr;
}

// Scrolls the column to its end and back, a viewport's half at a time, one frame a step.
void scrollThrough(const char* label, int count, QQuickWindow& window, QQuickItem* page)
{
    ScrollingItem* scroller = findScroller(page);
    if (!scroller)
        return;
    const double step = window.height() / 2.0;
    QElapsedTimer timer;
    for (const bool down : {true, false}) {
        int steps = 0;
        double worstMs = 0;
        timer.start();
        for (;;) {
            const double y = scroller->scrollOffset();
            const double next = down ? std::min(scroller->maxScrollExtent(), y + step) : std::max(0.0, y - step);
            if (next == y || steps > 100000)
                break;
            QElapsedTimer one;
            one.start();
            scroller->scrollTo(next);
            (void)window.grabWindow();
            worstMs = std::max(worstMs, double(one.nsecsElapsed()) / 1e6);
            ++steps;
        }
        std::printf("%-22s %7d items: scrolled %s in %6d steps, %7.3f ms per step (worst %7.2f ms)\n", label, count,
                    down ? "down" : "up  ", steps, double(timer.nsecsElapsed()) / 1e6 / std::max(steps, 1), worstMs);
    }
}

void run(const char* label, const std::string& type, int count, bool measureUpdates = false,
         const std::string& child = "container", const std::string& attrs = "", bool scroll = false)
{
    const std::string text = type == "nested"    ? nestedRegistration(count)
                             : type == "square"  ? boxesRegistration(count, false)
                             : type == "rounded" ? boxesRegistration(count, true)
                                                 : registration(type, count, child, attrs);
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(800, 600);
    window.show();
    Store store;
    NullBackend backend;
    ElementContext context(store, backend, engine);
    (void)window.grabWindow(); // the window's own first frame is not the tree's
    QCoreApplication::processEvents();
    const double kbBefore = residentKb();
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
    const std::size_t mounted = countElements(*page);
    const double grownKb = residentKb() - kbBefore;
    std::printf("%-22s %7d items: %9.1f ms to first frame (%9.1f ms decode and reduce), %6zu elements mounted, "
                "%7.1f MB resident growth (records and elements), %5.2f KB per mounted element\n",
                label, count, ms, reducedMs, mounted, grownKb / 1024, grownKb / double(mounted));
    if (scroll)
        scrollThrough(label, count, window, page->item());
    if (!measureUpdates)
        return;
    // One attribute of one control changes: arrival of the message to the frame drawn.
    constexpr int kUpdates = 50;
    // In the boxes' pages the child changes, the part a rounded box cuts.
    const std::string target = type == "square" || type == "rounded" ? "k" : "i";
    QElapsedTimer update;
    double totalMs = 0;
    for (int i = 0; i < kUpdates; ++i) {
        const std::string message = R"({"action":"updateControlProps","payload":{"props":[{"i":")" + target +
                                    std::to_string(i * 7) + R"(","bgcolor":")" + (i % 2 ? "red" : "green") + "\"}]}}";
        update.start();
        if (auto action = actionFromMessage(protocol::decodeMessage(message)))
            store.dispatch(std::move(*action));
        context.flush();
        (void)window.grabWindow();
        totalMs += double(update.nsecsElapsed()) / 1e6;
    }
    std::printf("%-22s %7d items: %9.2f ms per one-attribute update, arrival to frame (mean of %d)\n", label, count,
                totalMs / kUpdates, kUpdates);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // "list" as the first argument measures only the longest list, "scrolling" only the scrolling
    // column of 10 000 texts, "nested" only the nested containers (for profiling).
    if (argc > 1 && std::string(argv[1]) == "list") {
        run("listview", "listview", 100000, true);
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "nested") {
        run("nested", "nested", 1000);
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "scrolling") {
        run("scrolling column", "column", 10000, true, "text", R"(,"scroll":"auto")", true);
        return 0;
    }
    // A scrolling column builds its children as they come near the viewport; without a scroll
    // mode every child is built.
    const std::string scrolling = R"(,"scroll":"auto")";
    run("column (all built)", "column", 1000, false, "filledbutton");
    run("scrolling column", "column", 1000, false, "filledbutton", scrolling);
    run("column (all built)", "column", 10000, false, "text");
    run("scrolling column", "column", 10000, true, "text", scrolling, true);
    run("scrolling column", "column", 100000, false, "text", scrolling);
    run("column", "column", 10000, true);
    run("nested", "nested", 1000);
    run("square", "square", 1000, true);
    run("rounded", "rounded", 1000, true);
    run("listview", "listview", 1000);
    run("listview", "listview", 10000);
    run("listview", "listview", 100000, true);
    return 0;
}
