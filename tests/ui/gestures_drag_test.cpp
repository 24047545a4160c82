/*
 * Tests the draggable, drag target, dismissible and reorderable-list controls by building a page
 * from JSON records and driving it with synthetic mouse and key events, then checking the events
 * each control sent to the backend, read back by target and event name. DragAndDrop lays out a
 * draggable of group "a" and targets of groups "b" and "a" in one row. Dismissible builds a
 * 400-pixel-wide dismissible with zero-length slide and collapse animations, so outcomes can be
 * checked right after the drag settles. Drags either go through the fixture's drag(), which
 * advances the fixture clock between moves, or are built from QTest calls. The confirmation test
 * changes a static time-out and sets it back to the default at its end.
 */
#include "gestures_fixture.h"

#include "ui/controls/gestures/dismissible_control.h"
#include "ui/controls/gestures/draggable_control.h"

namespace kelvane::ui {
namespace {

using testing::GesturesFixture;

// A box of `w` × `h` named `name` under `parent`.
std::string box(const std::string& id, const std::string& parent, const std::string& name, int w, int h,
                const std::string& color = "blue")
{
    // Emits one `"id":{...}` member for the caller to join with commas; width and height become
    // JSON strings, and nothing is escaped, so the arguments must not contain quotes.
    return "\"" + id + R"(":{"i":")" + id + R"(","p":")" + parent + R"(","n":")" + name +
           R"(","t":"container","c":[],"width":")" + std::to_string(w) + R"(","height":")" + std::to_string(h) +
           R"(","bgcolor":")" + color + "\"}";
}

class DragAndDrop : public GesturesFixture {
protected:
    // A draggable "d" (group a) and the targets "ta" (group a) and "tb" (group b) in a row.
    void showRow(const std::string& draggableExtra = "")
    {
        // The row order d, tb, ta means a pointer moving right crosses tb before ta.
        // `draggableExtra` goes inside d's children array after "dc", so it must begin with a
        // comma.
        showPage(R"("top":{"i":"top","p":"v","t":"row","c":["d","tb","ta"],"spacing":"20"},
            "d":{"i":"d","p":"top","t":"draggable","c":["dc")" + draggableExtra + R"(],"group":"a"},)" +
                 box("dc", "d", "content", 60, 60) + "," +
                 R"("ta":{"i":"ta","p":"top","t":"dragtarget","c":["tac"],"group":"a"},)" + box("tac", "ta", "content", 100, 100, "green") + "," +
                 R"("tb":{"i":"tb","p":"top","t":"dragtarget","c":["tbc"],"group":"b"},)" + box("tbc", "tb", "content", 100, 100, "red"));
    }
};

TEST_F(DragAndDrop, ADragAcrossTwoTargetsIsTakenByTheOneOfItsGroup)
{
    showRow();
    const QPointF from = sceneRect("d").center();
    const QPointF overB = sceneRect("tb").center(), overA = sceneRect("ta").center();
    QTest::mousePress(&window, Qt::LeftButton, {}, from.toPoint());
    // The four moves land at a quarter, a half, three quarters and all of the way to tb's centre;
    // toPoint() rounds each point to whole pixels.
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(&window, (from + (overB - from) * i / 4).toPoint());
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(&window, (overB + (overA - overB) * i / 4).toPoint());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, overA.toPoint());
    settle();

    // tb is in group "b", so it is asked once, answers "false", and reports no move, leave or
    // accept.
    EXPECT_EQ(names("tb"), std::vector<std::string>{"will_accept"}) << "a rejected payload hears nothing more";
    EXPECT_EQ(texts("tb", "will_accept"), std::vector<std::string>{"false"});
    const auto a = names("ta");
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a.front(), "will_accept");
    EXPECT_EQ(texts("ta", "will_accept"), std::vector<std::string>{"true"});
    EXPECT_EQ(a.back(), "accept");
    EXPECT_GE(std::count(a.begin(), a.end(), "move"), 1);
    const auto accepted = data("ta", "accept");
    ASSERT_EQ(accepted.size(), 1u);
    // With ordered_json, begin() is the first key in the payload's own order, so this asserts that
    // src_id comes first.
    EXPECT_EQ(accepted[0].begin().key(), "src_id");
    EXPECT_EQ(accepted[0]["src_id"], "d");
    // The feedback's top left: the pointer less where the content was grabbed.
    EXPECT_DOUBLE_EQ(accepted[0]["x"].get<double>(), overA.x() - (from.x() - sceneRect("d").left()));
    EXPECT_EQ(names("d"), (std::vector<std::string>{"dragStart", "dragComplete"}));
}

