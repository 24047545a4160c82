// The menu bar, sub-menu buttons and menu item buttons: opening and closing with their events,
// hover opening a sibling once a menu is open, items clicking and closing the menus, the keyboard
// paths, the focus request, the error box of an empty bar and an item outside any menu.
#include "navigation_fixture.h"

#include "ui/controls/navigation/menu_bar_control.h"
#include "ui/controls/navigation/menu_item_button_control.h"
#include "ui/controls/navigation/sub_menu_button_control.h"
#include "ui/overlay/overlay_layer.h"

namespace kelvane::ui {
namespace {

// A fixture for menu tests that shares one menu bar layout and resolves entries by id.
class Menus : public testing::NavigationFixture {
protected:
    // A bar with File (New, Recent ▸ [One], Quit without onClick) and Edit (Undo).
    void showMenus(const std::string& newAttrs = "")
    {
        // newAttrs is spliced just before the closing brace of the "new" record, so it must begin
        // with a comma, for example ,"disabled":"true". The flags are spread on purpose: File and
        // Edit send open and close, Recent sends only open, and Quit sends hover but has no
        // onclick.
        showInView(R"("bar","after")", R"("bar":{"i":"bar","p":"v","t":"menubar","c":["file","edit"]},
            "file":{"i":"file","p":"bar","t":"submenubutton","c":["fl","new","recent","quit"],"onopen":"true","onclose":"true"},
            "fl":{"i":"fl","p":"file","t":"text","n":"content","value":"File","c":[]},
            "new":{"i":"new","p":"file","t":"menuitembutton","n":"controls","c":["nl"],"onclick":"true")" + newAttrs + R"(},
            "nl":{"i":"nl","p":"new","t":"text","n":"content","value":"New","c":[]},
            "recent":{"i":"recent","p":"file","t":"submenubutton","n":"controls","c":["rl","one"],"onopen":"true"},
            "rl":{"i":"rl","p":"recent","t":"text","n":"content","value":"Recent","c":[]},
            "one":{"i":"one","p":"recent","t":"menuitembutton","n":"controls","c":["ol"],"onclick":"true"},
            "ol":{"i":"ol","p":"one","t":"text","n":"content","value":"One","c":[]},
            "quit":{"i":"quit","p":"file","t":"menuitembutton","n":"controls","c":["ql"],"onhover":"true"},
            "ql":{"i":"ql","p":"quit","t":"text","n":"content","value":"Quit","c":[]},
            "edit":{"i":"edit","p":"bar","t":"submenubutton","c":["el","undo"],"onopen":"true","onclose":"true"},
            "el":{"i":"el","p":"edit","t":"text","n":"content","value":"Edit","c":[]},
            "undo":{"i":"undo","p":"edit","t":"menuitembutton","c":["ul"],"onclick":"true"},
            "ul":{"i":"ul","p":"undo","t":"text","n":"content","value":"Undo","c":[]},
            "after":{"i":"after","p":"v","t":"text","value":"Below","c":[]})");
    }
    SubMenuButtonControl* menu(const std::string& id) { return as<SubMenuButtonControl>(id); }
    // The skin is the Qt Quick item that receives presses, hover and focus, so every helper below
    // acts on it.
    QQuickItem* skinOf(const std::string& id) { return as<MenuButtonBase>(id)->skin(); }
    void press(const std::string& id) { clickItem(skinOf(id)); }
    // Moves the pointer to the centre of the entry's skin without pressing.
    void hover(const std::string& id) { hoverAt(centerOf(skinOf(id))); }
};

// Opens File and then Recent, then clicks One inside Recent.
TEST_F(Menus, AnItemClickSendsClickAndClosesEveryMenuOfTheChain)
{
    showMenus();
    press("file");
    ASSERT_TRUE(menu("file")->isOpen());
    EXPECT_NE(menu("file")->panel(), nullptr);
    press("recent");
    ASSERT_TRUE(menu("recent")->isOpen());
    // With File and Recent both open, the overlay layer of the bar holds two menus.
    EXPECT_EQ(OverlayLayer::of(*find("bar"))->depth(), 2);
    press("one");
    // A click on an item closes both levels, not just the menu that holds it.
    EXPECT_FALSE(menu("recent")->isOpen());
    EXPECT_FALSE(menu("file")->isOpen());
    // Hovering focuses an item; the nested menu has no onClose.
    EXPECT_EQ(writes.sent, (Sent{"event file open", "event recent open", "event one focus", "event one click",
                                 "event one blur", "event file close"}));
}

// Checks that Quit, which has no onclick, sends no click event and leaves the menu open.
TEST_F(Menus, AnItemWithoutOnClickSendsNothingAndTheMenuStays)
{
    showMenus();
    press("file");
    // Drops the "file open" event so only Quit's events remain.
    writes.clear();
    hover("quit");
    press("quit");
    // Moving to the window's far corner leaves Quit, which produces the final "hover false" event.
    hoverAt(QPoint(790, 590));
    EXPECT_TRUE(menu("file")->isOpen());
    EXPECT_EQ(writes.sent, (Sent{"event quit hover true", "event quit focus", "event quit hover false"}));
}

// Checks that hovering a sibling in the bar opens it only while another menu is already open.
TEST_F(Menus, HoveringASiblingOpensItOnlyOnceAMenuIsOpen)
{
    showMenus();
    hover("edit");
    EXPECT_FALSE(menu("edit")->isOpen()) << "hovering alone opens nothing in a bar";
    press("file");
    // With File open, hovering Edit closes File before opening Edit, which gives the event order
    // below.
    hover("edit");
    EXPECT_TRUE(menu("edit")->isOpen());
    EXPECT_FALSE(menu("file")->isOpen());
    EXPECT_EQ(writes.sent, (Sent{"event file open", "event file close", "event edit open"}));
}

// Escape and a press outside each close one menu from the top.
TEST_F(Menus, EscapeAndAPressOutsideCloseTheTopmostMenu)
{
    showMenus();
    press("file");
    press("recent");
    writes.clear();
    // Escape closes only Recent; it sends no event because Recent has no onclose.
    key(Qt::Key_Escape);
    EXPECT_FALSE(menu("recent")->isOpen());
    EXPECT_TRUE(menu("file")->isOpen());
    // A press in the empty lower area of the window closes File, sending its single close event.
    clickAt(QPoint(700, 550));
    EXPECT_FALSE(menu("file")->isOpen());
    EXPECT_EQ(writes.sent, (Sent{"event file close"}));
}

// The keyboard path: Tab reaches File, Right and Left move along the bar, and Down opens a menu on
// its first entry. In a menu, Down moves, Right opens a nested menu and Left closes it.
TEST_F(Menus, TheKeyboardWalksTheBarAndItsMenus)
{
    showMenus();
    window.requestActivate();
    key(Qt::Key_Tab);
    ASSERT_TRUE(skinOf("file")->hasActiveFocus());
    key(Qt::Key_Right);
    EXPECT_TRUE(skinOf("edit")->hasActiveFocus());
    // Left returns to File, so the following Down opens File rather than Edit.
    key(Qt::Key_Left);
    key(Qt::Key_Down); // opens File, focus on its first entry
    ASSERT_TRUE(menu("file")->isOpen());
    EXPECT_TRUE(skinOf("new")->hasActiveFocus());
    // Down moves from New to Recent, and the next Right opens Recent.
    key(Qt::Key_Down);
    key(Qt::Key_Right); // into Recent
    ASSERT_TRUE(menu("recent")->isOpen());
    EXPECT_TRUE(skinOf("one")->hasActiveFocus());
    key(Qt::Key_Left); // back out to Recent's entry
    EXPECT_FALSE(menu("recent")->isOpen());
    EXPECT_TRUE(skinOf("recent")->hasActiveFocus());
    // Up returns to New, so Return activates New below.
    key(Qt::Key_Up);
    writes.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(writes.sent, (Sent{"event new click", "event new blur", "event file focus", "event file close"}))
        << "the focus goes back to the bar";
    EXPECT_FALSE(menu("file")->isOpen());
}

// A focus value focuses the entry only when it differs from the last one: repeating "1" after
// focus has moved does nothing, and "2" focuses the entry again.
TEST_F(Menus, ANewFocusValueFocusesTheEntryOnceAndTheSameValueDoesNothing)
{
    showMenus();
    window.requestActivate();
    update("edit", R"("focus":"1")");
    EXPECT_TRUE(skinOf("edit")->hasActiveFocus());
    EXPECT_EQ(writes.sent, (Sent{"event edit focus"}));
    // Moves focus to File so that a second "1" has something to fail to undo; settle() lets the
    // focus change pass before the events are cleared.
    skinOf("file")->forceActiveFocus();
    settle();
    writes.clear();
    update("edit", R"("focus":"1")");
    EXPECT_FALSE(skinOf("edit")->hasActiveFocus());
    update("edit", R"("focus":"2")");
    EXPECT_TRUE(skinOf("edit")->hasActiveFocus());
}

// A menu bar whose only child is invisible counts as empty and shows its error box, while a menu
// item placed straight in the view still sends its click.
TEST_F(Menus, AnEmptyBarShowsItsErrorBoxAndAnItemOutsideAMenuStillClicks)
{
    showInView(R"("bar","item")", R"("bar":{"i":"bar","p":"v","t":"menubar","c":["x"]},
        "x":{"i":"x","p":"bar","t":"menuitembutton","visible":"false","c":[]},
        "item":{"i":"item","p":"v","t":"menuitembutton","c":["il"],"onclick":"true"},
        "il":{"i":"il","p":"item","t":"text","n":"content","value":"Alone","c":[]})");
    auto* bar = as<MenuBarControl>("bar");
    ASSERT_NE(bar->errorBox(), nullptr);
    EXPECT_EQ(bar->errorBox()->property("message").toString(), "MenuBar must have at minimum one visible child control");
    press("item");
    EXPECT_EQ(writes.sent, (Sent{"event item click"}));
    // Once the child becomes visible, the bar has a visible child and the error box goes away.
    update("x", R"("visible":"true")");
    EXPECT_EQ(bar->errorBox(), nullptr);
}

} // namespace
} // namespace kelvane::ui
