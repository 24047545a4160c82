// The selection bars: the Material navigation bar, its iOS-style tab bar (the adaptive switch),
// the rail and the drawer — what the user's choice sends and in which order, what "selectedIndex"
// from the Python side does (nothing sent back), disabled bars and destinations, bad indexes, the
// keyboard, and the rail's unbounded-height error box.
#include "navigation_fixture.h"

#include "ui/controls/navigation/navigation_bar_control.h"
#include "ui/controls/navigation/navigation_drawer_control.h"
#include "ui/controls/navigation/navigation_rail_control.h"

namespace kelvane::ui {
namespace {

// Shares the navigation fixture, which searches the view's slots where the bars stand.
class NavigationBars : public testing::NavigationFixture {
protected:
    // A view with a navigation bar of three destinations in its bottom slot.
    void showBar(const std::string& barAttrs = "", const std::string& secondAttrs = "")
    {
        // barAttrs is spliced after nb's child array and secondAttrs into d1's record, so each
        // must begin with a comma.
        showInView(R"("nb")", R"("nb":{"i":"nb","p":"v","t":"navigationbar","c":["d0","d1","d2"])" + barAttrs + R"(},
            "d0":{"i":"d0","p":"nb","t":"navigationbardestination","label":"Home","icon":"home","c":[]},
            "d1":{"i":"d1","p":"nb","t":"navigationbardestination","label":"Mail","icon":"mail")" + secondAttrs + R"(,"c":[]},
            "d2":{"i":"d2","p":"nb","t":"navigationbardestination","label":"Me","icon":"person","selectedicon":"person_outline","c":[]})");
    }
    // DestinationBarControl is the common type used here for the navigation bar, the iOS tab bar
    // and the rail.
    DestinationBarControl* bar(const std::string& id = "nb") { return as<DestinationBarControl>(id); }
    // Destinations are the skin's repeater delegates in model order, including disabled ones.
    std::vector<QQuickItem*> destinations(const std::string& id = "nb") { return delegatesOf(bar(id)->skin()); }
    // at() throws when the index is beyond the delegates made.
    void choose(int index, const std::string& id = "nb") { clickItem(destinations(id).at(std::size_t(index))); }
};

TEST_F(NavigationBars, ChoosingADestinationWritesTheIndexBackThenSendsChange)
{
    showBar();
    ASSERT_NE(as<NavigationBarControl>("nb"), nullptr);
    ASSERT_EQ(destinations().size(), 3u);
    EXPECT_EQ(bar()->selectedIndex(), 0);
    choose(1);
    // The chosen index is first written back to the store, and only then is change sent with that
    // index.
    EXPECT_EQ(writes.sent, (Sent{"write nb selectedindex=1", "event nb change 1"}));
    EXPECT_EQ(store.state().get("nb")->attrString("selectedindex", ""), "1");
    EXPECT_EQ(bar()->skin()->property("selectedIndex").toInt(), 1);
    writes.clear();
    // Choosing the already selected destination neither writes nor sends.
    choose(1);
    EXPECT_TRUE(writes.sent.empty()) << "the selected destination again is no change";
}

TEST_F(NavigationBars, TheProgramsIndexIsTakenOverSilentlyAndBadOnesAreIgnored)
{
    showBar();
    struct Case {
        const char* value;
        int shown;
    };
    // A number out of range or no number at all leaves the kept index as it was.
    for (const Case& c : {Case{"2", 2}, Case{"7", 2}, Case{"-1", 2}, Case{"\"two\"", 2}, Case{"0", 0}}) {
        // Values starting with a quote are passed as they stand; the others are wrapped in quotes.
        // So 7 becomes "7", while "two" stays a string that is not a number.
        update("nb", std::string(R"("selectedindex":)") + (c.value[0] == '"' ? c.value : "\"" + std::string(c.value) + "\""));
        // Out of range (7, -1) or non-numeric input keeps 2, and 0 is taken because it is in
        // range.
        EXPECT_EQ(bar()->selectedIndex(), c.shown) << c.value;
        EXPECT_EQ(bar()->skin()->property("selectedIndex").toInt(), c.shown) << c.value;
    }
    // Indexes set by the program are adopted without writing anything back or sending change.
    EXPECT_TRUE(writes.sent.empty());
    choose(2);
    EXPECT_EQ(writes.sent, (Sent{"write nb selectedindex=2", "event nb change 2"})) << "still works after bad input";
}

TEST_F(NavigationBars, DisabledBarsAndDestinationsCannotBeChosen)
{
    struct Case {
        const char* what;
        std::string barAttrs, secondAttrs;
        int chosen;       // the destination clicked
        bool sends;
    };
    // A disabled bar or a disabled d1 blocks choosing d1. d2 beside a disabled d1 still sends.
    for (const Case& c : {Case{"a disabled bar", R"(,"disabled":"true")", "", 1, false},
                          Case{"a disabled destination", "", R"(,"disabled":"true")", 1, false},
                          Case{"another beside a disabled one", "", R"(,"disabled":"true")", 2, true}}) {
        page.reset();
        writes.clear();
        showBar(c.barAttrs, c.secondAttrs);
        choose(c.chosen);
        EXPECT_EQ(!writes.sent.empty(), c.sends) << c.what;
    }
}

TEST_F(NavigationBars, ADestinationWithoutIconOrLabelShowsEmptyAndTheOthersWork)
{
    // d0 has neither label nor icon. d1's tooltip and badge are JSON strings, hence the escaped
    // quotes.
    showInView(R"("nb")", R"("nb":{"i":"nb","p":"v","t":"navigationbar","c":["d0","d1"]},
        "d0":{"i":"d0","p":"nb","t":"navigationbardestination","c":[]},
        "d1":{"i":"d1","p":"nb","t":"navigationbardestination","label":"Mail","tooltip":"\"Your mail\"","badge":"\"3\"","c":[]})");
    ASSERT_EQ(destinations().size(), 2u);
    // The JSON strings arrive decoded, without their quotes.
    EXPECT_EQ(bar()->destinations()[1].tooltip, "Your mail");
    EXPECT_EQ(bar()->destinations()[1].badge, "3");
    choose(1);
    EXPECT_EQ(writes.sent, (Sent{"write nb selectedindex=1", "event nb change 1"}));
}

TEST_F(NavigationBars, TheKeyboardMovesAlongTheBarAndChooses)
{
    // Starting at index 2 makes the later choices of 1 and 0 real changes.
    showBar(R"(,"selectedindex":"2")");
    // The window is activated so key events reach the focused item.
    window.requestActivate();
    key(Qt::Key_Tab);
    // Tab focuses the first destination, not the selected one at index 2.
    EXPECT_TRUE(destinations()[0]->hasActiveFocus());
    EXPECT_TRUE(destinations()[0]->property("visualFocus").toBool()) << "the focus ring shows";
    key(Qt::Key_Right);
    EXPECT_TRUE(destinations()[1]->hasActiveFocus());
    // Space chooses the focused d1 and Return chooses d0, giving two write-and-send pairs in
    // order.
    key(Qt::Key_Space);
    key(Qt::Key_Left);
    key(Qt::Key_Return);
    EXPECT_EQ(writes.sent, (Sent{"write nb selectedindex=1", "event nb change 1", "write nb selectedindex=0",
                                 "event nb change 0"}));
}

TEST_F(NavigationBars, AdaptiveOnMacosIsTheIosTabBarAndStillReportsChange)
{
    showBar(R"(,"adaptive":"true")");
    EXPECT_NE(as<NavigationBarControl>("nb"), nullptr) << "Material on Linux";
    update("page", R"("platform":"macos")");
    update("v", R"("spacing":"1")"); // the view builds its slots again for the new platform
    ASSERT_NE(as<CupertinoNavigationBarControl>("nb"), nullptr);
    // The iOS tab bar's height is kHeight.
    EXPECT_EQ(bar()->skin()->property("barHeight").toDouble(), CupertinoNavigationBarControl::kHeight);
    choose(2);
    EXPECT_EQ(writes.sent, (Sent{"write nb selectedindex=2", "event nb change 2"}));
}

TEST_F(NavigationBars, TheIosTabBarTakesNamedChildrenTooAndItsInactiveGrayFollowsTheBrightness)
{
    // b carries the name x, yet a cupertinonavigationbar still counts it as a destination.
    showInView(R"("cb")", R"("cb":{"i":"cb","p":"v","t":"cupertinonavigationbar","c":["a","b"]},
        "a":{"i":"a","p":"cb","t":"navigationbardestination","label":"A","icon":"home","c":[]},
        "b":{"i":"b","p":"cb","t":"navigationbardestination","n":"x","label":"B","icon":"mail","c":[]})");
    EXPECT_EQ(destinations("cb").size(), 2u);
    // The inactive gray is 0x999999 in light mode and 0x757575 in dark.
    EXPECT_EQ(bar("cb")->skin()->property("inactive").value<QColor>(), QColor(0x99, 0x99, 0x99));
    update("page", R"("thememode":"dark")");
    finishThemeChange();
    EXPECT_EQ(bar("cb")->skin()->property("inactive").value<QColor>(), QColor(0x75, 0x75, 0x75));
}

// ---- the rail ----

TEST_F(NavigationBars, TheRailSelectsNothingUntilToldAndExtendedHidesLabelsUnderIcons)
{
    // A row of fixed height 400 gives the rail a bounded height. The leading icon is a child but
    // not a destination.
    showInView(R"("row")", R"("row":{"i":"row","p":"v","t":"row","c":["nr"],"height":"400"},
        "nr":{"i":"nr","p":"row","t":"navigationrail","c":["lead","r0","r1"],"labeltype":"selected"},
        "lead":{"i":"lead","p":"nr","t":"icon","n":"leading","name":"menu","c":[]},
        "r0":{"i":"r0","p":"nr","t":"navigationraildestination","label":"One","icon":"home","c":[]},
        "r1":{"i":"r1","p":"nr","t":"navigationraildestination","label":"Two","icon":"mail","c":[]})");
    ASSERT_NE(as<NavigationRailControl>("nr"), nullptr);
    // Unlike the navigation bar, the rail starts with no selected index.
    EXPECT_EQ(bar("nr")->selectedIndex(), std::nullopt);
    EXPECT_EQ(destinations("nr").size(), 2u) << "the leading child is not a destination";
    EXPECT_NE(find("lead"), nullptr);
    EXPECT_EQ(bar("nr")->skin()->property("labelType").toString(), "selected");
    update("nr", R"("extended":"true")");
    // extended switches the label type to none and widens the rail to kMinExtendedWidth.
    EXPECT_EQ(bar("nr")->skin()->property("labelType").toString(), "none");
    EXPECT_EQ(bar("nr")->item()->width(), NavigationRailControl::kMinExtendedWidth);
    choose(0, "nr");
    EXPECT_EQ(writes.sent, (Sent{"write nr selectedindex=0", "event nr change 0"}));
}

TEST_F(NavigationBars, ARailInAColumnWithoutAHeightShowsTheUnboundedError)
{
    // A scrolling column leaves the rail's height unbounded, so the rail shows an error box in
    // place of its skin.
    showInView(R"("col")", R"("col":{"i":"col","p":"v","t":"column","c":["nr"],"scroll":"auto"},
        "nr":{"i":"nr","p":"col","t":"navigationrail","c":["r0"]},
        "r0":{"i":"r0","p":"nr","t":"navigationraildestination","label":"One","icon":"home","c":[]})");
    ASSERT_NE(bar("nr")->errorBox(), nullptr);
    EXPECT_EQ(bar("nr")->errorBox()->property("message").toString(), "Error displaying NavigationRail");
    EXPECT_TRUE(bar("nr")->errorBox()->property("description").toString().startsWith("Control's height is unbounded."));
    // Once a height of 300 is given, the error box goes and a skin is built.
    update("nr", R"("height":"300")");
    EXPECT_EQ(bar("nr")->errorBox(), nullptr);
    EXPECT_NE(bar("nr")->skin(), nullptr);
}

// ---- the drawer ----

TEST_F(NavigationBars, TheDrawerCountsDestinationsOnlyAndMovesByKeyboard)
{
    // open is true, and the drawer's children mix a text header and a divider with three
    // destinations, the middle one disabled.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["ds","t"]},
        "ds":{"i":"ds","p":"v","t":"navigationdrawer","n":"drawer_start","c":["h","a","div","b","c"],"open":"true"},
        "h":{"i":"h","p":"ds","t":"text","value":"Mail","c":[]},
        "a":{"i":"a","p":"ds","t":"navigationdrawerdestination","label":"Inbox","icon":"inbox","c":[]},
        "div":{"i":"div","p":"ds","t":"divider","c":[]},
        "b":{"i":"b","p":"ds","t":"navigationdrawerdestination","label":"Sent","icon":"send","disabled":"true","c":[]},
        "c":{"i":"c","p":"ds","t":"navigationdrawerdestination","label":"Bin","icon":"delete","c":[]},
        "t":{"i":"t","p":"v","t":"text","value":"Body","c":[]})");
    auto* view = dynamic_cast<ViewControl*>(find("v"));
    // The drawer opens asynchronously, so its state is polled.
    ASSERT_TRUE(waitFor([&] { return view->scaffold()->isDrawerOpen(ScaffoldItem::Drawer::start); }));
    auto* drawer = as<NavigationDrawerControl>("ds");
    ASSERT_NE(drawer, nullptr);
    const auto items = drawer->destinationItems();
    // Only the three destinations count, out of five children.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NE(find("h", drawer), nullptr) << "a plain child is built as itself";
    EXPECT_LT(find("h", drawer)->item()->mapToScene({0, 0}).y(), items[0]->mapToScene({0, 0}).y()) << "in order";
    // The first destination starts selected, unlike the rail.
    EXPECT_TRUE(items[0]->property("selected").toBool());
    clickItem(items[1]); // disabled
    EXPECT_TRUE(writes.sent.empty());
    clickItem(items[2]);
    // c is child 4 of the drawer but destination 2, and the index sent counts destinations only.
    EXPECT_EQ(writes.sent, (Sent{"write ds selectedindex=2", "event ds change 2"}));
    EXPECT_TRUE(items[2]->property("selected").toBool());
    EXPECT_FALSE(items[0]->property("selected").toBool());
    // Up skips the disabled destination.
    writes.clear();
    // Tab focus reason is used so the item takes focus as from the keyboard before Up is pressed.
    items[2]->forceActiveFocus(Qt::TabFocusReason);
    // Up from index 2 skips the disabled destination at index 1 and lands on index 0.
    key(Qt::Key_Up);
    EXPECT_TRUE(items[0]->hasActiveFocus());
    key(Qt::Key_Return);
    EXPECT_EQ(writes.sent, (Sent{"write ds selectedindex=0", "event ds change 0"}));
}

} // namespace
} // namespace kelvane::ui
