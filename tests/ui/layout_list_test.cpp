/*
 * Tests for the lazy list and the reorderable list. The fixture builds a page description in JSON:
 * a view "v" with no padding holding a list "s" of plain containers whose heights cycle 30, 60,
 * 90. It shows the page, then checks scene rectangles, grabbed pixels and the events recorded by
 * the test backend. Scrolling goes through `scrollTo`, and each scroll is followed by two `settle`
 * calls before anything is checked.
 */
#include "ui_fixture.h"

#include "ui/layout/lazy_list_layout.h"
#include "ui/layout/reorder_layout.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

// Heights 30, 60, 90, 30, … for item i.
int heightOf(int i) { return 30 * (i % 3 + 1); }

class LayoutList : public testing::UiFixture {
protected:
    // A list "s" filling the view, holding `count` containers "i0"… of heightOf(i).
    void showList(const std::string& type, const std::string& attrs, int count)
    {
        std::string ids, records;
        for (int i = 0; i < count; ++i) {
            const std::string id = "i" + std::to_string(i);
            ids += (i ? "," : "") + ("\"" + id + "\"");
            // Each record starts with a comma, so the records join straight onto the "s" record
            // that the page string closes just before them.
            records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":"container","c":[],"bgcolor":"green","height":")" +
                       std::to_string(heightOf(i)) + "\"}";
        }
        // `attrs` is inserted right after `"expand":"1"`, so it must be empty or start with a
        // comma. With no padding on the view, the list's first row sits at scene y 0.
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
            "s":{"i":"s","p":"v","t":")" + type + R"(","c":[)" + ids + R"(],"expand":"1")" + attrs + "}" + records);
    }
    // `qobject_cast` gives null when "s" is not a `LazyListLayoutItem`. The reorder tests cast
    // this result again to `ReorderLayoutItem`.
    [[nodiscard]] LazyListLayoutItem* list() const { return qobject_cast<LazyListLayoutItem*>(find("s")->item()); }
    // Returns the data of every backend event with this name, in the order the events were sent.
    // An event without data gives the text "null".
    [[nodiscard]] std::vector<std::string> eventsOf(const std::string& name) const
    {
        std::vector<std::string> data;
        for (const auto& e : backend.events)
            if (e.name == name)
                data.push_back(e.data.value_or("null"));
        return data;
    }
};

TEST_F(LayoutList, RowsTakeTheirOwnHeightsEvenFarDownALongList)
{
    showList("listview", R"(,"spacing":"4")", 30000);
    // Each row starts after the rows above it and their gaps.
    EXPECT_EQ(sceneRect("i1"), QRectF(0, 34, 800, 60));
    // 34 + 60 + 4 = 98.
    EXPECT_EQ(sceneRect("i2"), QRectF(0, 98, 800, 90));
    // 98 + 90 + 4 = 192.
    EXPECT_EQ(sceneRect("i3").top(), 192);

    // Far down, once the rows on screen are measured, each one follows its neighbour exactly.
    list()->scrollTo(600000);
    // Two settles give the rows built at the new offset time to be measured before their places
    // are checked.
    settle();
    settle();
    const auto& shown = find("s")->children();
    ASSERT_GT(shown.size(), 5u);
    // A 600-pixel viewport with rows of at least 30 pixels needs about 20 rows. The upper bound
    // shows the rest of the 30000 rows are not built.
    ASSERT_LT(shown.size(), 40u) << "only the rows near the viewport exist";
    for (std::size_t k = 1; k < shown.size(); ++k) {
        // This relies on the children being ordered by row index, so that each pair is a pair of
        // neighbours.
        const QRectF above = sceneRect(shown[k - 1]->id()), below = sceneRect(shown[k]->id());
        EXPECT_DOUBLE_EQ(below.top(), above.bottom() + 4) << shown[k]->id();
        // The id "i123" gives substr(1) = "123", and heightOf(123) = 30.
        EXPECT_DOUBLE_EQ(below.height(), heightOf(std::stoi(shown[k]->id().substr(1))));
    }

    // The end stays the end while the rows measured there change the list's length.
    list()->scrollTo(1e9);
    settle();
    settle();
    EXPECT_DOUBLE_EQ(sceneRect("i29999").bottom(), 600);
    // Row 29999 is 90 high (29999 % 3 = 2), so the row before it ends at 600 − 90 − 4 = 506.
    EXPECT_DOUBLE_EQ(sceneRect("i29998").bottom(), 600 - 90 - 4);
}

