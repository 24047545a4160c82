// Text and Markdown figures, from the arrival of the message to the first frame drawn:
//  - 10 000 texts in a column and in a list view;
//  - one text changed on a page of 10 000 texts (decode, reduce, apply, frame), averaged;
//  - a 200 KB Markdown document, plain and with its code blocks highlighted.
// Prints milliseconds. Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "core/protocol/messages.h"
#include "support/offscreen_shell.h"
#include "ui/controls/markdown/markdown_control.h"
#include "ui/element/control_element.h"
#include "ui/element/control_factory.h"
#include "ui/element/element_context.h"
#include "ui/style/fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

using bench::NullBackend;

// Builds a registerWebClient message for a page, a view and a container "s" of `containerType`;
// `ids` is the already-quoted, comma-joined child list, and each entry in `records` starts with a
// comma so it follows the "s" record inside the same controls map.
std::string registration(const std::string& containerType, const std::string& records, const std::string& ids)
{
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
           R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["s"]},)"
           R"("s":{"i":"s","p":"v","t":")" + containerType + R"(","expand":"1","spacing":"0","c":[)" + ids + "]}" +
           records + "}}}}";
}

// Builds `count` text controls "t0" to "t<count-1>" under "s". Only the first id lacks a leading
// comma, so for a count of 2 the list reads "t0","t1" and the records read ,"t0":{…},"t1":{…}.
std::string textPage(const std::string& containerType, int count)
{
    std::string ids, records;
    for (int i = 0; i < count; ++i) {
        const std::string id = "t" + std::to_string(i);
        ids += (i ? ",\"" : "\"") + id + "\"";
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":"text","c":[],"value":"Label number )" +
                   std::to_string(i) + "\"}";
    }
    return registration(containerType, records, ids);
}

using Shell = bench::OffscreenShell;

// Converts nanoseconds to milliseconds, so 1 500 000 ns becomes 1.5 ms, keeping the fractions the
// printouts show.
double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

void firstFrameOfTexts(const char* label, const std::string& containerType, int count)
{
    // The message is built before the timer starts, so only receive, mount and the first frame are
    // counted.
    const std::string text = textPage(containerType, count);
    Shell shell;
    QElapsedTimer timer;
    timer.start();
    shell.receive(text);
    shell.mount();
    shell.frame();
    std::printf("%-28s %6d texts: %8.1f ms to first frame\n", label, count, msSince(timer));
}

void oneTextChange(int count)
{
    Shell shell;
    shell.receive(textPage("column", count));
    shell.mount();
    shell.frame();
    // Both loops use the same 50 controls. The first draws a frame after each change and the
    // second only flushes the context, so the gap between the two averages is roughly what drawing
    // costs.
    constexpr int kUpdates = 50;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kUpdates; ++i) {
        // The ids cycle through t0, t7, t14, t21, t28, t35, t2, … and stay within the first 40
        // texts.
        const std::string id = "t" + std::to_string((i * 7) % 40); // on screen
        shell.receive(R"({"action":"updateControlProps","payload":{"props":[{"i":")" + id +
                      R"(","value":"changed )" + std::to_string(i) + "\"}]}}");
        shell.frame();
    }
    const double withFrames = msSince(timer) / kUpdates;
    timer.restart();
    for (int i = 0; i < kUpdates; ++i) {
        const std::string id = "t" + std::to_string((i * 7) % 40);
        shell.receive(R"({"action":"updateControlProps","payload":{"props":[{"i":")" + id +
                      R"(","value":"again )" + std::to_string(i) + "\"}]}}");
        // Posted work runs before the flush, the same order as in the measured setup path, and
        // nothing is drawn.
        QCoreApplication::processEvents();
        shell.context.flush();
    }
    const double withoutFrames = msSince(timer) / kUpdates;
    std::printf("%-28s %6d texts: %8.3f ms per change with its frame, %8.3f ms without drawing\n", "one text change", count,
                withFrames, withoutFrames);
}

// About 200 KB of Markdown: headings, paragraphs with emphasis and links, lists, tables, quotes
// and code blocks, repeated.
std::string markdownDocument(std::size_t size)
{
    const std::string section = R"(## Section heading

A paragraph with *emphasis*, **strong text**, `inline code` and [a link](https://example.com/page).
It goes on for a while so that lines wrap in the window, the way real documentation reads when a
person writes it, with ~~old words~~ struck out and plain sentences in between.

- first item of a list
- second item with **bold**
  1. a nested numbered item
  2. another one
- [x] a finished task
- [ ] an open task

| Column A | Column B | Column C |
|:---------|:--------:|---------:|
| one      | two      | three    |
| four     | five     | six      |

> A quote with some words in it, to show the quote box.

```python
def fibonacci(n):
    a, b = 0, 1
    for _ in range(n):
        a, b = b, a + b
    return a
```

)";
    std::string doc = "# A long document\n\n";
    // Whole sections are appended until the target is reached, so the result can exceed `size` by
    // up to one section less a byte. A size of 0 gives only the title line.
    while (doc.size() < size)
        doc += section;
    return doc;
}

void markdownFirstFrame(const char* label, const std::string& codeTheme)
{
    const std::string doc = markdownDocument(200 * 1024);
    std::string attributes = R"(,"extensionSet":"githubFlavored")";
    // The theme is encoded twice: the first dump gives the JSON text "github" with its quotes, and
    // the outer dump turns that text into a JSON string. An empty theme leaves the attribute out.
    if (!codeTheme.empty())
        attributes += R"(,"codeTheme":)" + nlohmann::json(nlohmann::json(codeTheme).dump()).dump();
    const std::string message = R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
                                R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["md"],"scroll":"auto"},)"
                                R"("md":{"i":"md","p":"v","t":"markdown","c":[],"key":"md","value":)" +
                                nlohmann::json(doc).dump() + attributes + "}}}}}";
    Shell shell;
    QElapsedTimer timer;
    timer.start();
    shell.receive(message);
    shell.mount();
    shell.frame();
    const double first = msSince(timer);
    auto key = shell.context.globalKeys.find("md");
    // A missing key or a control of another type leaves `md` null, and then the highlight timing
    // is skipped.
    auto* md = key == shell.context.globalKeys.end() ? nullptr : dynamic_cast<MarkdownControl*>(key->second);
    double highlighted = 0;
    if (md && md->pendingHighlights() > 0) {
        // Events are processed in slices of up to 5 ms until no highlights are pending, with a
        // two-minute cap measured from the original start. The frame after the loop draws the
        // highlighted blocks.
        while (md->pendingHighlights() > 0 && msSince(timer) < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        shell.frame();
        // Measured from the same start as `first`, so this figure includes the first frame.
        highlighted = msSince(timer);
    }
    std::printf("%-28s %6zu KB: %8.1f ms to first frame", label, doc.size() / 1024, first);
    // Zero means nothing was pending, so only the first-frame figure is printed.
    if (highlighted > 0)
        std::printf(", %8.1f ms until highlighted and drawn", highlighted);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Fonts are registered once before every run, so font loading stays out of the timed spans.
    registerStyleFonts();
    firstFrameOfTexts("texts in a column", "column", 10000);
    firstFrameOfTexts("texts in a list view", "listview", 10000);
    oneTextChange(10000);
    markdownFirstFrame("markdown, plain code", "");
    markdownFirstFrame("markdown, highlighted code", "github");
    return 0;
}
