// Picker figures, through the real path. (1) The page is up with a date picker in its overlay; the
// Python side's "open" = "true" arrives (decoded, reduced), the route opens after the pass, the
// calendar of six weeks is filled and the first frame that shows it is drawn; the user then
// leaves it (the route is dismissed) and it opens again. (2) A wheel of 100 text controls, and the
// day wheel of an iOS-style date-and-time picker, each turned by 200 mouse-wheel notches: the time
// from the notch to the frame drawn after it. Prints the median and the worst wall-clock and CPU
// time (this thread). Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "support/offscreen_shell.h"
#include "support/openings.h"
#include "support/samples.h"
#include "ui/controls/pickers/cupertino_date_picker_control.h"
#include "ui/controls/pickers/cupertino_picker_control.h"
#include "ui/controls/pickers/date_picker_control.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/style/fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using namespace kelvane;

namespace {

using bench::Figures;
using bench::threadCpuMs;

void report(const char* label, const Figures& f) { bench::report(label, f, 44, "samples"); }

constexpr int kOpenings = 40;
constexpr int kNotches = 200;
constexpr int kWheelRows = 100;

ui::ControlElement* findElement(ui::ControlElement* root, const std::string& id)
{
    if (!root || root->id() == id)
        return root;
    for (const auto& child : root->children())
        if (auto* found = findElement(child.get(), id))
            return found;
    return nullptr;
}

std::string pageWith(const std::string& viewIds, const std::string& overlayIds, const std::string& records)
{
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v","o"]},)"
           R"("v":{"i":"v","p":"page","t":"view","c":[)" + viewIds + R"(]},)"
           R"("o":{"i":"o","p":"page","t":"offstage","c":[)" + overlayIds + "]}," + records + "}}}}";
}

void datePickerOpenings()
{
    bench::OffscreenShell shell;
    shell.receive(pageWith(R"("hello")", R"("d")",
                           R"("hello":{"i":"hello","p":"v","t":"text","c":[],"value":"The page under the picker"},)"
                           R"("d":{"i":"d","p":"o","t":"datepicker","c":[],"value":"2024-05-14"})"));
    shell.mount();
    shell.frame();
    Figures f;
    // The user leaves it; "open" goes false on the Python side as the client writes it back.
    const auto leave = [&] {
        dynamic_cast<ui::PickerDialogControl*>(findElement(shell.page.get(), "d"))->route().dismiss();
    };
    if (!bench::timeOpenings(shell, kOpenings, f, leave)) {
        std::printf("the date picker did not open\n");
        return;
    }
    report("date picker: open to first frame", std::move(f));
}

void notches(const char* label, bench::OffscreenShell& shell, QQuickItem* wheel)
{
    Figures f;
    const QPointF at = wheel->mapToScene(QPointF(wheel->width() / 2, wheel->height() / 2));
    for (int i = 0; i < kNotches; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = threadCpuMs();
        QWheelEvent event(at, shell.window.mapToGlobal(at), {}, {0, i < kNotches / 2 ? -120 : 120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&shell.window, &event);
        shell.frame();
        f.wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        f.cpu.push_back(threadCpuMs() - cpu0);
    }
    report(label, std::move(f));
}

void wheelScrolling()
{
    std::string ids, records;
    for (int i = 0; i < kWheelRows; ++i) {
        const std::string id = "r" + std::to_string(i);
        ids += (i ? ",\"" : "\"") + id + "\"";
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"w","t":"text","c":[],"value":"Row )" + std::to_string(i) + "\"}";
    }
    bench::OffscreenShell shell;
    shell.receive(pageWith(R"("w","cd")", "",
                           R"("w":{"i":"w","p":"v","t":"cupertinopicker","c":[)" + ids + R"(],"width":"200","height":"216"},)"
                           R"("cd":{"i":"cd","p":"v","t":"cupertinodatepicker","c":[],"value":"2024-05-14T10:30"})" +
                               records));
    shell.mount();
    shell.frame();
    auto* picker = dynamic_cast<ui::CupertinoPickerControl*>(findElement(shell.page.get(), "w"));
    auto* dates = dynamic_cast<ui::CupertinoDatePickerControl*>(findElement(shell.page.get(), "cd"));
    if (!picker || !picker->wheel() || !dates || !dates->wheel(ui::CupertinoDatePickerControl::ColumnKind::date)) {
        std::printf("the wheels were not built\n");
        return;
    }
    notches("wheel of 100 controls: notch to frame", shell, picker->wheel()->item());
    notches("date-and-time day wheel: notch to frame", shell,
            dates->wheel(ui::CupertinoDatePickerControl::ColumnKind::date)->item());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ui::registerStyleFonts();
    datePickerOpenings();
    wheelScrolling();
    return 0;
}
