// The iOS-style pieces with real events on a real window: the action sheet's layout and its
// actions' presses (disabled ones send nothing), the dialog action without a press handler when
// disabled, the context menu opened by a long press and by the keyboard, closed by an action,
// Escape or a press outside, their error boxes, and the activity indicator's attributes.
#include "dialogs_fixture.h"
#include "ui/controls/dialogs/cupertino_action_control.h"
#include "ui/controls/dialogs/cupertino_activity_indicator_control.h"
#include "ui/controls/dialogs/cupertino_context_menu_control.h"

namespace kelvane::ui {
namespace {

// skinOf casts the control to CupertinoActionControl and returns its skin; both sheet actions and
// dialog actions are read through it, so the id must name such a control.
class CupertinoTest : public testing::DialogsFixture {
protected:
    [[nodiscard]] QQuickItem* skinOf(const std::string& id) const
    {
        return dynamic_cast<CupertinoActionControl*>(find(id))->skin();
    }
};

// The title, message and actions must stack top to bottom within a unit of overlap, and the cancel
// action must sit at least 7.5 units below the last action while keeping its width.
TEST_F(CupertinoTest, AnActionSheetStacksItsActionsUnderTheTitleAndPutsCancelApart)
{
    showPage("", R"("sh":{"i":"sh","p":"v","t":"cupertinoactionsheet","c":["ti","me","a1","a2","ca"]},
        "ti":{"i":"ti","p":"sh","t":"text","n":"title","c":[],"value":"Share"},
        "me":{"i":"me","p":"sh","t":"text","n":"message","c":[],"value":"Choose where"},
        "a1":{"i":"a1","p":"sh","t":"cupertinoactionsheetaction","n":"action","c":[],"text":"Mail","isdefaultaction":"true"},
        "a2":{"i":"a2","p":"sh","t":"cupertinoactionsheetaction","n":"action","c":[],"text":"Delete","isdestructiveaction":"true","disabled":"true"},
        "ca":{"i":"ca","p":"sh","t":"cupertinoactionsheetaction","n":"cancel","c":[],"text":"Cancel"})",
             R"("sh")");
    EXPECT_LT(sceneRect("ti").bottom(), sceneRect("me").top() + 1);
    EXPECT_LT(sceneRect("me").bottom(), sceneRect("a1").top() + 1);
    EXPECT_LT(sceneRect("a1").bottom(), sceneRect("a2").top() + 1);
    EXPECT_GE(sceneRect("ca").top() - sceneRect("a2").bottom(), 7.5) << "the cancel button stands apart";
    EXPECT_NEAR(sceneRect("a1").width(), sceneRect("ca").width(), 0.5);
    // The default action is flagged on its skin, and the destructive action's label colour must
    // differ from the default one's.
    EXPECT_TRUE(skinOf("a1")->property("isDefault").toBool());
    EXPECT_NE(skinOf("a1")->property("labelColor").value<QColor>(), skinOf("a2")->property("labelColor").value<QColor>());
    click("a1");
    click("a2"); // disabled: sends nothing
    click("ca");
    // The disabled "Delete" press leaves nothing, so only the two enabled clicks appear, in press
    // order.
    EXPECT_EQ(writes.sent, (Sent{"event a1 click", "event ca click"}));
}

// The disabled action's skin is disabled as a whole, so neither a press nor focus reaches it.
TEST_F(CupertinoTest, ADisabledDialogActionHasNoPressHandlerTheOthersTakeSpaceAndEnter)
{
    showPage("", R"("x":{"i":"x","p":"v","t":"cupertinodialogaction","c":[],"text":"OK"},
        "y":{"i":"y","p":"v","t":"cupertinodialogaction","c":[],"text":"No","disabled":"true"})",
             R"("x","y")");
    EXPECT_FALSE(skinOf("y")->isEnabled());
    click("y");
    click("x");
    // The first Tab focuses the page's button "b" and the second skips the disabled "y" to land on
    // "x".
    key(Qt::Key_Tab); // the page's button
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), skinOf("x"));
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    // Space and Return each add one click on "x" after the mouse click, with b's focus and blur
    // from the Tab steps in between.
    EXPECT_EQ(writes.sent, (Sent{"event x click", "event b focus", "event b blur", "event x click", "event x click"}));
}

TEST_F(CupertinoTest, TheirErrorBoxesSayWhatIsMissing)
{
    showPage("", R"("sa":{"i":"sa","p":"v","t":"cupertinoactionsheetaction","c":[]},
        "m1":{"i":"m1","p":"v","t":"cupertinocontextmenu","c":["mc"]},
        "mc":{"i":"mc","p":"m1","t":"text","n":"content","c":[],"value":"Photo"},
        "m2":{"i":"m2","p":"v","t":"cupertinocontextmenu","c":["ma"]},
        "ma":{"i":"ma","p":"m2","t":"cupertinocontextmenuaction","n":"action","c":[],"text":"Copy"})",
             R"("sa","m1","m2")");
    // "sa" has neither text nor content, "m1" has content but no actions and "m2" has an action
    // but no content.
    EXPECT_EQ(errorOf("sa"), "CupertinoActionSheetAction must have at minimum text or (visible) content provided");
    EXPECT_EQ(errorOf("m1"), "CupertinoContextMenu.actions must be provided and at least one action must be visible");
    EXPECT_EQ(errorOf("m2"), "CupertinoContextMenu.content must be provided and visible");
    // After the error boxes are shown the page's button must still take a press.
    click("b");
    EXPECT_EQ(writes.sent, Sent{"event b click"});
}

