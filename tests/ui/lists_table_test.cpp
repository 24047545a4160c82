// The data table: sorting, row selection and select-all, the cells' pointer events, numeric
// columns, bad rows and sort columns, lazy rows in a scrolling parent and sideways scrolling.
#include "lists_fixture.h"

#include "ui/controls/lists/data_table_control.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui::testing {
namespace {

using Sent = std::vector<std::string>;

// Records of a table "dt" with `columns` columns and `rows` rows; row r's cell k is "rRcK" showing
// the text "rRcKx". `tableAttrs`, `columnAttrs` and `rowAttrs`/`cellAttrs` go on every one of them.
std::string tableRecords(int columns, int rows, const std::string& tableAttrs, const std::string& columnAttrs = "",
                         const std::string& rowAttrs = "", const std::string& cellAttrs = "", const std::string& parent = "v")
{
    // Adds a leading comma only to non-empty attributes, so empty arguments leave each record well
    // formed.
    auto extra = [](const std::string& attrs) { return attrs.empty() ? std::string() : "," + attrs; };
    // ids is the table's child list, with all columns first and then all rows. records gathers
    // every record, each one prefixed with a comma, so together they follow the table record.
    std::string ids, records;
    for (int k = 0; k < columns; ++k) {
        const std::string id = "col" + std::to_string(k);
        ids += (ids.empty() ? "\"" : ",\"") + id + "\"";
        // Column k gets a label text "Column k" in its "label" slot.
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"dt","t":"datacolumn","c":[")" + id + "l\"]" +
                   extra(columnAttrs) + "}," + ListsFixture::text(id + "l", id, "Column " + std::to_string(k), "label");
    }
    for (int r = 0; r < rows; ++r) {
        const std::string row = "r" + std::to_string(r);
        std::string cells;
        for (int k = 0; k < columns; ++k) {
            const std::string cell = row + "c" + std::to_string(k);
            cells += (cells.empty() ? "\"" : ",\"") + cell + "\"";
            // Cell rRcK holds text "rRcKx", whose value is r * 10 + k. For example, r2c1x shows
            // "21".
            records += ",\"" + cell + R"(":{"i":")" + cell + R"(","p":")" + row + R"(","t":"datacell","c":[")" + cell +
                       "x\"]" + extra(cellAttrs) + "}," +
                       ListsFixture::text(cell + "x", cell, std::to_string(r * 10 + k));
        }
        ids += ",\"" + row + "\"";
        records += ",\"" + row + R"(":{"i":")" + row + R"(","p":"dt","t":"datarow","c":[)" + cells + "]" +
                   extra(rowAttrs) + "}";
    }
    // parent lets the table hang under an element other than the view, such as the scrolling
    // column in the lazy-row test.
    return R"("dt":{"i":"dt","p":")" + parent + R"(","t":"datatable","c":[)" + ids + "]" + extra(tableAttrs) + "}" +
           records;
}

class DataTable : public ListsFixture {
protected:
    void showTable(int columns, int rows, const std::string& tableAttrs, const std::string& columnAttrs = "",
                   const std::string& rowAttrs = "", const std::string& cellAttrs = "")
    {
        showInView(R"("dt")", tableRecords(columns, rows, tableAttrs, columnAttrs, rowAttrs, cellAttrs));
    }
    [[nodiscard]] DataTableControl* table() const { return element<DataTableControl>("dt"); }
    [[nodiscard]] QPoint centerOf(QQuickItem* item) const
    {
        // The item's centre in scene coordinates, rounded to an integer point for QTest.
        return item->mapRectToScene(QRectF(QPointF(), item->size())).center().toPoint();
    }
    void clickAt(QPoint at)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        settle();
    }
};

struct SortCase {
    const char* name;
    const char* tableAttrs;
    int column;
    const char* sent;
};

// Tapping the currently sorted column asks for the opposite direction, and any other column starts
// ascending. With sortcolumnindex 9 in a three-column table, nothing counts as sorted, so col1
// starts ascending.
const SortCase kSortCases[] = {
    {"SortedDescendingAsksAscending", R"("sortcolumnindex":"2","sortascending":"false")", 2,
     R"(event col2 sort {"a":true,"i":2})"},
    {"SortedAscendingAsksDescending", R"("sortcolumnindex":"2","sortascending":"true")", 2,
     R"(event col2 sort {"a":false,"i":2})"},
    {"AnotherColumnStartsAscending", R"("sortcolumnindex":"2","sortascending":"true")", 0,
     R"(event col0 sort {"a":true,"i":0})"},
    {"OutOfRangeSortsNothing", R"("sortcolumnindex":"9","sortascending":"true")", 1,
     R"(event col1 sort {"a":true,"i":1})"},
};

class DataTableSort : public DataTable, public ::testing::WithParamInterface<SortCase> {};

TEST_P(DataTableSort, TappingASortableHeadingAsksForTheOrder)
{
    const SortCase& c = GetParam();
    showTable(3, 2, c.tableAttrs, R"("onsort":"true")");
    ASSERT_NE(table(), nullptr);
    clickAt(centerOf(table()->heading(c.column)));
    // A single tap must produce exactly one message.
    ASSERT_EQ(writes.sent.size(), 1u);
    // Same JSON, whatever the key order.
    const std::string prefix = "event col" + std::to_string(c.column) + " sort ";
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // prefix.
    ASSERT_EQ(writes.sent[0].rfind(prefix, 0), 0u) << writes.sent[0];
    // Both payloads are parsed before comparing, so a different key order still matches.
    EXPECT_EQ(nlohmann::json::parse(writes.sent[0].substr(prefix.size())),
              nlohmann::json::parse(std::string(c.sent).substr(prefix.size())));
    int sorted = 0;
    for (int k = 0; k < 3; ++k)
        sorted += table()->heading(k)->property("sorted").toBool() ? 1 : 0;
    // Counts the headings marked as sorted. It is zero only in the out-of-range case and exactly
    // one otherwise.
    EXPECT_EQ(sorted, std::string(c.name) == "OutOfRangeSortsNothing" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataTableSort, ::testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataTable, AHeadingWithoutOnSortSendsNothing)
{
    showTable(2, 1, "");
    clickAt(centerOf(table()->heading(0)));
    EXPECT_EQ(writes.sent, Sent{});
    // A heading without onsort also stays out of the Tab order.
    EXPECT_FALSE(table()->heading(0)->activeFocusOnTab());
}

TEST_F(DataTable, ARowAsksToBeSelectedAndShowsItOnlyOnceWritten)
{
    showTable(2, 2, R"("showcheckboxcolumn":"true")", "", R"("onselectchanged":"true")");
    QQuickItem* check = table()->checkBox("r1");
    ASSERT_NE(check, nullptr);
    // The row itself, outside the cells.
    const QRectF row = table()->rowItem("r1")->mapRectToScene(QRectF(QPointF(), table()->rowItem("r1")->size()));
    // This point is 4 pixels inside the row's right edge, on the row but outside its two cells.
    // Both the row and its checkbox ask for selection.
    clickAt(QPoint(int(row.right() - 4), int(row.center().y())));
    clickAt(centerOf(check));
    EXPECT_EQ(writes.sent, (Sent{"event r1 select_changed true", "event r1 select_changed true"}));
    // Clicking only asks; the box stays unchecked until the record's selected value is written.
    EXPECT_EQ(check->property("checkState").toInt(), int(Qt::Unchecked)) << "the Python side decides";
    update("r1", R"("selected":"true")");
    EXPECT_EQ(table()->checkBox("r1")->property("checkState").toInt(), int(Qt::Checked));
    // The header checkbox, reached with an empty row id, is partly checked when one of the two
    // rows is selected.
    EXPECT_EQ(table()->checkBox("")->property("checkState").toInt(), int(Qt::PartiallyChecked));
    writes.clear();
    clickAt(centerOf(table()->checkBox("r1")));
    // Once the row is selected, the same checkbox asks for false.
    EXPECT_EQ(writes.sent, Sent{"event r1 select_changed false"});
}

TEST_F(DataTable, SelectAllAsksTheTableOrElseEveryRow)
{
    // With onselectall, the header checkbox sends one table event. It asks for true when no row is
    // selected and false when any is.
    showTable(1, 3, R"("showcheckboxcolumn":"true","onselectall":"true")", "", R"("onselectchanged":"true")");
    clickAt(centerOf(table()->checkBox("")));
    EXPECT_EQ(writes.sent, Sent{"event dt select_all true"});
    writes.clear();
    update("r0", R"("selected":"true")");
    clickAt(centerOf(table()->checkBox("")));
    EXPECT_EQ(writes.sent, Sent{"event dt select_all false"}) << "some selected: clear";
    writes.clear();
    update("dt", R"("onselectall":"false")");
    clickAt(centerOf(table()->checkBox("")));
    // Without onselectall, each row is asked on its own. Only r0 is selected and so changes when
    // clearing, so it is the only one sent.
    EXPECT_EQ(writes.sent, Sent{"event r0 select_changed false"});
}

TEST_F(DataTable, ARowLongPressIsSentWhenAsked)
{
    showTable(1, 1, "", "", R"("onlongpress":"true")");
    const QRectF row = table()->rowItem("r0")->mapRectToScene(QRectF(QPointF(), table()->rowItem("r0")->size()));
    // Pressing near the row's right edge, outside its one cell, tests the row's own long-press
    // handler.
    longPress(QPoint(int(row.right() - 4), int(row.center().y())));
    EXPECT_EQ(writes.sent, Sent{"event r0 long_press"});
}

TEST_F(DataTable, CellsSendTheirPointerEvents)
{
    showTable(2, 1, "", "", "",
              R"("ontap":"true","ondoubletap":"true","onlongpress":"true","ontapcancel":"true","ontapdown":"true")");
    QQuickItem* cell = table()->cellItem("r0c1");
    ASSERT_NE(cell, nullptr);
    const QPoint at = centerOf(cell);
    clickAt(at);
    // A click gives a tap_down carrying pointer data, then a plain tap.
    ASSERT_EQ(writes.sent.size(), 2u);
    const std::string prefix = "event r0c1 tap_down ";
    ASSERT_EQ(writes.sent[0].rfind(prefix, 0), 0u) << writes.sent[0];
    const auto data = nlohmann::json::parse(writes.sent[0].substr(prefix.size()));
    EXPECT_EQ(data["kind"], "mouse");
    // gx and gy match the window point that was clicked, and lx is that point in the cell's own
    // coordinates.
    EXPECT_NEAR(data["gx"].get<double>(), at.x(), 0.5);
    EXPECT_NEAR(data["gy"].get<double>(), at.y(), 0.5);
    EXPECT_NEAR(data["lx"].get<double>(), cell->mapFromScene(at).x(), 0.5);
    EXPECT_EQ(writes.sent[1], "event r0c1 tap");

    // Drops the tap_down messages, whose coordinate data would vary, so the rest can be compared
    // as plain names.
    auto names = [this] {
        Sent out;
        for (const auto& s : writes.sent)
            if (s.find(" tap_down ") == std::string::npos)
                out.push_back(s);
        return out;
    };
    writes.clear();
    QTest::mouseDClick(&window, Qt::LeftButton, {}, at);
    settle();
    // A double click reports a tap first, then double_tap.
    EXPECT_EQ(names(), (Sent{"event r0c1 tap", "event r0c1 double_tap"}));
    writes.clear();
    // Waiting past the double-click interval keeps the next press from being read as part of a
    // double click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    longPress(at);
    EXPECT_EQ(names(), Sent{"event r0c1 long_press"});
    writes.clear();
    // Pressed, then dragged off the cell and let go: no tap.
    QTest::mousePress(&window, Qt::LeftButton, {}, at);
    // Moving 200 pixels down leaves the cell before the button is let go, which turns the tap into
    // tap_cancel.
    QTest::mouseMove(&window, QPoint(at.x(), at.y() + 200));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(at.x(), at.y() + 200));
    settle();
    EXPECT_EQ(names(), Sent{"event r0c1 tap_cancel"});
}

TEST_F(DataTable, ACellWithoutHandlersLeavesTheTapToItsRow)
{
    showTable(1, 1, "", "", R"("onselectchanged":"true")");
    // The cell has no handlers of its own, so the click selects its row.
    clickAt(centerOf(table()->cellItem("r0c0")));
    EXPECT_EQ(writes.sent, Sent{"event r0 select_changed true"});
}

TEST_F(DataTable, NumericColumnsAlignTheirCellsToTheEnd)
{
    // The numeric column and the plain column both have long headings, so each cell is wider than
    // its "7" text. That is what makes the text's alignment inside the cell visible.
    showInView(R"("dt")", R"("dt":{"i":"dt","p":"v","t":"datatable","c":["n","w","r"]},)"
                          R"("n":{"i":"n","p":"dt","t":"datacolumn","numeric":"true","c":["nl"]},)" +
                              text("nl", "n", "A long amount heading", "label") + "," +
                              R"("w":{"i":"w","p":"dt","t":"datacolumn","c":["wl"]},)" +
                              text("wl", "w", "A long name heading", "label") + "," +
                              R"("r":{"i":"r","p":"dt","t":"datarow","c":["c1","c2"]},)"
                              R"("c1":{"i":"c1","p":"r","t":"datacell","c":["x1"]},)" +
                              text("x1", "c1", "7") + "," + R"("c2":{"i":"c2","p":"r","t":"datacell","c":["x2"]},)" +
                              text("x2", "c2", "7"));
    const QRectF numericCell = table()->cellItem("c1")->mapRectToScene(QRectF(QPointF(), table()->cellItem("c1")->size()));
    const QRectF plainCell = table()->cellItem("c2")->mapRectToScene(QRectF(QPointF(), table()->cellItem("c2")->size()));
    EXPECT_NEAR(sceneRect("x1").right(), numericCell.right(), 1);
    EXPECT_NEAR(sceneRect("x2").left(), plainCell.left(), 1);
    EXPECT_GE(numericCell.width(), sceneRect("nl").width()) << "as wide as its heading";
}

TEST_F(DataTable, ARowWithTheWrongCellCountShowsAnErrorBoxInItsPlaceOnly)
{
    std::string records = tableRecords(3, 2, "") + R"(,"bad":{"i":"bad","p":"dt","t":"datarow","c":["b0"]},)"
                                                   R"("b0":{"i":"b0","p":"bad","t":"datacell","c":[]})";
    // The bad row between the good ones.
    const std::string good = R"("r0","r1"])";
    // Puts "bad" between r0 and r1 in the table's child list. With two rows, that list ends in
    // "r0","r1"].
    records.replace(records.find(good), good.size(), R"("r0","bad","r1"])");
    showInView(R"("dt")", records);
    // The bad row still counts as a row. Only its own slot shows the error box.
    ASSERT_EQ(table()->rowCount(), 3u);
    QQuickItem* box = table()->rowErrorBox("bad");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("message").toString().toStdString(), "DataRow \"bad\" has 1 cell, but the table has 3 columns");
    EXPECT_EQ(table()->rowErrorBox("r0"), nullptr);
    EXPECT_NE(find("r1c2x"), nullptr) << "the other rows still show";
}

TEST_F(DataTable, RowsAreBuiltOnlyNearTheWindowAndAsItScrolls)
{
    // The table sits in an auto-scrolling column, which decides which rows count as near the
    // window.
    show(R"("col")", R"("col":{"i":"col","p":"page","t":"column","scroll":"auto","c":["dt"]},)" +
                         tableRecords(3, 1000, "", "", "", "", "col"));
    const std::vector<std::string> first = table()->builtRows();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "r0");
    EXPECT_LT(first.size(), 60u) << "a window's height around the window, not a thousand rows";
    EXPECT_EQ(find("r500c0x"), nullptr);
    // The table knows its whole height without building the rows.
    EXPECT_DOUBLE_EQ(find("dt")->item()->implicitHeight(), 56 + 1000 * 52);
    // Wheel down far enough: the rows now in the window are built, the first ones gone.
    for (int i = 0; i < 60; ++i)
        wheel(QPoint(300, 300), QPoint(0, -1200));
    settle();
    settle();
    const std::vector<std::string> later = table()->builtRows();
    ASSERT_FALSE(later.empty());
    EXPECT_NE(later.front(), "r0");
    // A row from the middle of the built range lies in view, so its text must exist.
    const std::string visibleRow = later[later.size() / 2];
    EXPECT_NE(find(visibleRow + "c0x"), nullptr);
}

TEST_F(DataTable, AWideTableScrollsSideways)
{
    // In a 300-wide window, six columns are wider than the room, so the table is capped at 300 and
    // scrolls.
    window.resize(300, 400);
    showTable(6, 2, "");
    QQuickItem* root = find("dt")->item();
    EXPECT_LE(root->width(), 300);
    EXPECT_EQ(table()->horizontalOffset(), 0);
    // −240 is two notches along the horizontal axis.
    wheel(centerOf(root), QPoint(-240, 0));
    settle();
    EXPECT_GT(table()->horizontalOffset(), 0);
}

TEST_F(DataTable, TheSelectedRowTakesTheSelectedColour)
{
    // rowAttrs applies to both rows, so both are selected. r0 uses the table's "selected" colour,
    // red.
    showTable(1, 2, R"("datarowcolor":"{\"selected\":\"#ff0000\"}")", "", R"("selected":"true")");
    EXPECT_EQ(table()->rowItem("r0")->property("fillColor").value<QColor>(), QColor(Qt::red));
    // A row's own colour map with the "" key overrides the table's selected colour, even though r1
    // is selected.
    update("r1", R"("color":"{\"\":\"#00ff00\"}")");
    EXPECT_EQ(table()->rowItem("r1")->property("fillColor").value<QColor>(), QColor(Qt::green));
}

} // namespace
} // namespace kelvane::ui::testing
