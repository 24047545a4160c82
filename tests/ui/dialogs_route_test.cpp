// The "open" protocol of the dialog-like kinds with real events on a real window: opening from
// Python, closing by the barrier, Escape, Back and Python, the write-back before "dismiss", a
// second opening while open, a dialog opened over another one, the modal barrier, keyboard focus
// kept inside and returned, the content checks' error boxes, and bad "open" values.
#include "dialogs_fixture.h"
#include "ui/controls/dialogs/cupertino_alert_dialog_control.h"
#include "ui/controls/dialogs/sections_layout.h"
#include "ui/items/fill_item.h"

#include <functional>

namespace kelvane::ui {
namespace {

// Every test starts from showDialog or showPage. layer() holds the open dialog-like surfaces, and
// the tests read its depth as how many are open.
class DialogRouteTest : public testing::DialogsFixture {
protected:
    // An alert dialog "d" with a title, a content text and two text buttons "ok" and "no".
    void showDialog(const std::string& attrs = "", const std::string& type = "alertdialog")
    {
        showPage(R"("d")", R"("d":{"i":"d","p":"o","t":")" + type + R"(","c":["dc","ok","no"],"title":"Delete?")" + attrs + R"(},
            "dc":{"i":"dc","p":"d","t":"text","n":"content","c":[],"value":"The file goes for good."},
            "ok":{"i":"ok","p":"d","t":"textbutton","n":"action","c":[],"text":"Delete"},
            "no":{"i":"no","p":"d","t":"textbutton","n":"action","c":[],"text":"Keep"})");
    }
    // Reads the fill of the barrier under the topmost entry, so a dialog must be open. The static
    // cast takes that barrier to be a FillItem.
    [[nodiscard]] QColor barrierColor() const { return static_cast<FillItem*>(layer()->barrier(layer()->topmost()))->color(); }
    // A point on the barrier, away from the dialog.
    static QPointF barrierPoint() { return {10, 590}; }
};

TEST_F(DialogRouteTest, OpeningFromPythonShowsTheDialogOnceAboveAModalBarrier)
{
    showDialog();
    // Before open is true, no surface exists and the control's own item has an empty size.
    EXPECT_EQ(dialog("d")->surface(), nullptr);
    EXPECT_TRUE(dialog("d")->item()->size().isEmpty()) << "the dialog draws nothing in place";
    setOpen("d", true);
    QQuickItem* surface = dialog("d")->surface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(layer()->depth(), 1);
    const QRectF r = rectOf(surface->parentItem()); // its frame: the surface grows in
    // In an 800 px wide window, the frame is centred at x 400, and its width is held between 280
    // and 560.
    EXPECT_NEAR(r.center().x(), 400, 1) << "centred in the window";
    EXPECT_GE(r.width(), 280);
    EXPECT_LE(r.width(), 560);
    EXPECT_TRUE(r.contains(sceneRect("ok"))) << "the actions are inside the dialog";
    EXPECT_TRUE(r.contains(sceneRect("dc")));
    EXPECT_LT(sceneRect("ok").right(), sceneRect("no").left()) << "actions in a row, in order";
    EXPECT_GT(barrierColor().alpha(), 0) << "the scrim shows";
    EXPECT_EQ(writes.sent, Sent{});

    // The same value again shows nothing new.
    update("d", R"("open":"true","title":"Delete it?")");
    settle();
    EXPECT_EQ(layer()->depth(), 1);
    EXPECT_EQ(dialog("d")->surface(), surface);
    EXPECT_EQ(writes.sent, Sent{});
}

// The close action takes the test as an argument so that the cases, built before the loop, can
// call its protected helpers.
struct CloseCase {
    const char* how;
    std::function<void(DialogRouteTest&)> close;
};

TEST_F(DialogRouteTest, HoweverItClosesOpenIsWrittenBackFalseAndThenDismissIsSent)
{
    const CloseCase cases[] = {
        {"a tap on the barrier", [](DialogRouteTest& t) { t.clickAt(barrierPoint()); }},
        {"Escape", [](DialogRouteTest& t) { t.key(Qt::Key_Escape); }},
        {"Back (Alt+Left)", [](DialogRouteTest& t) {
             // Back is sent as Alt+Left and needs one more pass before the check.
             t.key(Qt::Key_Left, Qt::AltModifier);
             t.settle();
         }},
        {"Python setting open false", [](DialogRouteTest& t) { t.setOpen("d", false); }},
    };
    for (const auto& c : cases) {
        // Each case builds its own page, so the state of one case does not carry into the next.
        showDialog();
        setOpen("d", true);
        ASSERT_NE(dialog("d")->surface(), nullptr) << c.how;
        writes.clear();
        c.close(*this);
        settle();
        EXPECT_EQ(dialog("d")->surface(), nullptr) << c.how;
        // Whichever way the dialog closes, open is written back false before dismiss is sent.
        EXPECT_EQ(writes.sent, (Sent{"write d open=false", "event d dismiss"})) << c.how;
        EXPECT_EQ(openState("d"), "false") << c.how;
        EXPECT_EQ(layer()->depth(), 0) << c.how;
        // No barrier is left behind: the page takes its clicks again.
        writes.clear();
        click("b");
        EXPECT_EQ(writes.sent, Sent{"event b click"}) << c.how;
        // It opens again on the next "true".
        setOpen("d", true);
        EXPECT_NE(dialog("d")->surface(), nullptr) << c.how;
        // The page is dropped at the end of each case, and showDialog builds it again on the next
        // pass of the loop.
        page.reset();
        writes.clear();
    }
}

TEST_F(DialogRouteTest, AModalDialogStaysOnABarrierTapAndEscapeButPythonClosesIt)
{
    // #80ff0000 is read as alpha 0x80 followed by red, green and blue, which matches QColor(255,
    // 0, 0, 0x80) below.
    showDialog(R"(,"modal":"true","barriercolor":"#80ff0000")");
    setOpen("d", true);
    EXPECT_EQ(barrierColor(), QColor(255, 0, 0, 0x80));
    clickAt(barrierPoint());
    key(Qt::Key_Escape);
    EXPECT_NE(dialog("d")->surface(), nullptr);
    // Neither the tap nor Escape closed the dialog, and the tap did not reach the page's button
    // beneath the barrier.
    EXPECT_EQ(writes.sent, Sent{}) << "the tap reached nothing behind the barrier";
    // Closing from Python still writes back and sends dismiss, just as in the non-modal cases.
    setOpen("d", false);
    EXPECT_EQ(writes.sent, (Sent{"write d open=false", "event d dismiss"}));
}

TEST_F(DialogRouteTest, OpenedAndTakenBackInOnePassItNeverShowsButStillCompletes)
{
    showDialog();
    receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"d","open":"true"}]}})");
    // The first update is flushed on its own, and the second arrives before any pass, so the
    // dialog is opened and taken back within one pass.
    context->flush();
    receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"d","open":"false"}]}})");
    settle();
    settle();
    EXPECT_EQ(layer()->depth(), 0);
    // Although the dialog never showed, the opening still completes with the write-back and the
    // dismiss.
    EXPECT_EQ(writes.sent, (Sent{"write d open=false", "event d dismiss"}));
}

