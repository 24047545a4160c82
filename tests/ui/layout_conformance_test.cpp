// How every layout kind sizes itself and places its children, situation by situation. Each row
// builds its records in a real offscreen window and compares the laid-out box of every named item
// with numbers worked out by hand from the sizing rules below, never read from the code.
//
// The rules, as a parent offers room and a child takes it:
// - The view's content column fills the view (800 × 600 here, padding 0). It offers each child its
//   width as a maximum (0…800) and an unbounded height; a scrolling column offers an unbounded main
//   axis too. A row offers its children an unbounded width and, across, at most its own height
//   (unbounded when the row itself has no height). A stack offers its size as a maximum ("loose"),
//   exactly ("expand"), or passes on what it was given ("passthrough"). A list offers its width
//   exactly and an unbounded length.
// - "width"/"height" make the offer exact on that axis (within what the parent allows).
// - A container without content fills what it is offered on a bounded axis and is 0 on an
//   unbounded one — unless it was given an exact size, which it takes. Alignment makes it fill a
//   bounded axis and hug its content on an unbounded one; without alignment it passes its offer
//   (less padding, border and margin) to its content and hugs it. Border widths count as padding.
// - A column or row not "tight" fills its main axis when that is bounded and hugs its children when
//   it is not; across, it is as wide as its widest child ("stretch": as the offer). Free main-axis
//   room goes to expanded children by their factors (tight: exactly the share; loose: at most it),
//   then to the alignment; "spacing" lies between children in every alignment.
// - A stack is as large as its largest unpositioned child; with only positioned children it fills
//   a bounded offer and, on an unbounded axis, reaches the far edge of its positioned children.
// - A responsive row's child of span N is (W − (C − 1) × S) / C × N + (N − 1) × S wide, W being the
//   offered width; children go S − 0.1 apart, and into runs when the spans exceed C.
// - A card keeps a 4 margin around its content; a safe area pads by at least its minimum; an
//   animated switcher is as large as its content.
// - A list or grid offered an unbounded length is as long as its items (shrink-wraps). A grid of n
//   tiles across makes each (W − (n − 1) × runSpacing) / n wide and that over "childAspectRatio"
//   high; with "maxExtent", n is the fewest tiles that each stay within it.
#include "ui_fixture.h"

#include "core/store/actions.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace kelvane::ui::testing {
namespace {

// One control record: the children's ids and extra attributes (JSON members, names in lower case).
std::string rec(const std::string& id, const std::string& parent, const std::string& type,
                const std::vector<std::string>& children = {}, const std::string& attrs = "")
{
    std::string list;
    for (const auto& child : children)
        list += (list.empty() ? "\"" : ",\"") + child + "\"";
    return ",\"" + id + R"(":{"i":")" + id + R"(","p":")" + parent + R"(","t":")" + type + R"(","c":[)" + list + "]" +
           (attrs.empty() ? "" : "," + attrs) + "}";
}
// A red box of a fixed size: the leaf of most rows.
std::string leaf(const std::string& id, const std::string& parent, double w, double h, const std::string& attrs = "")
{
    auto number = [](double v) { return std::to_string(int(v)); };
    return rec(id, parent, "container", {},
               R"("width":")" + number(w) + R"(","height":")" + number(h) + R"(","bgcolor":"#ff0000")" +
                   (attrs.empty() ? "" : "," + attrs));
}
// The content child of a one-child kind.
std::string content(const std::string& id, const std::string& parent, double w, double h, const std::string& attrs = "")
{
    return leaf(id, parent, w, h, attrs.empty() ? R"("n":"content")" : R"("n":"content",)" + attrs);
}
std::string alignment(double x, double y)
{
    return R"("alignment":"{\"x\":)" + std::to_string(x) + R"(,\"y\":)" + std::to_string(y) + R"(}")";
}
const std::string kBorder2 =
    R"("border":"{\"t\":{\"w\":2,\"c\":\"black\"},\"r\":{\"w\":2,\"c\":\"black\"},\"b\":{\"w\":2,\"c\":\"black\"},\"l\":{\"w\":2,\"c\":\"black\"}}")";

struct Box {
    std::string id;
    QRectF rect; // in the window, the view's content starting at (0, 0)
};

struct Row {
    std::string situation;
    std::vector<std::string> viewChildren;
    std::string records; // the records below the view, each starting with a comma
    std::vector<Box> expected;
    std::string viewAttrs = R"("spacing":"0")";
    double pageWidth = 800;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.situation; }

// Shows a row's records in the view, the window and the page as wide as the row says.
class RowFixture : public UiFixture {
protected:
    void showRow(const Row& row)
    {
        window.resize(int(row.pageWidth), 600);
        store.dispatch(PageSizeChangeAction{{row.pageWidth, 600}, std::nullopt});
        std::string children;
        for (const auto& child : row.viewChildren)
            children += (children.empty() ? "\"" : ",\"") + child + "\"";
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":[)" + children + R"(],"padding":"0",)" + row.viewAttrs +
                           "}" + row.records);
    }
};