TEST_F(LayoutList, AnUpdateToOneRowReachesItBuiltOrNot)
{
    struct Case {
        const char* what;
        const char* id;
        const char* attrs;
    };
    const Case cases[] = {
        {"a row on screen takes its new height, and the rows after it move", "i1", R"("height":"200")"},
        {"a row far down takes its new colour once it is scrolled to", "i250", R"("bgcolor":"red")"},
        {"a row hidden leaves the list", "i1", R"("visible":"false")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case shows a fresh 300-row list, so no case sees another case's update.
        showList("listview", "", 300);
        // Row 250 is far below the viewport, so it has no element until the list is scrolled to
        // it.
        ASSERT_FALSE(find("i250"));
        update(c.id, c.attrs);
        if (std::string(c.id) == "i250") {
            EXPECT_FALSE(find("i250"));
            // The row's position in the viewport plus the current offset gives its position in the
            // content, which is the offset to scroll to.
            list()->scrollTo(list()->viewportPositionOf(250) + list()->scrollOffset());
            settle();
            settle();
            ASSERT_TRUE(find("i250"));
            EXPECT_EQ(find("i250")->control()->attrString("bgcolor", ""), "red");
        } else if (std::string(c.attrs).find("visible") != std::string::npos) {
            EXPECT_FALSE(find("i1"));
            // With no spacing, i0 covers 0…30, and i2 moves up into i1's place.
            EXPECT_EQ(sceneRect("i2").top(), 30) << "right below the first row";
        } else {
            EXPECT_EQ(sceneRect("i1").height(), 200);
            // i1 now covers 30…230.
            EXPECT_EQ(sceneRect("i2").top(), 230);
        }
    }
}

TEST_F(LayoutList, AGivenItemExtentOrThePrototypeFixesEveryRow)
{
    showList("listview", R"(,"itemextent":"50")", 10);
    // With a fixed extent every row is 50 high, so i2 starts at 2 × 50 = 100.
    EXPECT_EQ(sceneRect("i2"), QRectF(0, 100, 800, 50));

    showList("listview", R"(,"firstitemprototype":"true")", 10);
    // The first row is 30 high, so i2 is 30 rather than its own 90, and it starts at 2 × 30.
    EXPECT_EQ(sceneRect("i2"), QRectF(0, 60, 800, 30)) << "every row as long as the first";
}

TEST_F(LayoutList, DividersSitInTheMiddleOfTheGaps)
{
    showList("listview", R"(,"spacing":"9","dividerthickness":"3")", 5);
    const QImage frame = window.grabWindow();
    // y 31 lies in the gap, above where the divider starts.
    const QColor gap = frame.pixelColor(400, 31);
    // The divider is centred in the gap: 30 + (9 − 3) / 2 = 33.
    const QColor line = frame.pixelColor(400, 34); // the gap is 30…39, the line 33…36
    EXPECT_NE(line, gap);
    EXPECT_NE(line, QColor(0x4CAF50)) << "not the green item";
    // y 37 is past the divider's end at 36, back in the plain gap.
    EXPECT_EQ(frame.pixelColor(400, 37), gap);
}

TEST_F(LayoutList, AReversedListStartsAtTheBottom)
{
    showList("listview", R"(,"reverse":"true")", 3);
    // Reversed, i0 sits at the bottom, 600 − 30 = 570, and i1 stacks above it: 570 − 60 = 510.
    EXPECT_EQ(sceneRect("i0"), QRectF(0, 570, 800, 30));
    EXPECT_EQ(sceneRect("i1"), QRectF(0, 510, 800, 60));
}

TEST_F(LayoutList, AHorizontalListInARowShrinkWrapsItsItems)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
        "s":{"i":"s","p":"v","t":"listview","c":["a","b"],"horizontal":"true","height":"50","spacing":"5"},
        "a":{"i":"a","p":"s","t":"container","c":[],"width":"100"},
        "b":{"i":"b","p":"s","t":"container","c":[],"width":"40"})");
    // b starts after a's 100 pixels plus a spacing of 5, and takes the list's height of 50.
    EXPECT_EQ(sceneRect("b"), QRectF(105, 0, 40, 50));
}

TEST_F(LayoutList, DraggingAHandleReordersAndReportsIt)
{
    showList("reorderablelistview", "", 3); // rows 0…30, 30…90, 90…180
    auto* reorder = qobject_cast<ReorderLayoutItem*>(list());
    ASSERT_TRUE(reorder);
    // The handle rectangle is given in the coordinates the window uses, which is why its centre
    // feeds `mousePress` directly.
    const QPoint handle = reorder->handleRect(find("i0")->item()).center().toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, handle);
    // Moving in 10-pixel steps lets the drag begin and follow the pointer, rather than jumping 150
    // pixels at once.
    for (int dy = 10; dy <= 150; dy += 10)
        QTest::mouseMove(&window, handle + QPoint(0, dy));
    settle();
    EXPECT_TRUE(reorder->dragging());
    EXPECT_DOUBLE_EQ(sceneRect("i1").top(), 0) << "the second row made room";
    QTest::mouseRelease(&window, Qt::LeftButton, {}, handle + QPoint(0, 150));
    settle();

    EXPECT_EQ(eventsOf("reorder_start"), std::vector<std::string>{R"({"old":0})"});
    EXPECT_EQ(eventsOf("reorder_end"), std::vector<std::string>{R"({"new":3})"});
    // `reorder_end` reports slot 3, after all three rows. `reorder` reports 2, the slot one less,
    // which is also how the auto-scroll test derives its expected index.
    EXPECT_EQ(eventsOf("reorder"), std::vector<std::string>{R"({"new":2,"old":0})"});
    EXPECT_EQ(sceneRect("i1").top(), 0);
    EXPECT_EQ(sceneRect("i2").top(), 60);
    // After the move, i1 covers 0…60 and i2 covers 60…150, so i0 follows at 150.
    EXPECT_EQ(sceneRect("i0"), QRectF(0, 150, 800, 30)) << "the dragged row now comes last";
}

