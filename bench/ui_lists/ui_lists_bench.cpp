// The lists family's figures, from the arrival of the message to the frame that shows it:
//  - a data table of 1 000 rows × 8 columns in a scrolling view: registration → first frame;
//  - the same table re-sorted from Python (every row moved: the package removes the rows and adds
//    them again in the new order, as it does for a reversal) → frame;
//  - 10 000 list tiles in a list view, and the same list of plain texts, to first frame.
// Each figure is the median of several runs. Prints milliseconds. Run with
// QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "support/offscreen_shell.h"
#include "ui/style/fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace kelvane;

namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 8;
constexpr int kRuns = 5;

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One row's records (the row, its cells and their texts), as the package sends them.
std::string rowRecords(int r)
{
    const std::string row = "r" + std::to_string(r);
    std::string cells, out;
    for (int k = 0; k < kColumns; ++k) {
        const std::string cell = row + "c" + std::to_string(k);
        cells += (k ? ",\"" : "\"") + cell + "\"";
    }
    out = R"({"i":")" + row + R"(","p":"dt","t":"datarow","onselectchanged":"true","c":[)" + cells + "]}";
    for (int k = 0; k < kColumns; ++k) {
        const std::string cell = row + "c" + std::to_string(k);
        out += R"(,{"i":")" + cell + R"(","p":")" + row + R"(","t":"datacell","c":[")" + cell + R"(x"]})";
        out += R"(,{"i":")" + cell + R"(x","p":")" + cell + R"(","t":"text","c":[],"value":"Value )" +
               std::to_string((r * 7919 + k * 104729) % 100000) + "\"}";
    }
    return out;
}

// The registration of a page whose scrolling view holds the table.
std::string tablePage()
{
    std::string ids, records;
    for (int k = 0; k < kColumns; ++k) {
        const std::string id = "col" + std::to_string(k);
        ids += (k ? ",\"" : "\"") + id + "\"";
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"dt","t":"datacolumn","onsort":"true","c":[")" + id +
                   R"(l"]},")" + id + R"(l":{"i":")" + id + R"(l","p":")" + id + R"(","t":"text","c":[],"n":"label","value":"Column )" +
                   std::to_string(k) + "\"}";
    }
    for (int r = 0; r < kRows; ++r) {
        ids += ",\"r" + std::to_string(r) + "\"";
        // The records of a row as map entries.
        const std::string row = rowRecords(r);
        std::size_t start = 0;
        while (start < row.size()) {
            const std::size_t open = row.find('{', start);
            if (open == std::string::npos)
                break;
            const std::size_t close = row.find('}', open);
            const std::string record = row.substr(open, close - open + 1);
            const std::size_t idStart = record.find("\"i\":\"") + 5;
            const std::string id = record.substr(idStart, record.find('"', idStart) - idStart);
            records += ",\"" + id + "\":" + record;
            start = close + 1;
        }
    }
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","scroll":"auto","c":["dt"]},)"
           R"("dt":{"i":"dt","p":"v","t":"datatable","showcheckboxcolumn":"true","sortcolumnindex":"0","c":[)" + ids + "]}" +
           records + "}}}}";
}

// What the package sends when the rows come back in reverse order: the last row stays, the
// others are removed and added again after it, in their new order.
std::string reversal(const std::vector<int>& order)
{
    std::string removed, added;
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        removed += (i ? ",\"r" : "\"r") + std::to_string(order[i]) + "\"";
    for (std::size_t i = order.size() - 1; i-- > 0;)
        added += (added.empty() ? "" : ",") + rowRecords(order[i]);
    return R"({"action":"pageControlsBatch","payload":[{"action":"removeControl","payload":{"ids":[)" + removed +
           R"(]}},{"action":"addPageControls","payload":{"controls":[)" + added + R"(],"trimIDs":[]}},)"
           R"({"action":"updateControlProps","payload":{"props":[{"i":"dt","sortascending":"false"}]}}]})";
}

void table()
{
    const std::string page = tablePage();
    std::vector<double> first, sorts;
    for (int run = 0; run < kRuns; ++run) {
        bench::OffscreenShell shell;
        QElapsedTimer timer;
        timer.start();
        shell.receive(page);
        shell.mount();
        shell.frame();
        first.push_back(msSince(timer));
        std::vector<int> order(kRows);
        for (int r = 0; r < kRows; ++r)
            order[r] = r;
        for (int s = 0; s < 3; ++s) {
            const std::string message = reversal(order);
            std::reverse(order.begin(), order.end());
            timer.restart();
            shell.receive(message);
            shell.frame();
            sorts.push_back(msSince(timer));
        }
    }
    std::printf("%-40s %8.1f ms to first frame (median of %d)\n", "data table 1000 x 8", median(first), kRuns);
    std::printf("%-40s %8.1f ms to its frame (median of %zu)\n", "data table re-sorted from Python", median(sorts),
                sorts.size());
}

std::string listPage(bool tiles, int count)
{
    std::string ids, records;
    for (int i = 0; i < count; ++i) {
        const std::string id = "t" + std::to_string(i);
        ids += (i ? ",\"" : "\"") + id + "\"";
        const std::string label = "Label number " + std::to_string(i);
        if (tiles)
            records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":"listtile","onclick":"true","c":[")" + id +
                       R"(x"]},")" + id + R"(x":{"i":")" + id + R"(x","p":")" + id + R"(","t":"text","c":[],"n":"title","value":")" +
                       label + "\"}";
        else
            records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":"text","c":[],"value":")" + label + "\"}";
    }
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["s"]},)"
           R"("s":{"i":"s","p":"v","t":"listview","expand":"1","spacing":"0","c":[)" + ids + "]}" + records + "}}}}";
}

double listFirstFrame(const std::string& page)
{
    bench::OffscreenShell shell;
    QElapsedTimer timer;
    timer.start();
    shell.receive(page);
    shell.mount();
    shell.frame();
    return msSince(timer);
}

void lists()
{
    constexpr int kCount = 10000;
    const std::string tiles = listPage(true, kCount), texts = listPage(false, kCount);
    std::vector<double> tileRuns, textRuns;
    for (int run = 0; run < kRuns; ++run) {
        textRuns.push_back(listFirstFrame(texts));
        tileRuns.push_back(listFirstFrame(tiles));
    }
    const double t = median(tileRuns), x = median(textRuns);
    std::printf("%-40s %8.1f ms to first frame\n", "list view of 10000 list tiles", t);
    std::printf("%-40s %8.1f ms to first frame\n", "list view of 10000 texts", x);
    std::printf("%-40s %8.2f x\n", "tiles / texts", t / x);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ui::registerStyleFonts();
    table();
    lists();
    return 0;
}