class LayoutConformance : public RowFixture, public ::testing::WithParamInterface<Row> {};

bool near(const QRectF& a, const QRectF& b)
{
    constexpr double kTolerance = 0.01; // fractions of a pixel from divisions
    return std::abs(a.x() - b.x()) < kTolerance && std::abs(a.y() - b.y()) < kTolerance &&
           std::abs(a.width() - b.width()) < kTolerance && std::abs(a.height() - b.height()) < kTolerance;
}

TEST_P(LayoutConformance, EveryItemTakesTheBoxTheRulesGive)
{
    const Row& row = GetParam();
    showRow(row);
    ASSERT_EQ(sceneRect("v").topLeft(), QPointF(0, 0));
    const QImage frame = window.grabWindow();
    for (const auto& box : row.expected) {
        ASSERT_NE(find(box.id), nullptr) << box.id << " was not built";
        const QRectF actual = sceneRect(box.id);
        EXPECT_TRUE(near(actual, box.rect)) << box.id << ": expected " << box.rect.x() << "," << box.rect.y() << " "
                                            << box.rect.width() << "×" << box.rect.height() << ", got " << actual.x()
                                            << "," << actual.y() << " " << actual.width() << "×" << actual.height();
        // A red box with an area is drawn where it lies (a centre not covered by its content;
        // in a scrolling row, what lies beyond the viewport is cut off).
        const auto at = row.records.find("\"" + box.id + "\":{");
        const bool scrolls = row.records.find("\"scroll\"") != std::string::npos;
        const bool red = at != std::string::npos && !scrolls &&
                         row.records.substr(at, row.records.find('}', at) - at).find("#ff0000") != std::string::npos;
        if (red && box.rect.width() >= 2 && box.rect.height() >= 2) {
            EXPECT_EQ(frame.pixelColor(box.rect.center().toPoint()), QColor(Qt::red)) << box.id << " is drawn";
        }
    }
}

