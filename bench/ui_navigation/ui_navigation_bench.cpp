// Switching tabs: five tabs whose views hold 200 controls each (texts, icons and buttons in a
// column), all kept built. Measures a tap on the next tab — the selection, its write-back and
// "change", the view shown — to the frame that draws it, averaged over many switches, with the
// CPU time per switch; and the first frame of the whole page for scale.
// Prints milliseconds. Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "support/offscreen_shell.h"
#include "ui/controls/navigation/tabs_control.h"
#include "ui/style/fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMetaObject>

#include <sys/resource.h>

#include <cstdio>
#include <string>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

constexpr int kTabs = 5;
constexpr int kControlsPerView = 200;
constexpr int kSwitches = 200;

std::string tabsPage()
{
    std::string tabIds, records;
    for (int t = 0; t < kTabs; ++t) {
        const std::string tab = "tab" + std::to_string(t), col = "col" + std::to_string(t);
        tabIds += (t ? ",\"" : "\"") + tab + "\"";
        std::string ids;
        for (int i = 0; i < kControlsPerView; ++i) {
            const std::string id = "c" + std::to_string(t) + "_" + std::to_string(i);
            ids += (i ? ",\"" : "\"") + id + "\"";
            const char* kinds[] = {R"("t":"text","value":"Row )", R"("t":"icon","name":"star","semanticsLabel":")",
                                   R"("t":"textbutton","text":"Button )"};
            records += ",\"" + id + R"(":{"i":")" + id + R"(","p":")" + col + R"(","c":[],)" + kinds[i % 3] +
                       std::to_string(i) + "\"}";
        }
        records += ",\"" + tab + R"(":{"i":")" + tab + R"(","p":"tabs","t":"tab","text":"Tab )" + std::to_string(t) +
                   R"(","c":[")" + col + R"("]})";
        records += ",\"" + col + R"(":{"i":")" + col + R"(","p":")" + tab +
                   R"(","t":"column","n":"content","spacing":"0","scroll":"auto","c":[)" + ids + "]}";
    }
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["tabs"]},)"
           R"("tabs":{"i":"tabs","p":"v","t":"tabs","expand":"1","scrollable":"false","c":[)" +
           tabIds + "]}" + records + "}}}}";
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

TabsControl* findTabs(ControlElement* element)
{
    if (auto* tabs = dynamic_cast<TabsControl*>(element))
        return tabs;
    for (const auto& child : element->children())
        if (auto* found = findTabs(child.get()))
            return found;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    registerStyleFonts();
    bench::OffscreenShell shell;
    QElapsedTimer timer;
    timer.start();
    shell.receive(tabsPage());
    shell.mount();
    shell.frame();
    std::printf("%-34s %8.1f ms (%d tabs x %d controls, all built)\n", "first frame of the page", msSince(timer), kTabs,
                kControlsPerView);
    TabsControl* tabs = findTabs(shell.page.get());
    if (!tabs)
        return 1;
    // A few switches to warm up, then the measured ones: each a tap on the next tab and its frame.
    auto tap = [&](int index) {
        QMetaObject::invokeMethod(tabs->tabItems()[std::size_t(index)], "clicked");
    };
    for (int i = 1; i <= kTabs; ++i) {
        tap(i % kTabs);
        shell.frame();
    }
    const double cpuBefore = cpuMs();
    timer.restart();
    double worst = 0;
    for (int i = 0; i < kSwitches; ++i) {
        QElapsedTimer one;
        one.start();
        tap((i + 1) % kTabs);
        shell.frame();
        worst = std::max(worst, msSince(one));
    }
    const double wall = msSince(timer) / kSwitches;
    const double cpu = (cpuMs() - cpuBefore) / kSwitches;
    std::printf("%-34s %8.3f ms wall, %8.3f ms CPU per switch (worst %.3f ms)\n", "tab switch to its frame", wall, cpu,
                worst);
    return tabs->selectedIndex() == kSwitches % kTabs ? 0 : 2;
}