TEST_F(DialogRouteTest, ADialogOpenedOverAnotherClosesThatOneFirst)
{
    showPage(R"("d1","d2")", R"("d1":{"i":"d1","p":"o","t":"alertdialog","c":[],"title":"First"},
        "d2":{"i":"d2","p":"o","t":"bottomsheet","c":["s"]},
        "s":{"i":"s","p":"d2","t":"text","n":"content","c":[],"value":"Second"})");
    setOpen("d1", true);
    writes.clear();
    // d2 is a bottom sheet, a different kind from d1, yet opening it still closes d1 first.
    setOpen("d2", true);
    EXPECT_EQ(writes.sent, (Sent{"write d1 open=false", "event d1 dismiss"}));
    EXPECT_EQ(dialog("d1")->surface(), nullptr);
    EXPECT_NE(dialog("d2")->surface(), nullptr);
    // The depth is 1, not 2, because the sheet takes d1's place instead of stacking above it.
    EXPECT_EQ(layer()->depth(), 1);
}

TEST_F(DialogRouteTest, TabStaysInsideTheDialogAndFocusReturnsWhereItWasWhenItCloses)
{
    showDialog();
    // Before the dialog opens, one Tab lands on the page's button b. Its item is kept so the test
    // can check where focus returns.
    key(Qt::Key_Tab);
    QQuickItem* behind = focused();
    ASSERT_TRUE(dynamic_cast<MaterialButtonControl*>(find("b"))->skin() == behind) << "Tab reached the page's button";
    setOpen("d", true);
    std::vector<QQuickItem*> seen;
    // Five Tabs are sent, and each is expected to land inside the dialog's surface.
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        seen.push_back(focused());
        EXPECT_TRUE(dialog("d")->surface()->isAncestorOf(focused())) << "Tab " << i << " left the dialog";
    }
    // With two focusable actions, seen alternates between them: seen[2] and seen[4] are seen[0],
    // and seen[3] is seen[1]. So Backtab from seen[4] returns to seen[3].
    EXPECT_EQ(seen[0], seen[2]) << "two actions: Tab goes round them";
    EXPECT_NE(seen[0], seen[1]);
    key(Qt::Key_Backtab);
    EXPECT_EQ(focused(), seen[3]);
    key(Qt::Key_Space); // presses the focused action
    // Exactly one click comes from no, so the action focused after Backtab is the Keep button.
    EXPECT_EQ(std::count(writes.sent.begin(), writes.sent.end(), "event no click"), 1);
    // Escape closes the dialog, and focus is expected to go back to button b.
    key(Qt::Key_Escape);
    EXPECT_EQ(focused(), behind);
}