std::string nameOf(const ::testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (char ch : info.param.situation)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// ---- Containers ------------------------------------------------------------------------------

std::vector<Row> containerRows()
{
    const std::string red = R"("bgcolor":"#ff0000")";
    return {
        {"no content and no size fills the width and is flat in a column", {"c"}, rec("c", "v", "container", {}, red),
         {{"c", {0, 0, 800, 0}}}},
        {"a size alone", {"c"}, leaf("c", "v", 300, 40), {{"c", {0, 0, 300, 40}}}},
        {"a size with alignment and no content", {"c"}, leaf("c", "v", 300, 40, alignment(0, 0)),
         {{"c", {0, 0, 300, 40}}}},
        {"alignment without size or content", {"c"}, rec("c", "v", "container", {}, red + "," + alignment(0, 0)),
         {{"c", {0, 0, 800, 0}}}},
        {"content without size hugs it", {"c"}, rec("c", "v", "container", {"k"}) + content("k", "c", 50, 20),
         {{"c", {0, 0, 50, 20}}, {"k", {0, 0, 50, 20}}}},
        {"content with alignment fills the width and hugs the height", {"c"},
         rec("c", "v", "container", {"k"}, alignment(0, 0)) + content("k", "c", 50, 20),
         {{"c", {0, 0, 800, 20}}, {"k", {375, 0, 50, 20}}}},
        {"content with size and alignment", {"c"},
         rec("c", "v", "container", {"k"}, R"("width":"300","height":"40",)" + alignment(0, 0)) + content("k", "c", 50, 20),
         {{"c", {0, 0, 300, 40}}, {"k", {125, 10, 50, 20}}}},
        {"content with size and no alignment fills the box", {"c"},
         rec("c", "v", "container", {"k"}, R"("width":"300","height":"40")") + content("k", "c", 50, 20),
         {{"c", {0, 0, 300, 40}}, {"k", {0, 0, 300, 40}}}},
        {"content with only a width takes that width", {"c"},
         rec("c", "v", "container", {"k"}, R"("width":"300")") + content("k", "c", 50, 20),
         {{"c", {0, 0, 300, 20}}, {"k", {0, 0, 300, 20}}}},
        {"padding around content", {"c"}, rec("c", "v", "container", {"k"}, R"("padding":"10")") + content("k", "c", 50, 20),
         {{"c", {0, 0, 70, 40}}, {"k", {10, 10, 50, 20}}}},
        {"padding inside a size", {"c"},
         rec("c", "v", "container", {"k"}, R"("width":"100","height":"60","padding":"10")") + content("k", "c", 50, 20),
         {{"c", {0, 0, 100, 60}}, {"k", {10, 10, 80, 40}}}},
        {"margin outside a size", {"c"}, leaf("c", "v", 100, 40, R"("margin":"10")"), {{"c", {0, 0, 120, 60}}}},
        {"margin and padding around content", {"c"},
         rec("c", "v", "container", {"k"}, R"("margin":"10","padding":"5")") + content("k", "c", 50, 20),
         {{"c", {0, 0, 80, 50}}, {"k", {15, 15, 50, 20}}}},
        {"a border counts as padding", {"c"}, rec("c", "v", "container", {"k"}, kBorder2) + content("k", "c", 50, 20),
         {{"c", {0, 0, 54, 24}}, {"k", {2, 2, 50, 20}}}},
        {"a border inside a size", {"c"},
         rec("c", "v", "container", {"k"}, R"("width":"100","height":"40",)" + kBorder2) + content("k", "c", 50, 20),
         {{"c", {0, 0, 100, 40}}, {"k", {2, 2, 96, 36}}}},
        {"in a stack without content it fills the stack", {"s"},
         rec("s", "v", "stack", {"c"}, R"("width":"400","height":"300")") + rec("c", "s", "container", {}, red),
         {{"s", {0, 0, 400, 300}}, {"c", {0, 0, 400, 300}}}},
        {"in a stack with content and alignment", {"s"},
         rec("s", "v", "stack", {"c"}, R"("width":"400","height":"300")") +
             rec("c", "s", "container", {"k"}, alignment(0, 0)) + content("k", "c", 50, 20),
         {{"c", {0, 0, 400, 300}}, {"k", {175, 140, 50, 20}}}},
        {"in a row of a height it fills the height and hugs the width", {"r"},
         rec("r", "v", "row", {"c"}, R"("height":"100","spacing":"0")") +
             rec("c", "r", "container", {"k"}, alignment(0, 0)) + content("k", "c", 50, 20),
         {{"r", {0, 0, 800, 100}}, {"c", {0, 0, 50, 100}}, {"k", {0, 40, 50, 20}}}},
        {"in a row without content it is empty", {"r"},
         rec("r", "v", "row", {"c", "a"}, R"("spacing":"0")") + rec("c", "r", "container", {}, red) + leaf("a", "r", 50, 20),
         {{"r", {0, 0, 800, 20}}, {"c", {0, 10, 0, 0}}, {"a", {0, 0, 50, 20}}}},
        {"in a column of a width", {"p"},
         rec("p", "v", "column", {"c"}, R"("width":"400")") + rec("c", "p", "container", {"k"}, alignment(0, 0)) +
             content("k", "c", 50, 20),
         {{"p", {0, 0, 400, 20}}, {"c", {0, 0, 400, 20}}, {"k", {175, 0, 50, 20}}}},
        {"in a list it is as wide as the list", {"l"},
         rec("l", "v", "listview", {"c"}) + rec("c", "l", "container", {"k"}) + content("k", "c", 50, 20),
         {{"l", {0, 0, 800, 20}}, {"c", {0, 0, 800, 20}}, {"k", {0, 0, 800, 20}}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Container, LayoutConformance, ::testing::ValuesIn(containerRows()), nameOf);

// ---- Columns and rows ------------------------------------------------------------------------

std::vector<Row> flexRows()
{
    auto column = [](const std::string& attrs) {
        return rec("p", "v", "column", {"a", "b"}, attrs) + leaf("a", "p", 50, 20) + leaf("b", "p", 50, 20);
    };
    auto row = [](const std::string& attrs) {
        return rec("r", "v", "row", {"a", "b"}, attrs) + leaf("a", "r", 50, 20) + leaf("b", "r", 50, 40);
    };
    const std::string h300 = R"("height":"300",)";
    return {
        {"a column hugs its children in a column", {"p"}, column(""),
         {{"p", {0, 0, 50, 50}}, {"a", {0, 0, 50, 20}}, {"b", {0, 30, 50, 20}}}},
        {"a column takes its width", {"p"}, column(R"("width":"200")"), {{"p", {0, 0, 200, 50}}}},
        {"a container without content fills a column offered a bounded width", {"p"},
         rec("p", "v", "column", {"c"}) + rec("c", "p", "container", {}, R"("height":"30","bgcolor":"#ff0000")"),
         {{"p", {0, 0, 800, 30}}, {"c", {0, 0, 800, 30}}}},
        {"a column takes its width inside a container", {"c"},
         rec("c", "v", "container", {"p"}) + rec("p", "c", "column", {"a", "b"}, R"("n":"content","width":"200")") +
             leaf("a", "p", 50, 20) + leaf("b", "p", 50, 20),
         {{"c", {0, 0, 200, 50}}, {"p", {0, 0, 200, 50}}}},
        {"a column at start", {"p"}, column(h300 + R"("alignment":"start")"),
         {{"p", {0, 0, 50, 300}}, {"a", {0, 0, 50, 20}}, {"b", {0, 30, 50, 20}}}},
        {"a column at center", {"p"}, column(h300 + R"("alignment":"center")"),
         {{"a", {0, 125, 50, 20}}, {"b", {0, 155, 50, 20}}}},
        {"a column at end", {"p"}, column(h300 + R"("alignment":"end")"), {{"a", {0, 250, 50, 20}}, {"b", {0, 280, 50, 20}}}},
        {"a column space between", {"p"}, column(h300 + R"("alignment":"spaceBetween")"),
         {{"a", {0, 0, 50, 20}}, {"b", {0, 280, 50, 20}}}},
        {"a column space around", {"p"}, column(h300 + R"("alignment":"spaceAround")"),
         {{"a", {0, 62.5, 50, 20}}, {"b", {0, 217.5, 50, 20}}}},
        {"a column space evenly", {"p"}, column(h300 + R"("alignment":"spaceEvenly")"),
         {{"a", {0, 250.0 / 3, 50, 20}}, {"b", {0, 250.0 / 3 * 2 + 30, 50, 20}}}},
        {"a column's children at the start across", {"p"}, column(R"("width":"400","horizontalalignment":"start")"),
         {{"a", {0, 0, 50, 20}}}},
        {"a column's children centred across", {"p"}, column(R"("width":"400","horizontalalignment":"center")"),
         {{"a", {175, 0, 50, 20}}}},
        {"a column's children at the end across", {"p"}, column(R"("width":"400","horizontalalignment":"end")"),
         {{"a", {350, 0, 50, 20}}}},
        {"a column's children stretched across", {"p"}, column(R"("width":"400","horizontalalignment":"stretch")"),
         {{"a", {0, 0, 400, 20}}, {"b", {0, 30, 400, 20}}}},
        {"a row fills the width and centres across", {"r"}, row(""),
         {{"r", {0, 0, 800, 40}}, {"a", {0, 10, 50, 20}}, {"b", {60, 0, 50, 40}}}},
        {"a row at end", {"r"}, row(R"("alignment":"end")"), {{"a", {690, 10, 50, 20}}, {"b", {750, 0, 50, 40}}}},
        {"a row takes its width", {"r"}, row(R"("width":"400","alignment":"end")"),
         {{"r", {0, 0, 400, 40}}, {"a", {290, 10, 50, 20}}, {"b", {350, 0, 50, 40}}}},
        {"a row takes its width inside a container", {"c"},
         rec("c", "v", "container", {"r"}) + rec("r", "c", "row", {"a"}, R"("n":"content","width":"300")") +
             leaf("a", "r", 50, 20),
         {{"c", {0, 0, 300, 20}}, {"r", {0, 0, 300, 20}}}},
        {"a row of a height centres across", {"r"}, row(R"("height":"100")"),
         {{"a", {0, 40, 50, 20}}, {"b", {60, 30, 50, 40}}}},
        {"a row's children at the start across", {"r"}, row(R"("height":"100","verticalalignment":"start")"),
         {{"a", {0, 0, 50, 20}}}},
        {"a row's children at the end across", {"r"}, row(R"("height":"100","verticalalignment":"end")"),
         {{"a", {0, 80, 50, 20}}}},
        {"a row's children stretched across", {"r"}, row(R"("height":"100","verticalalignment":"stretch")"),
         {{"a", {0, 0, 50, 100}}, {"b", {60, 0, 50, 100}}}},
        {"a tight row hugs its children whatever its alignment", {"r"}, row(R"("tight":"true","alignment":"center")"),
         {{"r", {0, 0, 110, 40}}, {"a", {0, 10, 50, 20}}, {"b", {60, 0, 50, 40}}}},
        {"a tight column in a row of a height hugs its children", {"r"},
         rec("r", "v", "row", {"p"}, R"("height":"200")") +
             rec("p", "r", "column", {"a"}, R"("tight":"true","alignment":"end")") + leaf("a", "p", 50, 20),
         {{"p", {0, 90, 50, 20}}, {"a", {0, 90, 50, 20}}}},
        {"a column in a row of a height fills the height", {"r"},
         rec("r", "v", "row", {"p"}, R"("height":"200")") + rec("p", "r", "column", {"a"}, R"("alignment":"end")") +
             leaf("a", "p", 50, 20),
         {{"p", {0, 0, 50, 200}}, {"a", {0, 180, 50, 20}}}},
        {"expanded children share the free room by their factors", {"r"},
         rec("r", "v", "row", {"f", "e1", "e2"}, R"("width":"400")") + leaf("f", "r", 50, 20) +
             rec("e1", "r", "container", {}, R"("height":"20","bgcolor":"#ff0000","expand":"1")") +
             rec("e2", "r", "container", {}, R"("height":"20","bgcolor":"#ff0000","expand":"2")"),
         {{"f", {0, 0, 50, 20}}, {"e1", {60, 0, 110, 20}}, {"e2", {180, 0, 220, 20}}}},
        {"a loose expanded child keeps its own size", {"r"},
         rec("r", "v", "row", {"l", "e"}, R"("width":"400")") + leaf("l", "r", 50, 20, R"("expand":"1","expandloose":"true")") +
             rec("e", "r", "container", {}, R"("height":"20","bgcolor":"#ff0000","expand":"1")"),
         {{"l", {0, 0, 50, 20}}, {"e", {60, 0, 195, 20}}}},
        {"an expanded child of the view takes the rest of its height", {"a", "e"},
         leaf("a", "v", 50, 20) + rec("e", "v", "container", {}, R"("bgcolor":"#ff0000","expand":"1")"),
         {{"a", {0, 0, 50, 20}}, {"e", {0, 20, 800, 580}}}},
        {"a wrapping row fills runs", {"r"},
         rec("r", "v", "row", {"a", "b", "c"}, R"("width":"120","wrap":"true")") + leaf("a", "r", 50, 20) +
             leaf("b", "r", 50, 20) + leaf("c", "r", 50, 20),
         {{"r", {0, 0, 120, 50}}, {"a", {0, 0, 50, 20}}, {"b", {60, 0, 50, 20}}, {"c", {0, 30, 50, 20}}}},
        {"a wrapping row centres each run", {"r"},
         rec("r", "v", "row", {"a", "b", "c"}, R"("width":"120","wrap":"true","alignment":"center")") +
             leaf("a", "r", 50, 20) + leaf("b", "r", 50, 20) + leaf("c", "r", 50, 20),
         {{"a", {5, 0, 50, 20}}, {"b", {65, 0, 50, 20}}, {"c", {35, 30, 50, 20}}}},
        {"a wrapping column fills runs downwards", {"p"},
         rec("p", "v", "column", {"a", "b", "c"}, R"("height":"50","wrap":"true")") + leaf("a", "p", 50, 20) +
             leaf("b", "p", 50, 20) + leaf("c", "p", 50, 20),
         {{"p", {0, 0, 110, 50}}, {"a", {0, 0, 50, 20}}, {"b", {0, 30, 50, 20}}, {"c", {60, 0, 50, 20}}}},
        {"a scrolling column of a height shows its start", {"p"},
         rec("p", "v", "column", {"a", "b", "c"}, R"("height":"100","scroll":"auto")") + leaf("a", "p", 50, 50) +
             leaf("b", "p", 50, 50) + leaf("c", "p", 50, 50),
         {{"p", {0, 0, 50, 100}}, {"a", {0, 0, 50, 50}}, {"b", {0, 60, 50, 50}}, {"c", {0, 120, 50, 50}}}},
        {"in a scrolling view a column hugs its children", {"p"},
         rec("p", "v", "column", {"a"}, R"("alignment":"end")") + leaf("a", "p", 50, 20),
         {{"p", {0, 0, 50, 20}}, {"a", {0, 0, 50, 20}}},
         R"("spacing":"0","scroll":"auto")"},
        {"in a scrolling view an aligned container hugs its height", {"c"},
         rec("c", "v", "container", {"k"}, alignment(1, 1)) + content("k", "c", 50, 20),
         {{"c", {0, 0, 800, 20}}, {"k", {750, 0, 50, 20}}},
         R"("spacing":"0","scroll":"auto")"},
        {"the view leaves out its spacing between spaced-out children", {"a", "b"},
         leaf("a", "v", 50, 20) + leaf("b", "v", 50, 20), {{"a", {0, 0, 50, 20}}, {"b", {0, 580, 50, 20}}},
         R"("spacing":"10","verticalalignment":"spaceBetween")"},
        {"the view puts its spacing between children", {"a", "b"}, leaf("a", "v", 50, 20) + leaf("b", "v", 50, 20),
         {{"a", {0, 0, 50, 20}}, {"b", {0, 30, 50, 20}}}, R"("spacing":"10")"},
    };
}

INSTANTIATE_TEST_SUITE_P(ColumnAndRow, LayoutConformance, ::testing::ValuesIn(flexRows()), nameOf);

// ---- Stacks ----------------------------------------------------------------------------------

std::vector<Row> stackRows()
{
    const std::string size = R"("width":"400","height":"300")";
    return {
        {"a stack without a size is as large as its largest unpositioned child", {"s"},
         rec("s", "v", "stack", {"a", "p"}) + leaf("a", "s", 100, 60) + leaf("p", "s", 50, 20, R"("left":"10","top":"10")"),
         {{"s", {0, 0, 100, 60}}, {"a", {0, 0, 100, 60}}, {"p", {10, 10, 50, 20}}}},
        {"a stack without a size and only positioned children", {"s"},
         rec("s", "v", "stack", {"p"}) + leaf("p", "s", 50, 20, R"("left":"10","top":"10")"),
         {{"s", {0, 0, 800, 30}}, {"p", {10, 10, 50, 20}}}},
        {"a stack without a width takes its height", {"s"},
         rec("s", "v", "stack", {"p"}, R"("height":"100")") + leaf("p", "s", 50, 20, R"("right":"10","bottom":"10")"),
         {{"s", {0, 0, 800, 100}}, {"p", {740, 70, 50, 20}}}},
        {"an unpositioned child at the stack's alignment", {"s"},
         rec("s", "v", "stack", {"a"}, size + "," + alignment(0, 0)) + leaf("a", "s", 100, 60),
         {{"a", {150, 120, 100, 60}}}},
        {"an unpositioned child at the top start by default", {"s"}, rec("s", "v", "stack", {"a"}, size) + leaf("a", "s", 100, 60),
         {{"a", {0, 0, 100, 60}}}},
        {"fit expand makes unpositioned children fill the stack", {"s"},
         rec("s", "v", "stack", {"a"}, size + R"(,"fit":"expand")") + leaf("a", "s", 100, 60), {{"a", {0, 0, 400, 300}}}},
        {"fit passthrough hands a stack's exact size on", {"s"},
         rec("s", "v", "stack", {"a"}, size + R"(,"fit":"passthrough")") + leaf("a", "s", 100, 60),
         {{"a", {0, 0, 400, 300}}}},
        {"fit passthrough without a size hands the offer on", {"s"},
         rec("s", "v", "stack", {"a"}, R"("fit":"passthrough")") + leaf("a", "s", 100, 60),
         {{"s", {0, 0, 100, 60}}, {"a", {0, 0, 100, 60}}}},
        {"a positioned child from the far edges", {"s"},
         rec("s", "v", "stack", {"p"}, size) + leaf("p", "s", 50, 40, R"("right":"10","bottom":"20")"),
         {{"p", {340, 240, 50, 40}}}},
        {"a positioned child between two edges", {"s"},
         rec("s", "v", "stack", {"p"}, size) + leaf("p", "s", 50, 40, R"("left":"10","right":"30","top":"5","bottom":"15")"),
         {{"p", {10, 5, 360, 280}}}},
        {"an aligned container in a stack without a size fills the width", {"s"},
         rec("s", "v", "stack", {"c"}) + rec("c", "s", "container", {"k"}, alignment(0, 0)) + content("k", "c", 50, 20),
         {{"s", {0, 0, 800, 20}}, {"c", {0, 0, 800, 20}}, {"k", {375, 0, 50, 20}}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Stack, LayoutConformance, ::testing::ValuesIn(stackRows()), nameOf);

// ---- Responsive rows, at each breakpoint -----------------------------------------------------

std::vector<Row> responsiveRows()
{
    struct Breakpoint {
        const char* name;
        double pageWidth;
        int span;
    };
    const Breakpoint breakpoints[] = {{"xs", 500, 12}, {"sm", 600, 6}, {"md", 800, 4},
                                      {"lg", 1000, 3}, {"xl", 1300, 2}, {"xxl", 1500, 1}};
    const std::string col = R"("col":"{\"xs\":12,\"sm\":6,\"md\":4,\"lg\":3,\"xl\":2,\"xxl\":1}")";
    std::vector<Row> rows;
    for (const auto& b : breakpoints) {
        const double w = b.pageWidth, n = b.span;
        const double childW = (w - 11 * 10) / 12 * n + (n - 1) * 10;
        // Spans beyond twelve go into runs 10 apart; otherwise side by side, 9.9 apart.
        const QRectF second = b.span == 12 ? QRectF(0, 30, childW, 20) : QRectF(childW + 9.9, 0, childW, 20);
        rows.push_back({std::string("a responsive row at ") + b.name, {"r"},
                        rec("r", "v", "responsiverow", {"a", "b"}) +
                            rec("a", "r", "container", {}, R"("height":"20","bgcolor":"#ff0000",)" + col) +
                            rec("b", "r", "container", {}, R"("height":"20","bgcolor":"#ff0000",)" + col),
                        {{"a", {0, 0, childW, 20}}, {"b", second}},
                        R"("spacing":"0")",
                        w});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(ResponsiveRow, LayoutConformance, ::testing::ValuesIn(responsiveRows()), nameOf);

// ---- Card, safe area, animated switcher ------------------------------------------------------

std::vector<Row> contentRows()
{
    return {
        {"a card keeps its margin around its content", {"k"}, rec("k", "v", "card", {"x"}) + content("x", "k", 50, 20),
         {{"k", {0, 0, 58, 28}}, {"x", {4, 4, 50, 20}}}},
        {"a card with a margin", {"k"}, rec("k", "v", "card", {"x"}, R"("margin":"10")") + content("x", "k", 50, 20),
         {{"k", {0, 0, 70, 40}}, {"x", {10, 10, 50, 20}}}},
        {"a card of a width", {"k"}, rec("k", "v", "card", {"x"}, R"("width":"200")") + content("x", "k", 50, 20),
         {{"k", {0, 0, 200, 28}}, {"x", {4, 4, 192, 20}}}},
        {"a card around an aligned container fills the width", {"k"},
         rec("k", "v", "card", {"c"}) + rec("c", "k", "container", {"x"}, R"("n":"content",)" + alignment(0, 0)) +
             content("x", "c", 50, 20),
         {{"k", {0, 0, 800, 28}}, {"c", {4, 4, 792, 20}}, {"x", {375, 4, 50, 20}}}},
        {"a safe area pads by its minimum", {"a"},
         rec("a", "v", "safearea", {"x"}, R"("minimumpadding":"10")") + content("x", "a", 50, 20),
         {{"a", {0, 0, 70, 40}}, {"x", {10, 10, 50, 20}}}},
        {"a safe area of a size", {"a"},
         rec("a", "v", "safearea", {"x"}, R"("width":"200","height":"100")") + content("x", "a", 50, 20),
         {{"a", {0, 0, 200, 100}}}},
        {"an animated switcher is as large as its content", {"w"},
         rec("w", "v", "animatedswitcher", {"x"}) + content("x", "w", 50, 20), {{"w", {0, 0, 50, 20}}, {"x", {0, 0, 50, 20}}}},
        {"an animated switcher around an aligned container fills the width", {"w"},
         rec("w", "v", "animatedswitcher", {"c"}) + rec("c", "w", "container", {"x"}, R"("n":"content",)" + alignment(0, 0)) +
             content("x", "c", 50, 20),
         {{"w", {0, 0, 800, 20}}, {"c", {0, 0, 800, 20}}, {"x", {375, 0, 50, 20}}}},
    };
}

INSTANTIATE_TEST_SUITE_P(OneChild, LayoutConformance, ::testing::ValuesIn(contentRows()), nameOf);

// ---- Lists and grids -------------------------------------------------------------------------

std::vector<Row> listRows()
{
    auto list = [](const std::string& attrs, double firstH = 20) {
        return rec("l", "v", "listview", {"a", "b"}, attrs) + leaf("a", "l", 50, firstH) + leaf("b", "l", 50, 20);
    };
    auto grid = [](const std::string& attrs, int count) {
        std::vector<std::string> ids;
        std::string leaves;
        for (int i = 0; i < count; ++i) {
            ids.push_back("g" + std::to_string(i));
            leaves += rec(ids.back(), "g", "container", {}, R"("bgcolor":"#ff0000")");
        }
        return rec("g", "v", "gridview", ids, attrs) + leaves;
    };
    return {
        {"a list offered an unbounded height shrink-wraps and stretches its items", {"l"}, list(""),
         {{"l", {0, 0, 800, 40}}, {"a", {0, 0, 800, 20}}, {"b", {0, 20, 800, 20}}}},
        {"a list with spacing", {"l"}, list(R"("spacing":"10")"),
         {{"l", {0, 0, 800, 50}}, {"a", {0, 0, 800, 20}}, {"b", {0, 30, 800, 20}}}},
        {"a list with a fixed item extent", {"l"}, list(R"("itemextent":"40")"),
         {{"l", {0, 0, 800, 80}}, {"a", {0, 0, 800, 40}}, {"b", {0, 40, 800, 40}}}},
        {"a list whose first item is the prototype", {"l"}, list(R"("firstitemprototype":"true")", 30),
         {{"l", {0, 0, 800, 60}}, {"a", {0, 0, 800, 30}}, {"b", {0, 30, 800, 30}}}},
        {"a list built all at once measures each item", {"l"}, list(R"("buildcontrolsondemand":"false")", 30),
         {{"l", {0, 0, 800, 50}}, {"a", {0, 0, 800, 30}}, {"b", {0, 30, 800, 20}}}},
        {"a list of a height", {"l"}, list(R"("height":"100")"),
         {{"l", {0, 0, 800, 100}}, {"a", {0, 0, 800, 20}}, {"b", {0, 20, 800, 20}}}},
        {"a horizontal list of a height", {"l"}, list(R"("horizontal":"true","height":"50")"),
         {{"l", {0, 0, 800, 50}}, {"a", {0, 0, 50, 50}}, {"b", {50, 0, 50, 50}}}},
        {"a grid of three across", {"g"}, grid(R"("runscount":"3")", 4),
         {{"g", {0, 0, 800, 530}}, {"g0", {0, 0, 260, 260}}, {"g1", {270, 0, 260, 260}}, {"g2", {540, 0, 260, 260}},
          {"g3", {0, 270, 260, 260}}}},
        {"a grid with an aspect ratio and its own spacings", {"g"},
         grid(R"("runscount":"2","childaspectratio":"2","spacing":"20","runspacing":"0")", 3),
         {{"g", {0, 0, 800, 420}}, {"g0", {0, 0, 400, 200}}, {"g1", {400, 0, 400, 200}}, {"g2", {0, 220, 400, 200}}}},
        {"a grid of tiles at most a maximum extent", {"g"}, grid(R"("maxextent":"150")", 7),
         {{"g0", {0, 0, 125, 125}}, {"g1", {135, 0, 125, 125}}, {"g6", {0, 135, 125, 125}}}},
    };
}

INSTANTIATE_TEST_SUITE_P(ListAndGrid, LayoutConformance, ::testing::ValuesIn(listRows()), nameOf);

// ---- The rules as pictures -------------------------------------------------------------------

// With KELVANE_SCREENSHOT_DIR set, every row of the table is drawn on one page, layout_rules.png:
// the situation's name, what the window shows, the expected boxes outlined in green and the laid-out
// ones in blue, dashed (where they agree, the blue dashes lie on the green line). A reader sees
// how each kind sizes itself; a row that fails shows where.
class LayoutRulesPage : public RowFixture {};

TEST_F(LayoutRulesPage, DrawsEveryRowWithItsExpectedAndActualBoxes)
{
    const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "KELVANE_SCREENSHOT_DIR is not set";
    std::vector<Row> rows;
    for (auto group : {containerRows, flexRows, stackRows, responsiveRows, contentRows, listRows})
        for (auto& row : group())
            rows.push_back(std::move(row));

    constexpr int kColumns = 3, kCellW = 420, kCellH = 250, kCaption = 34, kMargin = 10;
    const int sheetRows = int(rows.size() + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellW, sheetRows * kCellH, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        showRow(row);
        const QImage frame = window.grabWindow();
        // The part of the window the row is about: every expected and actual box, and the origin.
        QRectF focus(0, 0, 1, 1);
        std::vector<QRectF> actual;
        for (const auto& box : row.expected) {
            actual.push_back(find(box.id) ? sceneRect(box.id) : QRectF());
            focus |= box.rect.adjusted(0, 0, 1, 1);
            focus |= actual.back().adjusted(0, 0, 1, 1);
        }
        focus = focus.adjusted(-kMargin, -kMargin, kMargin, kMargin) & QRectF(frame.rect());
        const QRectF cell(double(i % kColumns) * kCellW, double(i / kColumns) * kCellH, kCellW, kCellH);
        const QRectF area = cell.adjusted(kMargin, kCaption, -kMargin, -kMargin);
        const double scale = std::min({area.width() / focus.width(), area.height() / focus.height(), 1.0});
        const QRectF target(area.topLeft(), focus.size() * scale);
        painter.drawImage(target, frame, focus);
        painter.setPen(QPen(Qt::lightGray, 1));
        painter.drawRect(target);
        auto map = [&](const QRectF& r) {
            return QRectF(target.topLeft() + (r.topLeft() - focus.topLeft()) * scale, r.size() * scale);
        };
        for (std::size_t b = 0; b < row.expected.size(); ++b) {
            painter.setPen(QPen(QColor(0, 160, 0), 3));
            painter.drawRect(map(row.expected[b].rect));
            painter.setPen(QPen(QColor(0, 80, 255), 1.5, Qt::DashLine));
            painter.drawRect(map(actual[b]));
        }
        const bool agrees = std::equal(row.expected.begin(), row.expected.end(), actual.begin(),
                                       [](const Box& e, const QRectF& a) { return near(e.rect, a); });
        painter.setPen(agrees ? Qt::black : Qt::red);
        painter.drawText(cell.adjusted(kMargin, 4, -kMargin, 0), Qt::TextWordWrap,
                         QString::fromStdString(row.situation + (agrees ? "" : "  ✗")));
    }
    painter.end();
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
    EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(dir) + "/layout_rules.png"));
}

} // namespace
} // namespace kelvane::ui::testing
