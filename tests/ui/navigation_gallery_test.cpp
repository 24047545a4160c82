// The navigation family on pages, in the light and the dark theme: an app bar with its menu
// button, tabs of both styles, a rail, a menu bar and a navigation bar with a badge; then the drawer
// and a menu open; then the iOS-style app bar and tab bar, and a notched bottom app bar. Every
// kind builds (no error box). With KELVANE_SCREENSHOT_DIR set, the frames are saved there.
#include "navigation_fixture.h"

#include "ui/controls/navigation/bottom_app_bar_control.h"
#include "ui/controls/navigation/navigation_bar_control.h"
#include "ui/controls/navigation/sub_menu_button_control.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

// A fixture that runs each test twice, once with "light" and once with "dark" (see the
// instantiation at the end). GetParam() supplies both the page's thememode value and the suffix of
// each screenshot's file name.
class NavigationGallery : public testing::NavigationFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Writes the current frame as "<name>-<theme>.png" in the directory named by the environment
    // variable; for example, "navigation" in the dark run becomes navigation-dark.png. When the
    // variable is unset or empty, nothing is written, so the tests run the same way without it.
    void save(const char* name)
    {
        const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            frame().save(QString::fromUtf8(dir) + "/" + name + "-" + GetParam() + ".png");
    }
    // Sets the page's theme mode to the test parameter, runs the fixture's finishThemeChange, then
    // waits 600 ms before the pixel checks and screenshots read the frame.
    void setTheme()
    {
        // The raw string and the parameter join to "thememode":"light" or "thememode":"dark", the
        // attribute form that update() expects.
        update("page", R"("thememode":")" + std::string(GetParam()) + "\"");
        finishThemeChange();
        wait(600);
    }
    // Walks the whole element tree depth first, including the children of any error control. Each
    // element that is an ErrorControl fails once and reports its id, so a single run names every
    // kind that failed to build.
    void expectNoErrorBox(ControlElement* e)
    {
        EXPECT_EQ(dynamic_cast<ErrorControl*>(e), nullptr) << e->id();
        for (const auto& child : e->children())
            expectNoErrorBox(child.get());
    }
};