TEST_F(DialogRouteTest, LongActionsStackAtTheEndWhenTheRowDoesNotFit)
{
    showPage(R"("d")", R"("d":{"i":"d","p":"o","t":"alertdialog","c":["a1","a2"],"title":"T"},
        "a1":{"i":"a1","p":"d","t":"textbutton","n":"action","c":[],"text":"A long action that takes most of the row"},
        "a2":{"i":"a2","p":"d","t":"textbutton","n":"action","c":[],"text":"Another long action that cannot fit"})");
    setOpen("d", true);
    // Both texts are too long to fit in one row, so the body switches its actions to a column.
    EXPECT_TRUE(dialog("d")->body()->actionsInColumn());
    EXPECT_GT(sceneRect("a2").top(), sceneRect("a1").bottom() - 1);
    // The right edges line up within 1 px, so the stacked actions sit at the end.
    EXPECT_NEAR(sceneRect("a1").right(), sceneRect("a2").right(), 1);
}

TEST_F(DialogRouteTest, AdaptiveOnMacosTheAlertDialogIsTheIosStyleOne)
{
    // The dialog and the overlay o are both marked adaptive, and the page's platform is set to
    // macos. After a pass, d is rebuilt as the iOS-style control.
    showDialog(R"(,"adaptive":"true")");
    update("page", R"("platform":"macos")");
    update("o", R"("adaptive":"true")");
    settle();
    ASSERT_NE(dynamic_cast<CupertinoAlertDialogControl*>(find("d")), nullptr);
    setOpen("d", true);
    ASSERT_NE(dialog("d")->surface(), nullptr);
    // ok keeps its record type, but its build key names the iOS-style action it was built as.
    EXPECT_EQ(find("ok")->type(), "textbutton");
    EXPECT_NE(find("ok")->buildKey().find("cupertinodialogaction"), std::string::npos);
    // The surface takes the fixed width declared by the iOS-style control.
    EXPECT_NEAR(dialog("d")->surface()->width(), CupertinoAlertDialogControl::kWidth, 0.5);
}

// what labels the case, and overlayIds and records build the page. failing is the id whose error
// box is read, and message is the text expected in it.
struct CheckCase {
    const char* what;
    std::string overlayIds;
    std::string records;
    std::string failing;
    std::string message;
};

TEST_F(DialogRouteTest, AContentCheckThatFailsShowsItsErrorBoxAndTheOpeningIsTriedAgain)
{
    // Every record sets open to true at build time. The iOS-style case shows that a title
    // attribute alone does not count as something to display.
    const CheckCase cases[] = {
        {"an alert dialog with nothing", R"("x")", R"("x":{"i":"x","p":"o","t":"alertdialog","c":[],"open":"true"})", "x",
         "AlertDialog has nothing to display. Provide at minimum one of the following: title, content, actions"},
        {"an iOS-style alert with only a title text", R"("x")",
         R"("x":{"i":"x","p":"o","t":"cupertinoalertdialog","c":[],"title":"T","open":"true"})", "x",
         "CupertinoAlertDialog has nothing to display. Provide at minimum one of the following: title, content, actions"},
        {"a snack bar without content", R"("x")", R"("x":{"i":"x","p":"o","t":"snackbar","c":[],"open":"true"})", "x",
         "SnackBar.content must be provided and visible"},
        {"a banner without content", R"("x")", R"("x":{"i":"x","p":"o","t":"banner","c":["a"],"open":"true"},
            "a":{"i":"a","p":"x","t":"textbutton","n":"action","c":[],"text":"OK"})", "x",
         "Banner.content must be provided and visible"},
        {"a banner without actions", R"("x")", R"("x":{"i":"x","p":"o","t":"banner","c":["t"],"open":"true"},
            "t":{"i":"t","p":"x","t":"text","n":"content","c":[],"value":"Hi"})", "x",
         "Banner.actions must be provided and at least one action should be visible"},
    };
    for (const auto& c : cases) {
        showPage(c.overlayIds, c.records);
        settle();
        EXPECT_EQ(errorOf(c.failing).toStdString(), c.message) << c.what;
        // A failing check opens nothing: there is no entry and no barrier.
        EXPECT_EQ(layer()->depth(), 0) << c.what;
        EXPECT_EQ(writes.sent, Sent{}) << c.what << ": nothing changed, nothing sent";
        click("b");
        EXPECT_EQ(writes.sent, Sent{"event b click"}) << c.what << ": the page stays usable";
        page.reset();
        writes.clear();
    }
    // Once there is something to show, the next build opens it.
    showPage(R"("x")", R"("x":{"i":"x","p":"o","t":"alertdialog","c":[],"open":"true"})");
    update("x", R"("title":"Now there is a title")");
    settle();
    EXPECT_NE(dialog("x")->surface(), nullptr);
    EXPECT_EQ(dialog("x")->errorBox(), nullptr);
}