class ContextMenuTest : public CupertinoTest {
protected:
    // The menu wraps a 120 by 80 blue container as its content and holds two actions, the second
    // destructive.
    void showMenu()
    {
        showPage("", R"("m":{"i":"m","p":"v","t":"cupertinocontextmenu","c":["mc","copy","del"]},
            "mc":{"i":"mc","p":"m","t":"container","n":"content","c":[],"width":"120","height":"80","bgcolor":"blue"},
            "copy":{"i":"copy","p":"m","t":"cupertinocontextmenuaction","n":"action","c":[],"text":"Copy","trailingicon":"copy"},
            "del":{"i":"del","p":"m","t":"cupertinocontextmenuaction","n":"action","c":[],"text":"Delete","isdestructiveaction":"true"})",
                 R"("m")");
    }
    [[nodiscard]] CupertinoContextMenuControl* menuControl() const { return dynamic_cast<CupertinoContextMenuControl*>(find("m")); }
};

TEST_F(ContextMenuTest, ALongPressOpensTheMenuAndAnActionClicksThenClosesIt)
{
    showMenu();
    // The action records are only found while the menu is open.
    EXPECT_EQ(find("copy"), nullptr) << "the actions exist while the menu is open";
    ASSERT_NE(find("mc"), nullptr) << errorOf("m").toStdString();
    const QPoint at = sceneRect("mc").center().toPoint();
    // The press is held without release until the menu appears, up to 5000 ms, making a long
    // press; only then is the button released.
    QTest::mousePress(&window, Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitFor([&] { return menuControl()->menu() != nullptr; }, 5000));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
    settle();
    ASSERT_NE(find("copy"), nullptr);
    // The open menu must contain "Copy", stacked above "Delete".
    EXPECT_TRUE(rectOf(menuControl()->menu()).contains(sceneRect("copy")));
    EXPECT_LT(sceneRect("copy").bottom(), sceneRect("del").top() + 1);
    // Pressing an action sends its click and closes the menu; the extra settle lets the closed
    // menu's actions disappear.
    click("copy");
    settle();
    EXPECT_EQ(menuControl()->menu(), nullptr);
    EXPECT_EQ(writes.sent, Sent{"event copy click"});
    settle();
    EXPECT_EQ(find("copy"), nullptr);
}

TEST_F(ContextMenuTest, TheKeyboardOpensItEscapeAndAPressOutsideCloseItWithoutEvents)
{
    showMenu();
    // Two Tabs reach the menu's content, and the Menu key opens it from there.
    key(Qt::Key_Tab); // the page's button
    key(Qt::Key_Tab);
    key(Qt::Key_Menu);
    ASSERT_NE(menuControl()->menu(), nullptr);
    // Tab inside the open menu must keep focus within the menu.
    key(Qt::Key_Tab);
    EXPECT_TRUE(menuControl()->menu()->isAncestorOf(focused())) << "focus stays in the menu";
    key(Qt::Key_Escape);
    EXPECT_EQ(menuControl()->menu(), nullptr);
    // Shift+F10 reopens the menu after Escape, and a click far from the menu at (790, 590) closes
    // it.
    key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(menuControl()->menu(), nullptr);
    clickAt({790, 590});
    EXPECT_EQ(menuControl()->menu(), nullptr);
    // Neither Escape nor the press outside sends an event; only b's focus and blur from Tab are
    // there.
    EXPECT_EQ(writes.sent, (Sent{"event b focus", "event b blur"})) << "only the page's button, as Tab passed it";
    writes.clear();
    // After the menu closes, a press on the button behind it still gets through.
    click("b");
    EXPECT_EQ(writes.sent, Sent{"event b click"});
}

TEST_F(CupertinoTest, TheActivityIndicatorTakesItsRadiusColourAndAnimating)
{
    showPage("", R"("ai":{"i":"ai","p":"v","t":"cupertinoactivityindicator","c":[],"radius":"20","color":"#ff0000","animating":"false"},
        "a2":{"i":"a2","p":"v","t":"cupertinoactivityindicator","c":[],"radius":"oops"})",
             R"("ai","a2")");
    QQuickItem* skin = dynamic_cast<CupertinoActivityIndicatorControl*>(find("ai"))->skin();
    // Radius 20 gives a 40 by 40 item, and the red colour and "animating" false reach the skin.
    EXPECT_EQ(sceneRect("ai").size(), QSizeF(40, 40));
    EXPECT_EQ(skin->property("color").value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(skin->property("animating").toBool());
    // "oops" is not a number, so "a2" keeps the default 20 by 20 size and animates by default.
    EXPECT_EQ(sceneRect("a2").size(), QSizeF(20, 20)) << "a radius that is not a number takes the default";
    EXPECT_TRUE(dynamic_cast<CupertinoActivityIndicatorControl*>(find("a2"))->skin()->property("animating").toBool());
}

} // namespace
} // namespace kelvane::ui