// Builds one page that holds the app bar, navigation bar, drawer, both tab styles, rail and menu
// bar together. Every screenshot of the test is taken from this page and theme.
TEST_P(NavigationGallery, TheMaterialKindsDrawInTheTheme)
{
    // The first argument lists the page's children. Each record names its parent in "p" and its
    // children in "c". The navigation bar selects Explore (index 1), which carries the badge; that
    // badge is given as a quoted string inside the attribute. Inbox and Saved are unselected, and
    // Off is disabled, so one bar shows several destination states.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["ab","nb","ds","tabs","tabs2","row"],"padding":"0","spacing":"12"},
        "ab":{"i":"ab","p":"v","t":"appbar","c":["abt","aba","abb"]},
        "abt":{"i":"abt","p":"ab","t":"text","n":"title","value":"Mailbox","size":"22","c":[]},
        "aba":{"i":"aba","p":"ab","t":"iconbutton","icon":"search","c":[]},
        "abb":{"i":"abb","p":"ab","t":"iconbutton","icon":"more_vert","c":[]},
        "nb":{"i":"nb","p":"v","t":"navigationbar","c":["n0","n1","n2","n3"],"selectedindex":"1"},
        "n0":{"i":"n0","p":"nb","t":"navigationbardestination","label":"Inbox","icon":"inbox","c":[]},
        "n1":{"i":"n1","p":"nb","t":"navigationbardestination","label":"Explore","icon":"explore_outlined","selectedicon":"explore","badge":"\"3\"","c":[]},
        "n2":{"i":"n2","p":"nb","t":"navigationbardestination","label":"Saved","icon":"bookmark_border","c":[]},
        "n3":{"i":"n3","p":"nb","t":"navigationbardestination","label":"Off","icon":"block","disabled":"true","c":[]},
        "ds":{"i":"ds","p":"v","t":"navigationdrawer","n":"drawer_start","c":["dh","d0","d1","dd","d2"],"selectedindex":"1"},
        "dh":{"i":"dh","p":"ds","t":"text","value":"Mail","size":"14","weight":"w500","c":[]},
        "d0":{"i":"d0","p":"ds","t":"navigationdrawerdestination","label":"Inbox","icon":"inbox","c":[]},
        "d1":{"i":"d1","p":"ds","t":"navigationdrawerdestination","label":"Outbox","icon":"send","c":[]},
        "dd":{"i":"dd","p":"ds","t":"divider","c":[]},
        "d2":{"i":"d2","p":"ds","t":"navigationdrawerdestination","label":"Spam","icon":"report","disabled":"true","c":[]},
        "tabs":{"i":"tabs","p":"v","t":"tabs","c":["t0","t1","t2"],"selectedindex":"1","scrollable":"false"},
        "t0":{"i":"t0","p":"tabs","t":"tab","text":"Flights","icon":"flight","c":[]},
        "t1":{"i":"t1","p":"tabs","t":"tab","text":"Trips","icon":"luggage","c":[]},
        "t2":{"i":"t2","p":"tabs","t":"tab","text":"Explore","icon":"explore","c":[]},
        "tabs2":{"i":"tabs2","p":"v","t":"tabs","c":["s0","s1","s2"],"issecondary":"true"},
        "s0":{"i":"s0","p":"tabs2","t":"tab","text":"Overview","c":[]},
        "s1":{"i":"s1","p":"tabs2","t":"tab","text":"Specifications","c":[]},
        "s2":{"i":"s2","p":"tabs2","t":"tab","text":"Reviews","c":[]},
        "row":{"i":"row","p":"v","t":"row","c":["nr","col"],"height":"260","verticalalignment":"start"},
        "nr":{"i":"nr","p":"row","t":"navigationrail","c":["fab","r0","r1","r2"],"selectedindex":"0"},
        "fab":{"i":"fab","p":"nr","t":"floatingactionbutton","n":"leading","icon":"edit","c":[]},
        "r0":{"i":"r0","p":"nr","t":"navigationraildestination","label":"Chat","icon":"chat_bubble_outline","selectedicon":"chat_bubble","c":[]},
        "r1":{"i":"r1","p":"nr","t":"navigationraildestination","label":"Rooms","icon":"group","c":[]},
        "r2":{"i":"r2","p":"nr","t":"navigationraildestination","label":"Calls","icon":"call","c":[]},
        "col":{"i":"col","p":"row","t":"column","c":["mb"]},
        "mb":{"i":"mb","p":"col","t":"menubar","c":["mf","me","mh"]},
        "mf":{"i":"mf","p":"mb","t":"submenubutton","c":["mfl","m1","m2","m3"]},
        "mfl":{"i":"mfl","p":"mf","t":"text","n":"content","value":"File","c":[]},
        "m1":{"i":"m1","p":"mf","t":"menuitembutton","c":["m1l","m1i","m1k"],"onclick":"true"},
        "m1l":{"i":"m1l","p":"m1","t":"text","n":"content","value":"New window","c":[]},
        "m1i":{"i":"m1i","p":"m1","t":"icon","n":"leading","name":"add","size":"20","c":[]},
        "m1k":{"i":"m1k","p":"m1","t":"text","n":"trailing","value":"⌘N","size":"12","c":[]},
        "m2":{"i":"m2","p":"mf","t":"submenubutton","c":["m2l","m21"]},
        "m2l":{"i":"m2l","p":"m2","t":"text","n":"content","value":"Open recent","c":[]},
        "m21":{"i":"m21","p":"m2","t":"menuitembutton","c":["m21l"],"onclick":"true"},
        "m21l":{"i":"m21l","p":"m21","t":"text","n":"content","value":"notes.txt","c":[]},
        "m3":{"i":"m3","p":"mf","t":"menuitembutton","c":["m3l"],"disabled":"true"},
        "m3l":{"i":"m3l","p":"m3","t":"text","n":"content","value":"Disabled","c":[]},
        "me":{"i":"me","p":"mb","t":"submenubutton","c":["mel"]},
        "mel":{"i":"mel","p":"me","t":"text","n":"content","value":"Edit","c":[]},
        "mh":{"i":"mh","p":"mb","t":"submenubutton","c":["mhl"]},
        "mhl":{"i":"mhl","p":"mh","t":"text","n":"content","value":"Help","c":[]})");
    // The theme is applied after the page is built, so it reaches the controls through an update
    // of the page rather than at creation.
    setTheme();
    // The tree is checked for error boxes before the lookups below, so a failure there points at
    // the kind that did not build.
    expectNoErrorBox(page.get());
    // These are spot checks that the main kinds and the nested menu entries exist as elements;
    // each failure streams the missing id.
    for (const char* id : {"ab", "nb", "ds", "tabs", "tabs2", "nr", "mb", "mf", "m1"})
        EXPECT_NE(el(id), nullptr) << id;
    // The navigation bar's container is the theme's surface container.
    const Theme& theme = find("v")->theme();
    // The view's theme must follow the parameter: dark only in the "dark" run.
    EXPECT_EQ(theme.isDark(), std::string(GetParam()) == "dark");
    // The bar's rectangle in the window is used to pick a pixel near its bottom-left corner. That
    // point lies 4 px inside both edges, clear of the destinations' icons and labels, so it shows
    // only the container colour.
    const QRectF bar = rectOf("nb");
    EXPECT_TRUE(testing::near(pixelAt(QPointF(bar.left() + 4, bar.bottom() - 4)),
                              toQColor(*theme.color(ColorRole::surfaceContainer))));
    // The first shot is taken with no menu, drawer or focus change yet.
    save("navigation");

    // The menus open (a sub-menu beside its entry) and the focus ring on a destination.
    clickItem(as<MenuButtonBase>("mf")->skin());
    // The "Open recent" entry lives in File's menu, so File must be opened first; pressing m2 then
    // opens the nested menu beside its entry.
    clickItem(as<MenuButtonBase>("m2")->skin());
    // Gives the nested menu 300 ms to appear before its state is asserted and the frame is saved.
    wait(300);
    ASSERT_TRUE(as<SubMenuButtonControl>("m2")->isOpen());
    save("navigation-menu");
    // Each Escape closes only the topmost menu, so two presses are needed: the first closes "Open
    // recent" and the second closes File. This leaves no menu over the drawer shot.
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);

    // The drawer, opened by the app bar's menu button.
    auto* view = dynamic_cast<ViewControl*>(find("v"));
    // Opens the start drawer (the one whose record is named drawer_start) directly through the
    // scaffold.
    view->scaffold()->openDrawer(ScaffoldItem::Drawer::start);
    // ASSERT stops the test if the drawer never reports open, so the later wait and save never
    // capture a closed drawer.
    ASSERT_TRUE(waitFor([&] { return view->scaffold()->isDrawerOpen(ScaffoldItem::Drawer::start); }));
    // The extra wait lets the opening settle before the frame is saved.
    wait(600);
    save("navigation-drawer");
}

