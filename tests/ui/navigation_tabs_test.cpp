// Tabs: taps ("click" always, "change" only for another tab, the write-back first), the views kept
// alive and only the selected one drawn, arrows and swipes, a new set of tabs, and a strip alone.
#include "navigation_fixture.h"

#include "ui/controls/navigation/tabs_control.h"

namespace kelvane::ui {
namespace {

// A fixture for tabs tests built on the shared navigation layout.
class Tabs : public testing::NavigationFixture {
protected:
    // Tabs filling the view, three tabs with a view each (a column of a text).
    void showTabs(const std::string& tabsAttrs = "")
    {
        // tabsAttrs is spliced before the closing brace of the tabs record, so it must begin with
        // a comma. With "expand":"1" the tabs fill the view, and each tab's "content" child
        // becomes that tab's view.
        showInView(R"("tabs")", R"("tabs":{"i":"tabs","p":"v","t":"tabs","c":["t0","t1","t2"],"expand":"1")" + tabsAttrs + R"(},
            "t0":{"i":"t0","p":"tabs","t":"tab","c":["c0"],"text":"One"},
            "t1":{"i":"t1","p":"tabs","t":"tab","c":["c1"],"text":"Two","icon":"mail"},
            "t2":{"i":"t2","p":"tabs","t":"tab","c":["c2"],"text":"Three"},
            "c0":{"i":"c0","p":"t0","t":"text","n":"content","value":"first","c":[]},
            "c1":{"i":"c1","p":"t1","t":"text","n":"content","value":"second","c":[]},
            "c2":{"i":"c2","p":"t2","t":"text","n":"content","value":"third","c":[]})");
    }
    TabsControl* tabs() { return as<TabsControl>("tabs"); }
    // Taps the tab strip's item at the given index; index 0 is the first tab.
    void tap(int index) { clickItem(tabs()->tabItems().at(std::size_t(index))); }
};

// A tap on another tab sends the click, then writes selectedindex back, then sends change. Tapping
// the tab that is already selected sends only the click.
TEST_F(Tabs, ATapSendsClickThenTheWriteBackAndChangeButTheSelectedTabOnlyClick)
{
    showTabs();
    ASSERT_EQ(tabs()->tabItems().size(), 3u);
    tap(2);
    EXPECT_EQ(writes.sent, (Sent{"event tabs click 2", "write tabs selectedindex=2", "event tabs change 2"}));
    writes.clear();
    tap(2);
    EXPECT_EQ(writes.sent, (Sent{"event tabs click 2"}));
}

// Switching tabs keeps every view's elements and only makes the selected view visible.
TEST_F(Tabs, EveryViewStaysBuiltAndOnlyTheSelectedOneIsDrawn)
{
    showTabs();
    ControlElement* first = find("c0");
    ASSERT_NE(first, nullptr);
    tap(1);
    // The same element pointer after switching proves c0 was not rebuilt.
    EXPECT_EQ(find("c0"), first) << "switching keeps the other views' elements";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs()->viewBox(i)->isVisible(), i == 1) << i;
    // The strip's indicator moves under the new tab; the track brings its view in.
    EXPECT_EQ(tabs()->skin()->property("currentTab").value<QQuickItem*>(), tabs()->tabItems()[1]);
    auto* track = tabs()->skin()->property("track").value<QQuickItem*>();
    // The check uses exact equality, so waitFor passes only once the track's move has finished at
    // the position the test expects for index 1.
    ASSERT_TRUE(waitFor([&] { return track->x() == -track->width(); }));
    // The selected view must then overlap the 800×600 window, that is, it must be on screen.
    EXPECT_TRUE(tabs()->viewBox(1)->mapRectToScene(QRectF(0, 0, 1, 1)).intersects(QRectF(0, 0, 800, 600)));
}

// Arrow keys on a focused tab move the selection to the next tab; at the last tab there is none,
// so Right does nothing.
TEST_F(Tabs, ArrowsOnAFocusedTabSelectItsNeighbour)
{
    showTabs();
    window.requestActivate();
    key(Qt::Key_Tab);
    ASSERT_TRUE(tabs()->tabItems()[0]->hasActiveFocus());
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    // The third Right starts on the last tab (index 2), so it writes nothing. That is why only
    // three changes appear below.
    key(Qt::Key_Right); // no tab beyond the last
    key(Qt::Key_Left);
    EXPECT_TRUE(tabs()->tabItems()[1]->hasActiveFocus());
    EXPECT_EQ(writes.sent, (Sent{"write tabs selectedindex=1", "event tabs change 1", "write tabs selectedindex=2",
                                 "event tabs change 2", "write tabs selectedindex=1", "event tabs change 1"}));
}

TEST_F(Tabs, ASwipeOverTheViewsMovesToTheNextTabAndAShortOneDoesNot)
{
    showTabs();
    // Drags horizontally at y 300 in ten equal steps. A drag to the left starts at x 600 and one
    // to the right at x 200, so both stay over the views. For dx -400, the steps are -40, -80 and
    // so on up to -400.
    auto drag = [&](int dx) {
        const QPoint from(dx < 0 ? 600 : 200, 300);
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&window, from + QPoint(dx * step / 10, 0));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, from + QPoint(dx, 0));
        settle();
    };
    // 100 px is an eighth of the 800 px window, too short to change tab, so nothing is written.
    drag(-100); // an eighth of the width
    EXPECT_TRUE(writes.sent.empty());
    // 400 px, half the width, moves to the next tab, and the write comes before the change as with
    // a tap.
    drag(-400);
    EXPECT_EQ(writes.sent, (Sent{"write tabs selectedindex=1", "event tabs change 1"}));
    writes.clear();
    drag(400);
    EXPECT_EQ(writes.sent, (Sent{"write tabs selectedindex=0", "event tabs change 0"}));
}

