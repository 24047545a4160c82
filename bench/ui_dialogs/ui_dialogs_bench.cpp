// Dialog figures, through the real path: the page is up with an alert dialog in its overlay whose
// content is a column of 50 controls (texts, buttons, check-free icons); the Python side's
// "open" = "true" arrives (decoded, reduced), the route opens after the pass, its 50 children are
// built and the first frame that shows the dialog is drawn. Then "open" = "false" closes it (and
// its children go), and it opens again: each opening builds the dialog's content afresh.
// Prints the median and the worst wall-clock and CPU time (this thread) per opening, and the
// same for a bottom sheet. Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "support/offscreen_shell.h"
#include "support/openings.h"
#include "support/samples.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/style/fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using namespace kelvane;

namespace {

using bench::Figures;
using bench::threadCpuMs;

void report(const char* label, const Figures& f) { bench::report(label, f, 36, "openings"); }

constexpr int kControls = 50;
constexpr int kOpenings = 40;

std::string page(const std::string& dialogType)
{
    std::string ids, records;
    for (int i = 0; i < kControls; ++i) {
        const std::string id = "c" + std::to_string(i);
        ids += (i ? ",\"" : "\"") + id + "\"";
        std::string record;
        switch (i % 3) {
        case 0: record = R"("t":"text","value":"Setting number )" + std::to_string(i) + "\""; break;
        case 1: record = R"("t":"textbutton","text":"Action )" + std::to_string(i) + "\""; break;
        default: record = R"("t":"icon","name":"star")"; break;
        }
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"col","c":[],)" + record + "}";
    }
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v","o"]},)"
           R"("v":{"i":"v","p":"page","t":"view","c":["hello"]},)"
           R"("hello":{"i":"hello","p":"v","t":"text","c":[],"value":"The page under the dialog"},)"
           R"("o":{"i":"o","p":"page","t":"offstage","c":["d"]},)"
           R"("d":{"i":"d","p":"o","t":")" + dialogType + R"(","c":["col"],"title":"Fifty controls","isscrollcontrolled":"true"},)"
           R"("col":{"i":"col","p":"d","t":"column","n":"content","spacing":"4","c":[)" + ids + "]}" + records + "}}}}";
}

void openings(const char* label, const std::string& dialogType)
{
    bench::OffscreenShell shell;
    shell.receive(page(dialogType));
    shell.mount();
    shell.frame();
    Figures f;
    if (!bench::timeOpenings(shell, kOpenings, f)) {
        std::printf("the dialog did not open\n");
        return;
    }
    report(label, std::move(f));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ui::registerStyleFonts();
    openings("alert dialog, 50 controls: open", "alertdialog");
    openings("bottom sheet, 50 controls: open", "bottomsheet");
    return 0;
}