// Builds two pages in turn in the same theme: one with the iOS-style bars and one with a notched
// bottom app bar.
TEST_P(NavigationGallery, TheIosStyleKindsAndTheNotchedBottomBar)
{
    // The page holds two views, and the bars are in the second, "v". That view asks for a
    // centre-docked floating button but has none, which must still build without an error box.
    show(R"("v0","v")", R"("v0":{"i":"v0","p":"page","t":"view","c":[]},
        "v":{"i":"v","p":"page","t":"view","c":["cab","cnb","t"],"padding":"16","floatingactionbuttonlocation":"centerDocked"},
        "cab":{"i":"cab","p":"v","t":"cupertinoappbar","c":["ct","cx"],"previouspagetitle":"Library","large":"true"},
        "ct":{"i":"ct","p":"cab","t":"text","n":"title","value":"Albums","size":"30","weight":"bold","c":[]},
        "cx":{"i":"cx","p":"cab","t":"icon","n":"trailing","name":"add","c":[]},
        "cnb":{"i":"cnb","p":"v","t":"cupertinonavigationbar","c":["k0","k1","k2"],"selectedindex":"0"},
        "k0":{"i":"k0","p":"cnb","t":"navigationbardestination","label":"Listen","icon":"play_circle","c":[]},
        "k1":{"i":"k1","p":"cnb","t":"navigationbardestination","label":"Browse","icon":"grid_view","c":[]},
        "k2":{"i":"k2","p":"cnb","t":"navigationbardestination","label":"Search","icon":"search","c":[]},
        "t":{"i":"t","p":"v","t":"text","value":"iOS-style bars","c":[]})");
    setTheme();
    expectNoErrorBox(page.get());
    save("navigation-ios");

    // Drops the first page before show() builds the second, so the two pages never share the
    // window.
    page.reset();
    // The floating button is a sibling of the bottom app bar in the same view. Its docked location
    // and the bar's circular shape with a 10 px notch margin are what make the bar cut a notch.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["bb","fab","t"],"floatingactionbuttonlocation":"centerDocked"},
        "bb":{"i":"bb","p":"v","t":"bottomappbar","c":["br"],"shape":"circular","notchmargin":"10"},
        "br":{"i":"br","p":"bb","t":"row","n":"content","c":["b1","b2"]},
        "b1":{"i":"b1","p":"br","t":"iconbutton","icon":"menu","c":[]},
        "b2":{"i":"b2","p":"br","t":"iconbutton","icon":"search","c":[]},
        "fab":{"i":"fab","p":"v","t":"floatingactionbutton","n":"fab","icon":"add","c":[]},
        "t":{"i":"t","p":"v","t":"text","value":"A bottom app bar notched for its floating button","c":[]})");
    setTheme();
    expectNoErrorBox(page.get());
    // The skin reports the notch as a boolean property, which is read before any pixel is checked.
    EXPECT_TRUE(as<BottomAppBarControl>("bb")->skin()->property("notched").toBool());
    // The notch shows the page in its margin beside the button, below the bar's top edge; the bar
    // is drawn further out.
    const QRectF fab = rectOf("fab");
    const QRectF bar = rectOf("bb");
    // The reference colour is sampled 60 px above the bar, at the button's centre, where only the
    // page shows. This local named page hides the fixture's page member for the rest of the test.
    const QColor page = pixelAt(QPointF(fab.center().x(), bar.top() - 60));
    // A point 6 px left of the button and 8 px below the bar's top lies inside the 10 px notch
    // margin, so it must match the page colour within 2.
    EXPECT_TRUE(testing::near(pixelAt(QPointF(fab.left() - 6, bar.top() + 8)), page, 2));
    // At 16 px left of the button the point lies beyond the margin, on the bar itself, so its
    // colour must differ from the page.
    EXPECT_FALSE(testing::near(pixelAt(QPointF(fab.left() - 16, bar.top() + 8)), page, 2));
    save("navigation-bottom");
}

// The two values become GetParam() for each test, so each test in the suite appears twice,
// suffixed with the index of its value.
INSTANTIATE_TEST_SUITE_P(Themes, NavigationGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