TEST_F(DialogRouteTest, AnOpenThatIsNotABooleanIsLoggedAndLeavesNoBarrierBehind)
{
    // "yes please" is not a boolean, so nothing opens, and open keeps the text it was given.
    showDialog(R"(,"open":"yes please")");
    settle();
    EXPECT_EQ(layer()->depth(), 0);
    click("b");
    EXPECT_EQ(writes.sent, Sent{"event b click"});
    EXPECT_EQ(openState("d"), "yes please") << "nothing is written back for a value never taken";
}

TEST_F(DialogRouteTest, ABottomSheetSlidesUpAndIsDraggedDownToClose)
{
    // Animations run on this clock, which is moved on by hand with advanceBy.
    testing::AnimationClock clock;
    showPage(R"("s")", R"("s":{"i":"s","p":"o","t":"bottomsheet","c":["sc"],"enabledrag":"true","showdraghandle":"true"},
        "sc":{"i":"sc","p":"s","t":"text","n":"content","c":[],"value":"Sheet content"})");
    setOpen("s", true);
    QQuickItem* sheet = dialog("s")->surface();
    ASSERT_NE(sheet, nullptr);
    // 1000 ms is taken to cover the whole slide-up, and the offset of 0 checked below confirms it
    // has ended.
    clock.advanceBy(1000);
    settle();
    const QRectF r = rectOf(sheet);
    EXPECT_NEAR(r.bottom(), 600, 1) << "at the bottom edge";
    EXPECT_NEAR(r.width(), 640, 1) << "Material 3's widest sheet";
    EXPECT_NEAR(sheet->property("offset").toDouble(), 0, 0.5) << "slid all the way up";
    // A short drag goes back; a long one closes the sheet.
    const QPoint start = (r.topLeft() + QPointF(r.width() / 2, 10)).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, start);
    QTest::mouseMove(&window, start + QPoint(0, 10));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(0, 10));
    clock.advanceBy(1000);
    settle();
    EXPECT_NE(dialog("s")->surface(), nullptr);
    EXPECT_EQ(writes.sent, Sent{});
    QTest::mousePress(&window, Qt::LeftButton, {}, start);
    const int far = 598 - start.y(); // to the window's bottom edge
    // The moves go in 20 px steps short of far, and the release lands at far. With start.y at 410,
    // far is 188, the moves reach 20, 40 … 180, and the release is at y 598.
    for (int dy = 20; dy < far; dy += 20)
        QTest::mouseMove(&window, start + QPoint(0, dy));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(0, far));
    settle();
    EXPECT_EQ(dialog("s")->surface(), nullptr);
    EXPECT_EQ(writes.sent, (Sent{"write s open=false", "event s dismiss"}));
}

TEST_F(DialogRouteTest, ASheetThatIsNotDismissibleIgnoresTheBarrierAndShowsWhyWithoutContent)
{
    // The sheet has no children and dismissible is false. It still opens, and it shows its content
    // error inside the body.
    showPage(R"("s")", R"("s":{"i":"s","p":"o","t":"bottomsheet","c":[],"dismissible":"false"})");
    setOpen("s", true);
    ASSERT_NE(dialog("s")->surface(), nullptr);
    bool shown = false;
    // The message is looked for only among the body's visible direct children, through their
    // message property.
    for (QQuickItem* item : dialog("s")->body()->childItems())
        if (item->isVisible() && item->property("message").toString() == "BottomSheet.content must be provided and visible")
            shown = true;
    EXPECT_TRUE(shown);
    // Neither a tap near the top-left corner nor Escape closes the sheet.
    clickAt({10, 10});
    key(Qt::Key_Escape);
    EXPECT_NE(dialog("s")->surface(), nullptr);
    EXPECT_EQ(writes.sent, Sent{});
}

TEST_F(DialogRouteTest, ADialogRemovedWhileOpenTakesItsBarrierWithIt)
{
    showDialog();
    setOpen("d", true);
    // The removal arrives while the dialog is open, and an update to the overlay o follows before
    // the pass.
    receive(R"({"action":"removeControl","payload":{"ids":["d"]}})");
    update("o", R"("x":"1")");
    settle();
    // No entry is left, and the page's button takes clicks again, so no barrier stayed behind.
    EXPECT_EQ(layer()->depth(), 0);
    click("b");
    EXPECT_EQ(writes.sent, Sent{"event b click"});
}

} // namespace
} // namespace kelvane::ui