// Checks that adding a tab starts a new tab set and that the program can then select the new tab.
TEST_F(Tabs, ANewSetOfTabsIsTakenAnewAndTheProgramsIndexAppliesToIt)
{
    showTabs();
    const int generation = tabs()->tabSetGeneration();
    // Index 5 is beyond the three tabs, so the selection stays at 0.
    update("tabs", R"("selectedindex":"5")"); // out of range: ignored
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    // Adds a fourth tab under "tabs" through the page-controls action, with nothing trimmed.
    receive(R"({"action":"addPageControls","payload":{"controls":[{"i":"t3","p":"tabs","t":"tab","text":"Four","c":[]}],"trimIDs":[]}})");
    // With four tabs, index 3 is now in range and takes effect.
    update("tabs", R"("selectedindex":"3")");
    EXPECT_GT(tabs()->tabSetGeneration(), generation);
    EXPECT_EQ(tabs()->tabItems().size(), 4u);
    EXPECT_EQ(tabs()->selectedIndex(), 3);
    EXPECT_TRUE(tabs()->tabItems()[3]->property("selected").toBool());
    EXPECT_TRUE(writes.sent.empty()) << "the program's index is not sent back";
}

// Tabs whose tabs have no content children show only the strip, with no view boxes.
TEST_F(Tabs, TabsWithoutContentAreOnlyTheStripAndATabContentReplacesTheFace)
{
    showInView(R"("tabs")", R"("tabs":{"i":"tabs","p":"v","t":"tabs","c":["t0","t1"],"scrollable":"false"},
        "t0":{"i":"t0","p":"tabs","t":"tab","text":"One","c":[]},
        "t1":{"i":"t1","p":"tabs","t":"tab","c":["face"]},
        "face":{"i":"face","p":"t1","t":"text","n":"tab_content","value":"Custom","c":[]})");
    EXPECT_FALSE(tabs()->skin()->property("hasViews").toBool());
    EXPECT_EQ(tabs()->viewBox(0), nullptr);
    EXPECT_EQ(tabs()->item()->height(), 48) << "a fixed strip of text tabs";
    // Two fixed tabs split the strip evenly, so each is half of the 800 px width.
    EXPECT_EQ(tabs()->tabItems()[0]->width(), 400) << "a fixed strip shares the width";
    ASSERT_NE(find("face"), nullptr);
    EXPECT_TRUE(tabs()->tabItems()[1]->property("hasContent").toBool());
    // A "tab_content" child is placed inside the tab's own item and replaces the text face.
    EXPECT_TRUE(tabs()->tabItems()[1]->isAncestorOf(find("face")->item()));
}

} // namespace
} // namespace kelvane::ui