TEST_F(DragAndDrop, APayloadThatLeavesIsToldAndADropElsewhereCompletesNothing)
{
    showRow();
    const QPointF from = sceneRect("d").center(), overA = sceneRect("ta").center();
    QTest::mousePress(&window, Qt::LeftButton, {}, from.toPoint());
    // The drag is nudged 5 pixels before it jumps over ta, then goes to (700, 500), which the test
    // treats as lying on no target.
    QTest::mouseMove(&window, (from + QPointF(5, 0)).toPoint());
    QTest::mouseMove(&window, overA.toPoint());
    QTest::mouseMove(&window, QPoint(700, 500));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(700, 500));
    settle();
    EXPECT_EQ(names("ta").back(), "leave");
    // The leave event carries the id of the draggable that left.
    EXPECT_EQ(texts("ta", "leave"), std::vector<std::string>{"d"});
    // No dragComplete, because the drop landed on no target.
    EXPECT_EQ(names("d"), std::vector<std::string>{"dragStart"});
}

TEST_F(DragAndDrop, TheFeedbackFollowsThePointerAndTheStandInKeepsThePlace)
{
    // "axis":"horizontal" locks the carried feedback to x, which the position check below relies
    // on.
    showPage(R"("top":{"i":"top","p":"v","t":"row","c":["d"]},
        "d":{"i":"d","p":"top","t":"draggable","c":["dc","fb","wd"],"group":"a","axis":"horizontal"},)" +
             box("dc", "d", "content", 60, 60) + "," + box("fb", "d", "content_feedback", 30, 30, "yellow") + "," +
             box("wd", "d", "content_when_dragging", 60, 60, "grey"));
    auto* draggable = dynamic_cast<DraggableControl*>(find("d"));
    ASSERT_NE(draggable, nullptr);
    EXPECT_FALSE(find("fb")->item()->isVisible());
    EXPECT_FALSE(find("wd")->item()->isVisible());
    // With no padding and d first in the row, (10, 10) falls inside the 60 × 60 content.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&window, QPoint(60, 40));
    QTest::mouseMove(&window, QPoint(200, 90));
    settle();
    ASSERT_TRUE(draggable->dragging());
    EXPECT_TRUE(find("fb")->item()->isVisible());
    EXPECT_TRUE(find("wd")->item()->isVisible());
    EXPECT_FALSE(find("dc")->item()->isVisible());
    // Grabbed at x 10 and now at x 200, the feedback's left is 200 − 10 = 190; its top stays 0
    // although the pointer moved from y 10 to y 90.
    EXPECT_EQ(find("fb")->item()->mapToScene({0, 0}), QPointF(190, 0)) << "grabbed at (10, 10), moving along x only";
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(200, 90));
    settle();
    // A drop on no target still hides the feedback and shows the content again.
    EXPECT_FALSE(find("fb")->item()->isVisible());
    EXPECT_TRUE(find("dc")->item()->isVisible());
}

TEST_F(DragAndDrop, TheKeyboardPicksUpCarriesAndDrops)
{
    showRow();
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(find("d")->item()->hasActiveFocus());
    // Space picks up at once: dragStart is there before any settle().
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(names("d"), std::vector<std::string>{"dragStart"});
    // Over "tb" (rejected), then on to "ta", 16 pixels a press.
    const double to = sceneRect("ta").center().x() - sceneRect("d").center().x();
    // One press more than the whole steps in the distance; for example, 220 pixels at a step of 16
    // gives int(13.75) + 1 = 14 presses, 224 pixels.
    for (int i = 0; i < int(to / DraggableControl::kKeyStep) + 1; ++i)
        QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Space);
    settle();
    EXPECT_EQ(texts("tb", "will_accept"), std::vector<std::string>{"false"});
    EXPECT_EQ(names("ta").back(), "accept");
    EXPECT_EQ(names("d"), (std::vector<std::string>{"dragStart", "dragComplete"}));

    // Clearing the events makes the second pickup's check see only its own events.
    backend.events.clear();
    QTest::keyClick(&window, Qt::Key_Return);
    // Return picks up and Escape puts back, so d reports dragStart without dragComplete and is no
    // longer dragging.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(names("d"), std::vector<std::string>{"dragStart"}) << "put back";
    EXPECT_FALSE(dynamic_cast<DraggableControl*>(find("d"))->dragging());
}