TEST_F(LayoutList, DraggingAnItemToTheBottomEdgeScrollsAndDropsWhereTheListScrolledTo)
{
    // 20 groups of 30 + 60 + 90 = 180 pixels, with no spacing.
    constexpr int kCount = 60; // 3 600 pixels of rows in a 600-pixel viewport
    showList("reorderablelistview", R"(,"autoscrollervelocityscalar":"50")", kCount);
    auto* reorder = qobject_cast<ReorderLayoutItem*>(list());
    ASSERT_TRUE(reorder);
    const QPoint handle = reorder->handleRect(find("i0")->item()).center().toPoint(); // y 15
    QTest::mousePress(&window, Qt::LeftButton, {}, handle);
    // Down to the bottom edge: the 30-pixel row sticks out 10 pixels below the viewport.
    for (int y = 25; y <= 595; y += 30)
        QTest::mouseMove(&window, QPoint(handle.x(), y));
    // Repeating the last move at 595 keeps the pointer at the edge while the list scrolls.
    QTest::mouseMove(&window, QPoint(handle.x(), 595));
    EXPECT_TRUE(waitFor([&] { return reorder->scrollOffset() > 400; }, 5000)) << "the list scrolls by itself";
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(handle.x(), 595));
    // The offset is read right after the release; the settle must not move it.
    const double offset = reorder->scrollOffset();
    settle();
    EXPECT_DOUBLE_EQ(reorder->scrollOffset(), offset) << "the scrolling stops with the drop";

    // The dropped row's centre, 595 - 15 + 15 down the viewport, picks the slot in the scrolled list.
    const double centre = offset + 595;
    int slot = 0;
    // This walks the rows, adding their heights, until it reaches the row that holds the centre.
    // Past that row's half, the slot is the one after it. For example, a centre of 1000 falls in
    // row 17 (990…1080); it is below 990 + 45, so the slot is 17.
    for (double start = 0; slot < kCount; start += heightOf(slot), ++slot)
        if (centre < start + heightOf(slot)) {
            slot += centre > start + heightOf(slot) / 2.0 ? 1 : 0;
            break;
        }
    ASSERT_GT(slot - 1, 12) << "well beyond the rows that were on screen at the start";
    // nlohmann::json orders object keys alphabetically, so "new" comes before "old", matching the
    // backend text.
    const std::string expected = nlohmann::json{{"new", slot - 1}, {"old", 0}}.dump();
    EXPECT_EQ(eventsOf("reorder"), std::vector<std::string>{expected});
}

TEST_F(LayoutList, WithHandlesOnlyTheHandleDragsAndHeaderAndFooterStay)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
        "s":{"i":"s","p":"v","t":"reorderablelistview","c":["f","a","b","h"],"expand":"1"},
        "h":{"i":"h","p":"s","t":"container","n":"header","c":[],"height":"20"},
        "a":{"i":"a","p":"s","t":"container","c":[],"height":"40","onclick":"true"},
        "b":{"i":"b","p":"s","t":"container","c":[],"height":"40"},
        "f":{"i":"f","p":"s","t":"container","n":"footer","c":[],"height":"20"})");
    // The header is listed last among the children, yet it is laid out first.
    EXPECT_DOUBLE_EQ(sceneRect("h").top(), 0) << "the header comes first wherever it is listed";
    EXPECT_DOUBLE_EQ(sceneRect("a").top(), 20);
    // The footer comes after the header and both rows: 20 + 40 + 40 = 100.
    EXPECT_DOUBLE_EQ(sceneRect("f").top(), 100);

    // A press beside the handle is the item's own: a click, no drag.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(100, 40));
    QTest::mouseMove(&window, QPoint(100, 90));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(100, 90));
    settle();
    EXPECT_TRUE(eventsOf("reorder_start").empty());

    auto* reorder = qobject_cast<ReorderLayoutItem*>(list());
    const QPoint handle = reorder->handleRect(find("b")->item()).center().toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, handle);
    // Dragging up 60 pixels carries b from 60…100 to above a.
    for (int dy = -10; dy >= -60; dy -= 10)
        QTest::mouseMove(&window, handle + QPoint(0, dy));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, handle + QPoint(0, -60));
    settle();
    // Indices count only the two rows: b goes from 1 to 0, and the header is not counted.
    EXPECT_EQ(eventsOf("reorder"), std::vector<std::string>{R"({"new":0,"old":1})"}) << "header not counted";
    EXPECT_DOUBLE_EQ(sceneRect("b").top(), 20);
    EXPECT_DOUBLE_EQ(sceneRect("h").top(), 0);
}

} // namespace
} // namespace kelvane::ui
