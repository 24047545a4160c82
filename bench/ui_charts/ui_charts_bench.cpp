// The charts under load, on an 800 × 600 offscreen window (software renderer):
//  - a line chart of 10 000 points (one series, straight, with axes and a grid): registration → first frame
//    (decode, reduce, build, decode the series, draw);
//  - one point changed → its frame, averaged over changes spread along the series, with the change shown at
//    once ("animate": false) and with the default 150 ms animation (the first frame of it; the animation's
//    later frames cost the same drawing);
//  - the same for a bar chart of 1 000 rods (500 groups of two).
// Prints wall and CPU milliseconds. Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "support/offscreen_shell.h"
#include "ui/controls/charts/bar_chart_control.h"
#include "ui/controls/charts/line_chart_control.h"
#include "ui/style/fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

// With 10 000 points, point ids run p0..p9999, and the changes are picked modulo this count.
constexpr int kPoints = 10000;
// With 500 groups of two rods, rod ids run r0..r999.
constexpr int kGroups = 500; // of two rods
constexpr int kChanges = 50;

// Reads CLOCK_PROCESS_CPUTIME_ID, so the figure counts CPU time on every thread of the process.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Figures {
    double wall = 0, cpu = 0;
};

// Runs the work `times` times and returns the mean wall and CPU milliseconds for one run.
template <class Work>
Figures measure(Work&& work, int times = 1)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuMs();
    for (int i = 0; i < times; ++i)
        work(i);
    return {double(timer.nsecsElapsed()) / 1e6 / times, (cpuMs() - cpu) / times};
}

nlohmann::json axes()
{
    // The outer keys "l" and "b" are not used by registration(), which files each axis under its
    // own "i" ("al", "ab").
    return {{"l", {{"i", "al"}, {"p", "ch"}, {"t", "axis"}, {"n", "l"}, {"c", nlohmann::json::array()}, {"labelssize", "40"}}},
            {"b", {{"i", "ab"}, {"p", "ch"}, {"t", "axis"}, {"n", "b"}, {"c", nlohmann::json::array()}}}};
}

std::string registration(const std::string& chartType, const std::string& animate)
{
    using nlohmann::json;
    json controls = {
        {"page", {{"i", "page"}, {"p", ""}, {"t", "page"}, {"c", {"v"}}}},
        {"v", {{"i", "v"}, {"p", "page"}, {"t", "view"}, {"c", {"ch"}}, {"padding", "0"}}},
    };
    // The chart's children are the two axes first, then either the series "s" or the groups
    // g0..g499.
    json ids = json::array({"al", "ab"});
    const json axisRecords = axes();
    for (const auto& [key, axis] : axisRecords.items())
        controls[axis["i"].get<std::string>()] = axis;
    if (chartType == "linechart") {
        json points = json::array();
        for (int i = 0; i < kPoints; ++i) {
            const std::string id = "p" + std::to_string(i);
            points.push_back(id);
            // The y values follow a slow sine plus a small jitter in 0..12. For i = 1, 7919 % 13 =
            // 2, so y ≈ 50.13 + 2 = 52.13.
            controls[id] = {{"i", id},
                            {"p", "s"},
                            {"t", "p"},
                            {"c", json::array()},
                            {"x", std::to_string(i)},
                            {"y", std::to_string(50 + 40 * std::sin(i / 300.0) + (i * 7919 % 13))}};
        }
        controls["s"] = {{"i", "s"}, {"p", "ch"}, {"t", "data"}, {"c", points}, {"color", "primary"}, {"strokewidth", "1.5"}};
        ids.push_back("s");
    } else {
        for (int g = 0; g < kGroups; ++g) {
            const std::string gid = "g" + std::to_string(g);
            json rods = json::array();
            for (int r = 0; r < 2; ++r) {
                // Group g holds rods 2g and 2g + 1. Their heights fall in 10..89: for g = 1, r =
                // 1, (31 + 17) % 80 = 48, giving 58.
                const std::string rid = "r" + std::to_string(g * 2 + r);
                rods.push_back(rid);
                controls[rid] = {{"i", rid},
                                 {"p", gid},
                                 {"t", "rod"},
                                 {"c", json::array()},
                                 {"toy", std::to_string(10 + (g * 31 + r * 17) % 80)},
                                 {"width", "0.6"},
                                 {"color", r ? "tertiary" : "primary"}};
            }
            controls[gid] = {{"i", gid}, {"p", "ch"}, {"t", "group"}, {"c", rods}, {"x", std::to_string(g)},
                             {"barsspace", "0.2"}};
            ids.push_back(gid);
        }
    }
    // The "animate" value is passed through as given, either "false" or a duration in ms such as
    // "150".
    controls["ch"] = {{"i", "ch"},
                      {"p", "v"},
                      {"t", chartType},
                      {"c", ids},
                      {"height", "500"},
                      {"horizontalgridlines", R"({"interval":10})"},
                      {"animate", animate}};
    return json{{"action", "registerWebClient"},
                {"payload", {{"error", ""}, {"appInactive", false}, {"session", {{"id", "s"}, {"controls", controls}}}}}}
        .dump();
}

std::string change(const std::string& chartType, int k)
{
    // Stepping by 397 spreads the changes along the series. For k = 1 that is point 397 with y =
    // 33, or, for the bar chart, rod 397 (the second rod of group 198) with height 33.
    const int index = (k * 397) % (chartType == "linechart" ? kPoints : kGroups * 2);
    nlohmann::json props = {{"i", (chartType == "linechart" ? "p" : "r") + std::to_string(index)}};
    props[chartType == "linechart" ? "y" : "toy"] = std::to_string(20 + (k * 13) % 70);
    return nlohmann::json{{"action", "updateControlProps"}, {"payload", {{"props", {props}}}}}.dump();
}

void run(const std::string& chartType, const char* what, const std::string& animate)
{
    // Each chart and animation setting gets its own shell, so no run inherits state from the one
    // before.
    bench::OffscreenShell shell;
    const std::string message = registration(chartType, animate);
    const Figures first = measure([&](int) {
        shell.receive(message);
        shell.mount();
        shell.frame();
    });
    std::printf("%-34s animate %-5s  first frame: %7.1f ms (%7.1f ms CPU)  (%zu KB registration)\n", what,
                animate.c_str(), first.wall, first.cpu, message.size() / 1024);
    const Figures one = measure(
        [&](int k) {
            // Using k + 1 keeps the first change off index 0 and gives it a new value, 33.
            shell.receive(change(chartType, k + 1));
            shell.frame();
        },
        kChanges);
    std::printf("%-34s animate %-5s  one change:  %7.2f ms (%7.2f ms CPU) per change with its frame\n", what,
                animate.c_str(), one.wall, one.cpu);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    registerStyleFonts();
    // Both charts are measured twice: first with the change shown at once, then with the 150 ms
    // animation.
    for (const char* animate : {"false", "150"}) {
        run("linechart", "line chart, 10 000 points", animate);
        run("barchart", "bar chart, 1 000 rods", animate);
    }
    return 0;
}