TEST_F(DragAndDrop, MissingContentShowsTheErrorAndNoDragStarts)
{
    showPage(R"("top":{"i":"top","p":"v","t":"row","c":["d","t"]},
        "d":{"i":"d","p":"top","t":"draggable","c":[]},"t":{"i":"t","p":"top","t":"dragtarget","c":[]})");
    std::vector<QString> messages;
    // One visible child per control carries the error text, d's first and then t's; the comparison
    // fails if either has more or fewer.
    for (const char* id : {"d", "t"})
        for (QQuickItem* child : find(id)->item()->childItems())
            if (child->isVisible())
                messages.push_back(child->property("message").toString());
    EXPECT_EQ(messages, (std::vector<QString>{DraggableControl::kMissingContent, "DragTarget.content must be provided and visible"}));
    // With no content there is nothing to grab, so d sends nothing at all.
    drag({10, 10}, {200, 10}, 4);
    EXPECT_TRUE(names("d").empty());
}

class Dismissible : public GesturesFixture {
protected:
    void showDismissible(const std::string& attrs)
    {
        // `attrs` is spliced in before top's closing brace and must begin with a comma. The
        // 400-pixel content width is the base for every progress fraction in these tests.
        showPage(R"("top":{"i":"top","p":"v","t":"dismissible","c":["dc","bg","bg2"],"duration":"0","resizeduration":"0")" +
                 attrs + "}," + box("dc", "top", "content", 400, 60) + "," + box("bg", "top", "background", 10, 10, "green") +
                 "," + box("bg2", "top", "secondaryBackground", 10, 10, "red"));
    }
    [[nodiscard]] DismissibleControl& dismissible() { return *dynamic_cast<DismissibleControl*>(find("top")); }
};

TEST_F(Dismissible, ASwipePastTheThresholdDismissesWithItsDirection)
{
    showDismissible(R"(,"ondismiss":"true","onupdate":"true")");
    drag({20, 30}, {200, 30}, 6, 200); // slow: no fling
    EXPECT_EQ(texts("top", "dismiss"), std::vector<std::string>{"startToEnd"});
    EXPECT_TRUE(dismissible().collapsed());
    EXPECT_EQ(find("top")->item()->height(), 0);
    const auto updates = data("top", "update");
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back().dump(), R"({"direction":"startToEnd","progress":0.45,"reached":true,"previous_reached":false})");
    // From x 20 to x 200 in six moves of 30 pixels, the fifth move is at 150/400 = 0.375 and the
    // last at 180/400 = 0.45, which the last update reports.
    EXPECT_FALSE(updates[updates.size() - 2]["reached"].get<bool>()) << "0.375 is short of 0.4";
    EXPECT_FALSE(updates.front()["previous_reached"].get<bool>());
}

TEST_F(Dismissible, AShortSwipeSpringsBackAndADirectionNotAllowedDoesNotMove)
{
    showDismissible(R"(,"ondismiss":"true","dismissdirection":"endToStart")");
    // 50 of 400 pixels is 0.125, too short to dismiss even in the allowed direction.
    drag({300, 30}, {250, 30}, 5, 200);
    EXPECT_EQ(dismissible().offset(), 0) << "back after 50 of 400 pixels";
    EXPECT_TRUE(names("top").empty());
    // A swipe towards the end is held at offset 0 because only endToStart is allowed, and it sends
    // no events.
    drag({20, 30}, {300, 30}, 5, 200);
    EXPECT_EQ(dismissible().offset(), 0) << "towards the end is not allowed";
    EXPECT_TRUE(names("top").empty());
}

TEST_F(Dismissible, ThresholdsNameSeveralDirectionsInOneKey)
{
    struct Case {
        const char* json;
        std::map<DismissibleControl::Direction, double> expected;
    };
    using D = DismissibleControl::Direction;
    const std::vector<Case> cases{
        {R"({"startToEnd, EndToStart": 0.3})", {{D::startToEnd, 0.3}, {D::endToStart, 0.3}}},
        {R"({"up": 0.5, "none": 0.1, "sideways": 0.2})", {{D::up, 0.5}}},
        {R"({"down": "far"})", {{D::down, 0.0}}},
        {R"([0.3])", {}},
        {R"({broken)", {}},
    };
    for (const auto& c : cases) {
        // parseThresholds is static and reads only the control's attributes, so a bare Control
        // with an id is enough.
        Control control;
        control.id = "d";
        control.attrs.set("dismissthresholds", c.json);
        EXPECT_EQ(DismissibleControl::parseThresholds(control), c.expected) << c.json;
    }
}

