// Button figures, through the real path — the registration message decoded and reduced, the
// elements built by the factory, their items created from the skins, the first frame drawn:
//  - microseconds per instance of each button kind (a column of them), beside a plain text;
//  - 1 000 mixed buttons in a list view, registration to first frame.
// Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "core/protocol/messages.h"
#include "support/offscreen_shell.h"
#include "ui/element/control_element.h"
#include "ui/element/control_factory.h"
#include "ui/element/element_context.h"
#include "ui/style/fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

using bench::NullBackend;

struct Kind {
    const char* label;
    const char* type;
    const char* attrs;    // JSON members of each instance
    const char* children; // a child's record template ("%" is the parent id), or ""
};

const Kind kText{"text (reference)", "text", R"("value":"Label")", ""};
const Kind kKinds[] = {
    {"elevatedbutton", "elevatedbutton", R"("text":"Button")", ""},
    {"filledbutton", "filledbutton", R"("text":"Button")", ""},
    {"filledtonalbutton", "filledtonalbutton", R"("text":"Button")", ""},
    {"textbutton", "textbutton", R"("text":"Button")", ""},
    {"outlinedbutton", "outlinedbutton", R"("text":"Button")", ""},
    {"elevatedbutton + icon", "elevatedbutton", R"("text":"Button","icon":"add")", ""},
    {"iconbutton", "iconbutton", R"("icon":"add")", ""},
    {"floatingactionbutton", "floatingactionbutton", R"("icon":"add")", ""},
    {"cupertinobutton", "cupertinobutton", R"("text":"Button")", ""},
    {"popupmenubutton", "popupmenubutton", "", R"("%m":{"i":"%m","p":"%","t":"popupmenuitem","c":[],"text":"Item"})"},
    {"chip", "chip", R"("onclick":"true")", R"("%l":{"i":"%l","p":"%","t":"text","n":"label","c":[],"value":"Chip"})"},
    {"segmentedbutton (2 segments)", "segmentedbutton", R"("selected":"[\"a\"]")",
     R"("%a":{"i":"%a","p":"%","t":"segment","n":"segment","c":["%al"],"value":"a"},"%al":{"i":"%al","p":"%a","t":"text","n":"label","c":[],"value":"A"},)"
     R"("%b":{"i":"%b","p":"%","t":"segment","n":"segment","c":["%bl"],"value":"b"},"%bl":{"i":"%bl","p":"%b","t":"text","n":"label","c":[],"value":"B"})"},
    {"cupertinosegmentedbutton", "cupertinosegmentedbutton", R"("selectedindex":"0")",
     R"("%a":{"i":"%a","p":"%","t":"text","c":[],"value":"A"},"%b":{"i":"%b","p":"%","t":"text","c":[],"value":"B"})"},
    {"cupertinoslidingsegmented…", "cupertinoslidingsegmentedbutton", R"("selectedindex":"0")",
     R"("%a":{"i":"%a","p":"%","t":"text","c":[],"value":"A"},"%b":{"i":"%b","p":"%","t":"text","c":[],"value":"B"})"},
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The child ids a template names, in order ("%a", "%b" … "%m", "%l"): the ones the parent lists.
std::vector<std::string> childIdsOf(const std::string& records, const std::string& parent)
{
    std::vector<std::string> ids;
    const std::string key = R"("p":")" + parent + "\"";
    for (std::size_t at = records.find(key); at != std::string::npos; at = records.find(key, at + 1)) {
        const std::size_t open = records.rfind(R"("i":")", at);
        const std::size_t start = open + 5;
        ids.push_back(records.substr(start, records.find('"', start) - start));
    }
    return ids;
}

// `count` instances, taken round-robin from `kinds`, in a container of `containerType`.
std::string page(const std::vector<const Kind*>& kinds, int count, const std::string& containerType)
{
    std::string ids, records;
    for (int i = 0; i < count; ++i) {
        const Kind& k = *kinds[std::size_t(i) % kinds.size()];
        const std::string id = "b" + std::to_string(i);
        const std::string children = *k.children ? replaceAll(k.children, "%", id) : "";
        std::string childList;
        for (const auto& child : childIdsOf(children, id))
            childList += (childList.empty() ? "\"" : ",\"") + child + "\"";
        ids += (i ? ",\"" : "\"") + id + "\"";
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":")" + k.type + R"(","c":[)" + childList + "]" +
                   (*k.attrs ? std::string(",") + k.attrs : "") + "}" + (children.empty() ? "" : "," + children);
    }
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["s"]},)"
           R"("s":{"i":"s","p":"v","t":")" + containerType + R"(","expand":"1","spacing":"0","c":[)" + ids + "]}" +
           records + "}}}}";
}

using Shell = bench::OffscreenShell;

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Registration to first frame of `message`, the best of `runs`, in ms. A column builds every
// instance, whether the window shows it or not; what the window shows is drawn.
double firstFrameMs(const std::string& message, int width, int height, int runs)
{
    double best = 1e12;
    for (int r = 0; r < runs; ++r) {
        Shell shell(width, height);
        QElapsedTimer timer;
        timer.start();
        shell.receive(message);
        shell.mount();
        shell.frame();
        best = std::min(best, msSince(timer));
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    registerStyleFonts();
    // Warm up: the skins' components are compiled once per process, as in the app.
    {
        std::vector<const Kind*> all;
        for (const Kind& k : kKinds)
            all.push_back(&k);
        all.push_back(&kText);
        (void)firstFrameMs(page(all, 60, "column"), 800, 600, 1);
    }
    constexpr int kInstances = 200;
    constexpr int kRuns = 5;
    const double text = firstFrameMs(page({&kText}, kInstances, "column"), 800, 600, kRuns) * 1000 / kInstances;
    std::printf("%-30s %8.1f us per instance (%d in a column, registration to first frame)\n", kText.label, text,
                kInstances);
    for (const Kind& k : kKinds) {
        const double us = firstFrameMs(page({&k}, kInstances, "column"), 800, 600, kRuns) * 1000 / kInstances;
        std::printf("%-30s %8.1f us per instance  %4.2fx text\n", k.label, us, us / text);
    }
    std::vector<const Kind*> mixed;
    for (const Kind& k : kKinds)
        mixed.push_back(&k);
    const double list = firstFrameMs(page(mixed, 1000, "listview"), 800, 600, kRuns);
    std::printf("%-30s %8.1f ms, 1 000 mixed buttons in a list view, registration to first frame\n", "list view", list);
    const double column = firstFrameMs(page(mixed, 1000, "column"), 800, 600, kRuns);
    std::printf("%-30s %8.1f ms, 1 000 mixed buttons in a column (all built), registration to first frame\n", "column",
                column);
    return 0;
}
