// The pop-up menu button and the overlay layer it opens its menu in: opening, choosing with the
// pointer and the keyboard, closing by a press outside or Escape, focus moved in and back, the
// items' looks; and the overlay layer's placement and stacking on their own.
#include "buttons_fixture.h"
#include "ui/controls/buttons/popup_menu_button_control.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/overlay/popup_placement.h"

namespace kelvane::ui {
namespace {

using Sent = std::vector<std::string>;

// Fixture for the pop-up menu tests. Each test builds a view whose children are the menu button
// "m" and, after it, the text button "after". The fixture's `writes.sent` holds the events sent so
// far, oldest first.
class PopupMenu : public testing::ButtonsFixture {
protected:
    // `buttonAttrs` is spliced into m's record after its child list, so a non-empty value must
    // begin with a comma, as every LeaveCase attrs does. The five entries are a plain item with an
    // icon, a checked item, an icon-only item, a disabled item and another plain item.
    void showMenu(const std::string& buttonAttrs = "")
    {
        // The first argument gives the view's children in order; the second holds the records of
        // every control, with "p" naming each one's parent.
        showInView(R"("m","after")", R"("m":{"i":"m","p":"v","t":"popupmenubutton","c":["i1","i2","sep","i3","i4"])" +
                                         buttonAttrs + R"(},
            "i1":{"i":"i1","p":"m","t":"popupmenuitem","c":[],"text":"Open","icon":"folder"},
            "i2":{"i":"i2","p":"m","t":"popupmenuitem","c":[],"text":"Wrap","checked":"true"},
            "sep":{"i":"sep","p":"m","t":"popupmenuitem","c":[],"icon":"add"},
            "i3":{"i":"i3","p":"m","t":"popupmenuitem","c":[],"text":"Off","disabled":"true"},
            "i4":{"i":"i4","p":"m","t":"popupmenuitem","c":[],"text":"Quit"},
            "after":{"i":"after","p":"v","t":"textbutton","c":[],"text":"After"})");
    }
    // Null when "m" is missing or is not a PopupMenuButtonControl or a class derived from it.
    PopupMenuButtonControl* menuButton() { return dynamic_cast<PopupMenuButtonControl*>(find("m")); }
    // The menu's entry `index` in scene coordinates.
    QPoint entryCenter(int index)
    {
        // `menu()` is null while the menu is closed, so call this only with the menu open.
        QQuickItem* menu = menuButton()->menu();
        // Entries are 48 px tall below an 8 px top inset; entry 2 is 16 px, so the entries after
        // it move up by 32. For example, index 1 gives 8 + 48 = 56, index 3 gives 8 + 144 + 16 -
        // 48 = 120, and index 4 gives 8 + 192 - 32 = 168.
        const double y = 8 + 48 * index + (index > 2 ? 16 - 48 : 0); // entry 2 is a 16 px divider
        // Adding 24 reaches the middle of a 48 px entry, so index 3's centre is at y 144. The
        // point is mapped to scene coordinates because QTest::mouseClick takes window coordinates.
        return menu->mapToScene(QPointF(menu->width() / 2, y + 24)).toPoint();
    }
};

// Checks three things: opening sends "open", the menu's "items" list mirrors the five children,
// and choosing the checked item sends its toggled state before the button's "select".
TEST_F(PopupMenu, ChoosingACheckableItemSendsItsNewStateThenSelect)
{
    showMenu();
    click("m");
    ASSERT_NE(menuButton()->menu(), nullptr);
    EXPECT_EQ(writes.sent, Sent{"event m open"});
    // Each element of "items" is a map with keys such as "divider", "checkable", "enabled" and
    // "text", in the children's order.
    const QVariantList items = menuButton()->menu()->property("items").toList();
    ASSERT_EQ(items.size(), 5);
    // The record "sep" has an icon and no text.
    EXPECT_TRUE(items[2].toMap()["divider"].toBool()) << "an icon without text is a divider";
    EXPECT_TRUE(items[1].toMap()["checkable"].toBool());
    EXPECT_FALSE(items[3].toMap()["enabled"].toBool());
    // Entry 1 is i2, which starts checked, so the click sends its new state, false.
    QTest::mouseClick(&window, Qt::LeftButton, {}, entryCenter(1));
    settle();
    // Choosing an entry closes the menu, so `menu()` is null again.
    EXPECT_EQ(menuButton()->menu(), nullptr);
    EXPECT_EQ(writes.sent, (Sent{"event m open", "event i2 click false", "event m select i2"}));
}

// Checks that a click on a disabled entry neither sends anything nor closes the menu, and that a
// plain entry's click carries no data.
TEST_F(PopupMenu, APlainItemClicksWithoutDataAndADisabledOneIsNotChosen)
{
    showMenu();
    click("m");
    QTest::mouseClick(&window, Qt::LeftButton, {}, entryCenter(3)); // disabled: nothing
    settle();
    // The menu must still be open here, or the next click would land on the page instead of entry
    // 0.
    ASSERT_NE(menuButton()->menu(), nullptr);
    // Entry 0 is i1, which is not checkable, so its click event carries no state.
    QTest::mouseClick(&window, Qt::LeftButton, {}, entryCenter(0));
    settle();
    EXPECT_EQ(writes.sent, (Sent{"event m open", "event i1 click", "event m select i1"}));
}

TEST_F(PopupMenu, APressOutsideOrEscapeCancelsAndThePressGoesNoFurther)
{
    showMenu();
    // The same sequence is run twice: first closing with a press outside the menu, then with
    // Escape.
    for (const bool escape : {false, true}) {
        // Clearing the log each round lets both rounds expect the same two events.
        writes.clear();
        click("m");
        ASSERT_NE(menuButton()->menu(), nullptr);
        if (escape)
            key(Qt::Key_Escape);
        else
            QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(700, 550)); // the menu covers "after"
        // Both ways of closing leave the button without a menu.
        EXPECT_EQ(menuButton()->menu(), nullptr);
        // Nothing follows "cancel", so the outside press reached no control under it.
        EXPECT_EQ(writes.sent, (Sent{"event m open", "event m cancel"})) << "escape " << escape;
    }
}

// Checks that Space opens the menu with focus inside it, that the arrows move over the entries,
// that Return chooses, and that focus goes back to the button's skin.
TEST_F(PopupMenu, TheKeyboardOpensMovesChoosesAndFocusReturnsToTheButton)
{
    showMenu();
    // Key events reach items only in the active window, so the window is activated before Tab.
    window.requestActivate();
    // Tab gives focus to "m", the view's first focusable child.
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    ASSERT_NE(menuButton()->menu(), nullptr);
    EXPECT_TRUE(menuButton()->menu()->hasActiveFocus()) << "focus did not move into the menu";
    // Down skips the divider and the disabled entry; Up wraps to the last.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // Three Downs end on index 4 (i4), having passed over index 2 (the divider) and index 3 (the
    // disabled entry).
    EXPECT_EQ(menuButton()->menu()->property("currentIndex").toInt(), 4);
    // A fourth Down wraps past the end to index 0 (i1), which Return chooses, as the expected i1
    // events show.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(writes.sent, (Sent{"event m open", "event i1 click", "event m select i1"}));
    EXPECT_TRUE(menuButton()->skin()->hasActiveFocus()) << "focus did not come back";
}

// Checks that an update to an item's record reaches the open menu at once, and that removing the
// button closes its pop-up.
TEST_F(PopupMenu, ItemsChangedWhileOpenShowAtOnceAndTheMenuClosesWithItsButton)
{
    showMenu();
    click("m");
    update("i4", R"("text":"Exit")");
    // The open menu's "items" list already holds i4's new text, without being opened again.
    EXPECT_EQ(menuButton()->menu()->property("items").toList()[4].toMap()["text"].toString(), "Exit");
    // `depth()` counts the pop-ups open on the layer; the open menu makes it 1.
    OverlayLayer* layer = OverlayLayer::of(*find("m"));
    EXPECT_EQ(layer->depth(), 1);
    // Removes "m" through the protocol message, as the host would.
    receive(R"({"action":"removeControl","payload":{"ids":["m"]}})");
    // Lets deferred work run before the layer is checked.
    settle();
    EXPECT_EQ(layer->depth(), 0);
}

// One way of animating the menu, with the times this test expects for it.
struct LeaveCase {
    // Spliced into m's record by showMenu, so a non-empty value begins with a comma.
    const char* attrs;
    int opensIn;   // ms the opening takes (0: at once)
    int showingAt; // ms after Escape when the menu still shows (0: none)
    int goneBy;    // ms after Escape by which it is gone
};

TEST_F(PopupMenu, AClosedMenuLeavesOverItsExitTakingNothingAndOpensAgainMidwayAtOnce)
{
    // The first case uses the default exit, the second has no animation at all, and the third
    // opens in 50 ms and closes over 400 ms.
    const LeaveCase cases[] = {
        {"", 0, 100, 400},                                                               // Material 3's exit
        {R"(,"popupanimationstyle":"{\"duration\":0}")", 0, 0, 0},                     // none at all
        {R"(,"popupanimationstyle":"{\"duration\":50,\"reverse_duration\":400}")", 50, 300, 800},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.attrs);
        // Animations in this iteration run only as far as `advanceBy` moves this clock.
        testing::AnimationClock clock;
        // Time the clock moves while nothing runs counts for the next animation: it moves only as
        // far as the opening needs.
        auto opened = [&] {
            // When the opening takes time, the clock takes three steps of `opensIn / 2 + 1` ms.
            // For 50 ms that is 3 × 26 = 78 ms, which covers the opening even if the first step
            // only starts the animation. When it takes no time, the loop does not run.
            for (int step = 0; step < 3 && c.opensIn > 0; ++step)
                clock.advanceBy(c.opensIn / 2 + 1);
        };
        showMenu(c.attrs);
        // The layer is looked up while "m" exists so that it can be checked after the menu has
        // gone.
        OverlayLayer* layer = OverlayLayer::of(*find("m"));
        click("m");
        opened();
        QQuickItem* menu = menuButton()->menu();
        ASSERT_NE(menu, nullptr);
        // Required so that the later click on "after" shows presses passing through a leaving
        // menu.
        ASSERT_TRUE(menu->contains(menu->mapFromScene(sceneRect("after").center()))) << "the menu covers the button after it";
        writes.clear();
        key(Qt::Key_Escape);
        EXPECT_EQ(writes.sent, Sent{"event m cancel"});
        // The button lets go of its menu at once, although the item may still be animating out.
        EXPECT_EQ(menuButton()->menu(), nullptr) << "closed at once for its owner";
        if (c.showingAt > 0) {
            // The clock moves in two halves: 50 + 50 ms for the default case and 150 + 150 ms for
            // the third, which is still inside its 400 ms exit.
            clock.advanceBy(c.showingAt / 2);
            clock.advanceBy(c.showingAt / 2);
            // A menu still in its exit stays in the layer.
            ASSERT_NE(menu->parentItem(), nullptr) << "gone before its exit ended";
            EXPECT_TRUE(menu->isVisible());
            // Opacity strictly between 0 and 1 means the fade is partway done.
            EXPECT_GT(menu->opacity(), 0);
            EXPECT_LT(menu->opacity(), 1);
            // Meanwhile it takes neither presses nor focus: the press reaches the button under it.
            EXPECT_FALSE(menu->isEnabled());
            EXPECT_FALSE(menu->hasActiveFocus());
            // The menu is disabled, so the click reaches "after", which lies under it.
            click("after");
            EXPECT_EQ(writes.sent, (Sent{"event m cancel", "event after click"}));
            // Opened again midway, it shows whole at once and works as before.
            writes.clear();
            click("m");
            // Reopening during the exit reuses the same item instead of building a new one.
            ASSERT_EQ(menuButton()->menu(), menu);
            // `leaving()` counts the pop-ups in their exit; the reopened menu is no longer one of
            // them.
            EXPECT_EQ(layer->leaving(), 0);
            EXPECT_TRUE(menu->isEnabled());
            EXPECT_TRUE(menu->hasActiveFocus());
            opened();
            // In the third case, opened() has just run 78 ms of the 50 ms opening; in the first
            // case no time has passed at all.
            EXPECT_EQ(menu->opacity(), 1);
            key(Qt::Key_Escape);
            EXPECT_EQ(writes.sent, (Sent{"event m open", "event m cancel"}));
        }
        // Three halves give one and a half times `goneBy`: 600 ms for the default case and 1200 ms
        // for the third. With no animation the clock does not move.
        clock.advanceBy(c.goneBy / 2);
        clock.advanceBy(c.goneBy / 2);
        clock.advanceBy(c.goneBy / 2);
        settle();
        // A menu whose exit has ended is taken out of the scene.
        EXPECT_EQ(menu->parentItem(), nullptr) << "still shown after its exit";
        EXPECT_EQ(layer->leaving(), 0);
        EXPECT_FALSE(layer->isVisible()) << "an empty layer lets the page have its input";
        // Dropping the page lets the next case build its menu from scratch.
        page.reset();
    }
}

// ---- the overlay layer's placement on its own ----

struct PlacementCase {
    // Label printed when this case fails.
    const char* what;
    // The anchor's rectangle, placed against kBounds.
    QRectF anchor;
    QSizeF size;
    // `{}` is the default placement: below the anchor, aligned with its start edge.
    PopupPlacement placement;
    // The expected top-left corner of the pop-up.
    QPointF expected;
};

// Area every placement must fit inside: 400 × 300 starting at the origin.
const QRectF kBounds(0, 0, 400, 300);

// Worked placements. Below is y 50 + 40 = 90, while above would be 240 - 100 = 140. In the
// kept-below case, below overflows by 160 + 200 - 300 = 60 and above by 80, so the pop-up stays
// below and moves up to 300 - 200 = 100. At the right edge, 350 + 120 > 400 gives x 400 - 120 =
// 280. Centred is 140 - 60 = 80. Flipped left is 350 - 120 = 230.
const PlacementCase kPlacements[] = {
    {"below, start-aligned", {100, 50, 80, 40}, {120, 100}, {}, {100, 90}},
    {"flipped above when there is no room below", {100, 240, 80, 40}, {120, 100}, {}, {100, 140}},
    {"kept below when above has even less room", {100, 120, 80, 40}, {120, 200}, {}, {100, 100}},
    {"shifted left at the right edge", {350, 50, 40, 40}, {120, 100}, {}, {280, 90}},
    {"centred", {100, 50, 80, 40}, {120, 100}, {PopupPlacement::Side::below, PopupPlacement::Align::center}, {80, 90}},
    {"over the anchor", {100, 50, 80, 40}, {120, 100}, {PopupPlacement::Side::below, PopupPlacement::Align::start, 0, true}, {100, 50}},
    {"to the right, flipped left", {350, 50, 40, 40}, {120, 100}, {PopupPlacement::Side::right}, {230, 50}},
    {"larger than the bounds: the start edge stays in", {100, 50, 80, 40}, {500, 100}, {}, {0, 90}},
};

TEST(PopupPlacement, APopupGoesBesideItsAnchorFlippedAndShiftedIntoTheBounds)
{
    // `placePopup` returns the pop-up's top-left corner, which is compared exactly with the
    // expected point.
    for (const PlacementCase& c : kPlacements)
        EXPECT_EQ(placePopup(c.anchor, c.size, kBounds, c.placement), c.expected) << c.what;
}

// Exercises OverlayLayer directly, with plain items rather than a menu control.
class Overlay : public testing::ButtonsFixture {};

TEST_F(Overlay, StackedPopupsCloseTopmostFirstAndAPressOutsideClosesOnlyTheTopmost)
{
    // The text "t" serves only as an anchor and a way to reach the layer.
    showInView(R"("t")", R"("t":{"i":"t","p":"v","t":"text","c":[],"value":"Anchor"})");
    OverlayLayer* layer = OverlayLayer::of(*find("t"));
    std::vector<std::string> closed;
    // Opens a 100 × 60 item anchored on "t". The value returned by open is the handle that `frame`
    // and `close` take.
    auto popup = [&](const char* name) {
        auto* content = new QQuickItem;
        content->setImplicitWidth(100);
        content->setImplicitHeight(60);
        OverlayLayer::Popup p;
        p.content = content;
        p.anchor = sceneRect("t");
        // Logs the pop-up's name and the reason it closed. The callback deletes the item it is
        // handed, so the test frees every pop-up it opens.
        p.closed = [&closed, name](OverlayLayer::CloseReason reason, QQuickItem* item) {
            closed.push_back(std::string(name) + (reason == OverlayLayer::CloseReason::outside ? " outside" : " owner"));
            delete item;
        };
        return layer->open(std::move(p));
    };
    const int menu = popup("menu");
    popup("submenu");
    EXPECT_EQ(layer->depth(), 2);
    // The lower pop-up stays visible under the one stacked on it.
    EXPECT_TRUE(layer->frame(menu)->isVisible());
    // The press at (700, 550) lies outside both pop-ups; only the top one closes.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(700, 550));
    EXPECT_EQ(closed, (std::vector<std::string>{"submenu outside"}));
    popup("submenu");
    // Closing "menu" first closes the pop-up stacked above it, and each closes with the reason
    // `owner`.
    layer->close(menu);
    EXPECT_EQ(closed, (std::vector<std::string>{"submenu outside", "submenu owner", "menu owner"}));
    EXPECT_FALSE(layer->isVisible()) << "an empty layer lets the page have its input";
}

} // namespace
} // namespace kelvane::ui