TEST_F(Dismissible, TheConfirmationIsAskedAndItsAnswerDecides)
{
    struct Case {
        const char* answer; // nullptr: no answer before the time-out
        bool dismissed;
    };
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"maybe", false}, Case{nullptr, false}}) {
        backend.events.clear();
        // An answered case gets a time-out of 300 s so it cannot fire first; the unanswered case
        // gets 1 s, well inside waitFor's 5 s.
        DismissibleControl::setConfirmTimeout(std::chrono::milliseconds(c.answer ? 300'000 : 1000));
        showDismissible(R"(,"ondismiss":"true","onconfirmdismiss":"true")");
        // 200 of 400 pixels towards the start is 0.5, enough to ask for confirmation in direction
        // endToStart.
        drag({300, 30}, {100, 30}, 5, 200);
        EXPECT_EQ(texts("top", "confirm_dismiss"), std::vector<std::string>{"endToStart"});
        EXPECT_TRUE(dismissible().awaitingConfirmation());
        EXPECT_TRUE(find("top")->control()->state.contains("confirm_dismiss")) << "the pending answer is kept";
        EXPECT_EQ(dismissible().offset(), -400) << "slid out while it waits";
        if (c.answer)
            invoke("top", "confirm_dismiss", {{"dismiss", c.answer}});
        else
            EXPECT_TRUE(waitFor([&] { return !dismissible().awaitingConfirmation(); }, 5000));
        settle();
        EXPECT_EQ(dismissible().collapsed(), c.dismissed) << (c.answer ? c.answer : "time-out");
        EXPECT_EQ(texts("top", "dismiss").size(), c.dismissed ? 1u : 0u);
        if (!c.dismissed)
            EXPECT_EQ(dismissible().offset(), 0) << "springs back";
        EXPECT_FALSE(find("top")->control()->state.contains("confirm_dismiss"));
        if (c.answer)
            EXPECT_FALSE(backend.methods.contains("top")) << "unsubscribed until the next build";
    }
    // The time-out is static and would carry over into later tests, so it is set back to the
    // default.
    DismissibleControl::setConfirmTimeout(std::chrono::milliseconds(DismissibleControl::kConfirmTimeoutMs));
}

TEST_F(Dismissible, TheCollapseReportsResizeAndTheKeyboardDismisses)
{
    // A resize duration of 100 ms animates the collapse, so the dismiss event is waited for
    // instead of expected at once.
    showDismissible(R"(,"ondismiss":"true","onresize":"true","resizeduration":"100")");
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(find("top")->item()->hasActiveFocus());
    // With the dismissible focused, Delete dismisses in direction endToStart.
    QTest::keyClick(&window, Qt::Key_Delete);
    EXPECT_TRUE(waitFor([&] { return !texts("top", "dismiss").empty(); }, 3000));
    EXPECT_EQ(texts("top", "dismiss"), std::vector<std::string>{"endToStart"});
    EXPECT_GE(names("top").size(), 2u);
    EXPECT_EQ(names("top").front(), "resize");
}

TEST_F(Dismissible, MissingContentShowsTheError)
{
    showPage(R"("top":{"i":"top","p":"v","t":"dismissible","c":[]})");
    bool shown = false;
    for (QQuickItem* child : find("top")->item()->childItems())
        shown |= child->isVisible() && child->property("message").toString() == DismissibleControl::kMissingContent;
    EXPECT_TRUE(shown);
}

TEST_F(GesturesFixture, AReorderableDraggableMovesItsItemInTheList)
{
    std::string ids, records;
    // Four rows r0 to r3, each 50 high, each hold a reorderable draggable h<n> with index n around
    // a 40 × 40 handle box.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        // Only the first id comes without a leading comma.
        ids += (i ? ",\"r" : "\"r") + n + "\"";
        // Each record starts with a comma, because it is appended after top's record.
        records += R"(,"r)" + n + R"(":{"i":"r)" + n + R"(","p":"top","t":"row","c":["h)" + n + R"("],"height":"50"},
            "h)" + n + R"(":{"i":"h)" + n + R"(","p":"r)" + n + R"(","t":"reorderabledraggable","c":["hc)" + n + R"("],"index":")" + n + R"("},)" +
                   box("hc" + n, "h" + n, "content", 40, 40);
    }
    // The default drag handles are turned off, so only the hc boxes start a reorder.
    showPage(R"("top":{"i":"top","p":"v","t":"reorderablelistview","c":[)" + ids + R"(],"showdefaultdraghandles":"false","height":"400","width":"300"})" + records);
    const QPointF handle = sceneRect("hc0").center();
    // 120 pixels over rows 50 high is 2.4 rows; the test expects item 0 to land at index 2.
    drag(handle, handle + QPointF(0, 120), 6);
    EXPECT_EQ(texts("top", "reorder_start"), std::vector<std::string>{R"({"old":0})"});
    EXPECT_EQ(texts("top", "reorder"), std::vector<std::string>{R"({"new":2,"old":0})"});

    // A non-numeric index replaces h1's content with the error text checked below.
    update("h1", R"("index":"x")");
    bool shown = false;
    for (QQuickItem* child : find("h1")->item()->childItems())
        shown |= child->isVisible() && child->property("message").toString() == "ReorderableDraggable.index is invalid";
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace kelvane::ui
