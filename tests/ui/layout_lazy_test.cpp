// Scrolling columns and rows that build their children as they come near the viewport: what is
// built, scrolling over children not measured yet, scroll_to, auto-scroll, and Tab into children
// that were off screen.
#include "ui_fixture.h"

#include "ui/layout/lazy_flex_layout.h"

#include <QTest>

#include <functional>

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

// A default Child is a text label. `attrs` is pasted as raw JSON, so it must begin with a comma.
struct Child {
    std::string type = "text";
    std::string attrs; // beyond the type's own text
};

class LayoutLazy : public testing::UiFixture {
protected:
    // A view whose only child "s" (a column or row with `attrs`) fills it, holding one child per
    // entry of `children`, ids "c0", "c1", …, and `after` (a button "after" past the column) when set.
    void showColumn(const std::string& type, const std::string& attrs, const std::vector<Child>& children,
                    bool after = false, const std::string& extraRecords = "")
    {
        // Ids are "c0", "c1", and so on, in the order of `children`, and they are joined with
        // commas inside s's "c" array.
        std::string ids;
        std::string records;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const std::string id = "c" + std::to_string(i);
            ids += (i ? "," : "") + ("\"" + id + "\"");
            const Child& c = children[i];
            // Labels get "value":"Label i" and other types get "text":"Button i". For example, a
            // default child at index 3 gives
            // `,"c3":{"i":"c3","p":"s","t":"text","c":[],"value":"Label 3"}`.
            std::string text = c.type == "text" ? R"(,"value":"Label )" + std::to_string(i) + "\""
                                                : R"(,"text":"Button )" + std::to_string(i) + "\"";
            // The generated text is dropped when attrs bring their own value, and it is never
            // added to a container.
            if (c.attrs.find("\"value\"") != std::string::npos || c.type == "container")
                text.clear();
            // An empty children array is added unless attrs set "c" themselves, as a container
            // holding "x" does.
            const std::string kids = c.attrs.find("\"c\":") == std::string::npos ? R"(,"c":[])" : "";
            records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":")" + c.type + "\"" + kids + text +
                       c.attrs + "}";
        }
        const std::string afterRecord =
            after ? R"(,"after":{"i":"after","p":"v","t":"filledbutton","c":[],"text":"After"})" : "";
        // The view has no padding or spacing and s expands, so s starts at scene position 0. The
        // optional "after" button follows s in the view.
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s")" + std::string(after ? R"(,"after")" : "") +
                           R"(],"padding":"0","spacing":"0"},
            "s":{"i":"s","p":"v","t":")" + type + R"(","c":[)" + ids + R"(],"expand":"1")" + attrs + "}" + records +
                           afterRecord + extraRecords);
    }
    // Returns null if the item is not a LazyFlexLayoutItem.
    [[nodiscard]] LazyFlexLayoutItem* layout() const { return qobject_cast<LazyFlexLayoutItem*>(find("s")->item()); }
    // Counts only the child elements s holds now, not the number of records sent.
    [[nodiscard]] std::size_t built() const { return find("s")->children().size(); }
    // Whether the child's item is drawn inside the 600-pixel viewport.
    [[nodiscard]] bool onScreen(const std::string& id) const
    {
        // A child that is not built, or whose item is hidden, counts as off screen.
        const ControlElement* e = find(id);
        if (!e || !e->item()->isVisible())
            return false;
        const QRectF r = sceneRect(id);
        // Half a pixel of slack allows for fractional positions at the edges.
        return r.top() >= -0.5 && r.bottom() <= 600.5;
    }
    void wheel(int notches, QPointF at = {5, 300}) // on the labels, at their left edge
    {
        // Each notch is a -120 angle delta, so a positive count scrolls the content up. The tests
        // expect 60 pixels per notch.
        QWheelEvent event(at, window.mapToGlobal(at), {}, QPoint(0, -120 * notches), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &event);
        settle();
    }
    void scrollMethod(const std::string& params, int callId)
    {
        // The call goes through the "method" attribute as a JSON string, and dump() adds the
        // quoting and escaping. For example, params {"offset":0} with id 1 yields the string
        // {"n":"scroll_to","p":{"offset":0},"id":1}.
        const std::string method = R"({"n":"scroll_to","p":)" + params + ",\"id\":" + std::to_string(callId) + "}";
        update("s", "\"method\":" + nlohmann::json(method).dump());
        QCoreApplication::processEvents(); // the scroll runs after the frame
        settle();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        // Settle, process events, then settle again, so that focus leaving or entering the column
        // has finished before the test checks it.
        QTest::keyClick(&window, k, modifiers);
        settle();
        QCoreApplication::processEvents(); // focus passing on from an edge of the window runs next
        settle();
    }
    // Focus on the control's button, as a click or Tab gives it.
    void focusOn(const std::string& id)
    {
        // A depth-first, pre-order search, starting with the control's own item, for the first
        // item that takes Tab focus.
        std::function<QQuickItem*(QQuickItem*)> stop = [&](QQuickItem* item) -> QQuickItem* {
            if (item->activeFocusOnTab())
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = stop(child))
                    return found;
            return nullptr;
        };
        QQuickItem* button = stop(find(id)->item());
        ASSERT_TRUE(button);
        button->forceActiveFocus(Qt::TabFocusReason);
        settle();
    }
    [[nodiscard]] bool focused(const std::string& id) const
    {
        const ControlElement* e = find(id);
        QQuickItem* at = window.activeFocusItem();
        // True when the active focus item is the control's item itself or any item inside it.
        return e && at && (at == e->item() || e->item()->isAncestorOf(at));
    }

    // Default children only, which gives `count` text labels.
    static std::vector<Child> labels(int count) { return std::vector<Child>(std::size_t(count)); }
};

struct BuildCase {
    const char* what;
    const char* type;
    const char* attrs;
    bool lazy;
};

TEST_F(LayoutLazy, OnlyAScrollingColumnOrRowThatDoesNotWrapBuildsLazily)
{
    const BuildCase cases[] = {
        {"a scrolling column", "column", R"(,"scroll":"auto")", true},
        {"a scrolling row", "row", R"(,"scroll":"always")", true},
        {"a column without a scroll mode (every child is placed, or cut off)", "column", "", false},
        {"a wrapping column (runs need every child's size)", "column", R"(,"scroll":"auto","wrap":"true")", false},
    };
    for (const auto& c : cases) {
        // There are 2000 labels each case. A lazy column builds between 10 and 100 of them, and
        // any other column builds all 2000.
        showColumn(c.type, c.attrs, labels(2000));
        if (c.lazy) {
            EXPECT_GT(built(), 10u) << c.what << ": the viewport is filled";
            EXPECT_LT(built(), 100u) << c.what << ": only near the viewport";
            EXPECT_TRUE(layout()->windowed()) << c.what;
            EXPECT_TRUE(onScreen("c0")) << c.what;
        } else {
            EXPECT_EQ(built(), 2000u) << c.what;
        }
    }
}

TEST_F(LayoutLazy, AShortScrollingColumnLaysOutAsAPlainOneWithItsAlignment)
{
    // The two 100-pixel containers total 200 pixels, which fits the 600-pixel viewport, so the
    // column is not windowed.
    showColumn("column", R"(,"scroll":"auto","alignment":"center","spacing":"0")",
               {Child{"container", R"(,"height":"100")"}, Child{"container", R"(,"height":"100")"}});
    EXPECT_FALSE(layout()->windowed()) << "everything fits";
    EXPECT_EQ(sceneRect("c0").top(), 200) << "centred: (600 - 200) / 2";
    EXPECT_EQ(sceneRect("c1").top(), 300);
}

TEST_F(LayoutLazy, WheelingBuildsWhatComesIntoViewKeepsTheRestAndReportsScrolls)
{
    showColumn("column", R"(,"scroll":"auto","onscroll":"true","onscrollinterval":"-1")", labels(10000));
    const std::size_t first = built();
    // All labels are one line long, so the gap between the first two gives the step used for every
    // estimate below.
    const double labelStep = sceneRect("c1").top() - sceneRect("c0").top();
    EXPECT_NEAR(layout()->contentExtent(), 10000 * labelStep - 10, 1) << "every label measures as the first did";

    wheel(20); // 20 notches of 60 pixels
    EXPECT_NEAR(layout()->scrollOffset(), 1200, 0.5);
    EXPECT_GT(built(), first) << "the children scrolled into view were built";
    EXPECT_TRUE(find("c0")) << "built elements near the window stay";
    EXPECT_FALSE(find("c0")->item()->isVisible()) << "but one out of view is not drawn";
    // The +1 skips the label that may be partly cut at the top. For example, a 20-pixel step gives
    // int(60) + 1 = 61.
    const int topIndex = int(1200 / labelStep) + 1;
    EXPECT_TRUE(onScreen("c" + std::to_string(topIndex)));

    // The last event sent must be onScroll. Its "p" and "maxse" fields equal the layout's offset
    // and maximum extent.
    ASSERT_FALSE(backend.events.empty());
    const auto last = nlohmann::json::parse(*backend.events.back().data);
    EXPECT_EQ(backend.events.back().name, "onScroll");
    EXPECT_DOUBLE_EQ(last["p"].get<double>(), layout()->scrollOffset());
    EXPECT_DOUBLE_EQ(last["maxse"].get<double>(), layout()->maxScrollExtent());
}

TEST_F(LayoutLazy, ChildrenMeasuredLateDoNotMoveWhatIsUnderThePointer)
{
    // Every tenth label is five lines tall: the estimate (the first label's one line) is wrong
    // for them until they are built.
    std::vector<Child> children(3000);
    for (std::size_t i = 10; i < children.size(); i += 10)
        children[i] = Child{"text", R"(,"value":"one\ntwo\nthree\nfour\nfive")"};
    showColumn("column", R"(,"scroll":"auto")", children);
    // Jump far down first, so that the tall labels above the viewport are still unbuilt when the
    // wheel brings them in.
    scrollMethod(R"({"offset":30000})", 1);
    // Scrolling back up builds the tall labels above: each notch moves the content by 60 pixels
    // exactly, whatever they measure.
    std::string anchor;
    // The anchor is the first child found fully inside the viewport after the jump.
    for (int i = 0; i < 3000 && anchor.empty(); ++i)
        if (onScreen("c" + std::to_string(i)))
            anchor = "c" + std::to_string(i);
    ASSERT_FALSE(anchor.empty());
    for (int notch = 0; notch < 8; ++notch) {
        const double before = sceneRect(anchor).top();
        const std::size_t builtBefore = built();
        wheel(-1);
        EXPECT_NEAR(sceneRect(anchor).top(), before + 60, 0.5) << "notch " << notch;
        // Scrolling back never lets go of children already built near the viewport.
        EXPECT_GE(built(), builtBefore);
    }
}

TEST_F(LayoutLazy, ChildrenFarFromTheViewportGoAndComeBackWhereTheyWere)
{
    // Every label is one line, so the index on screen after scrolling can be computed from the
    // first step.
    showColumn("column", R"(,"scroll":"auto")", labels(10000));
    const QRectF top = sceneRect("c0");
    const double labelStep = sceneRect("c1").top() - top.top();
    std::size_t most = 0;
    // 40 pages of 600 pixels each reach an offset of 24000.
    for (int page = 0; page < 40; ++page) {
        wheel(10); // 600 pixels: the viewport's length
        most = std::max(most, built());
    }
    EXPECT_FALSE(find("c0")) << "far behind the viewport: let go";
    EXPECT_LT(most, 200u) << "the built children stay a few viewports' worth, not every one passed";
    EXPECT_TRUE(onScreen("c" + std::to_string(int(24000 / labelStep) + 1)));

    // Going back to offset 0 must rebuild c0 at exactly its first rectangle.
    scrollMethod(R"({"offset":0})", 1);
    ASSERT_TRUE(find("c0")) << "built again on its way back";
    EXPECT_EQ(sceneRect("c0"), top);
    EXPECT_TRUE(onScreen("c0"));
}

enum class AfterUpdate { shown, shownOnceScrolledTo, extentGrew, builtAndFocused, gone };

struct ChildUpdateCase {
    const char* what;
    const char* id;    // c1 is built (on screen), c1500 and c1501 are not
    const char* attrs; // the update
    AfterUpdate expect;
};

TEST_F(LayoutLazy, AnUpdateToOneChildReachesItBuiltOrNot)
{
    // Each case starts a fresh column. c1500 carries the key "far" so that scroll_to can reach it,
    // and c1501 is a button so that it can take focus.
    const ChildUpdateCase cases[] = {
        {"a built child's new text shows", "c1", R"("value":"Changed")", AfterUpdate::shown},
        {"an unbuilt child's new text shows once it is scrolled to", "c1500", R"("value":"Changed")",
         AfterUpdate::shownOnceScrolledTo},
        {"an unbuilt child's own height counts before it is built", "c1500", R"("height":"500")",
         AfterUpdate::extentGrew},
        {"an unbuilt child asking for focus is built and takes it", "c1501", R"("focus":"1")",
         AfterUpdate::builtAndFocused},
        {"a child hidden leaves the column", "c1", R"("visible":"false")", AfterUpdate::gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Child> children = labels(2000);
        children[1500].attrs = R"(,"key":"far")";
        children[1501] = Child{"filledbutton", ""};
        showColumn("column", R"(,"scroll":"auto")", children);
        ASSERT_TRUE(find("c1"));
        ASSERT_FALSE(find("c1500"));
        const double extentBefore = layout()->contentExtent();
        // Recorded before the update to see whether c2 moves up once c1 is hidden.
        const double c2Before = sceneRect("c2").top();
        update(c.id, c.attrs);
        switch (c.expect) {
        case AfterUpdate::shown:
            EXPECT_EQ(find(c.id)->control()->attrString("value", ""), "Changed");
            break;
        case AfterUpdate::shownOnceScrolledTo:
            EXPECT_FALSE(find(c.id));
            scrollMethod(R"({"key":"far"})", 7);
            ASSERT_TRUE(find(c.id));
            EXPECT_EQ(find(c.id)->control()->attrString("value", ""), "Changed");
            EXPECT_TRUE(onScreen(c.id));
            break;
        case AfterUpdate::extentGrew:
            EXPECT_FALSE(find(c.id));
            EXPECT_GT(layout()->contentExtent(), extentBefore + 400);
            break;
        case AfterUpdate::builtAndFocused:
            ASSERT_TRUE(find(c.id));
            EXPECT_TRUE(focused(c.id));
            break;
        case AfterUpdate::gone:
            EXPECT_FALSE(find(c.id));
            EXPECT_LT(sceneRect("c2").top(), c2Before - 5) << "the children after it move up";
            break;
        }
    }
}

struct KeyCase {
    const char* what;
    const char* key;      // the key sent in scroll_to
    const char* keyedId;  // the control that carries it
    bool nested;          // inside a container child
};

TEST_F(LayoutLazy, ScrollToAKeyBuildsAndShowsAControlNotBuiltYet)
{
    const KeyCase cases[] = {
        {"a child of the column", "far", "c1500", false},
        {"a control inside a child", "inner", "x", true},
    };
    for (const auto& c : cases) {
        std::vector<Child> children = labels(3000);
        // In the nested case, c1500 is a container, and its child "x" is added through
        // extraRecords with the key "inner".
        children[1500] = c.nested ? Child{"container", R"(,"c":["x"])"} : Child{"text", R"(,"key":"far")"};
        showColumn("column", R"(,"scroll":"auto")", children, false,
                   c.nested ? R"(,"x":{"i":"x","p":"c1500","t":"text","n":"content","c":[],"value":"Inside","key":"inner"})"
                            : "");
        EXPECT_FALSE(find(c.keyedId)) << c.what << ": far below, not built";
        scrollMethod(std::string(R"({"key":")") + c.key + "\"}", 1);
            ASSERT_TRUE(find(c.keyedId)) << c.what;
        EXPECT_TRUE(onScreen(c.keyedId)) << c.what;
        // A keyed control ends at the top edge of the viewport, within one pixel.
        EXPECT_NEAR(sceneRect(c.keyedId).top(), 0, 1) << c.what << ": at the top of the viewport";
    }
}

TEST_F(LayoutLazy, ScrollToTheEndLandsOnTheLastChildOnceMeasured)
{
    std::vector<Child> children = labels(3000);
    // The last ten children are 90-pixel containers, taller than the estimate taken from the first
    // label.
    for (std::size_t i = 2990; i < 3000; ++i)
        children[i] = Child{"container", R"(,"height":"90")"}; // longer than the estimate
    showColumn("column", R"(,"scroll":"auto")", children);
    // The test expects offset -1 to scroll to the very end, and the end must be correct once these
    // children are measured.
    scrollMethod(R"({"offset":-1})", 1);
    EXPECT_DOUBLE_EQ(sceneRect("c2999").bottom(), 600);
    EXPECT_DOUBLE_EQ(layout()->scrollOffset(), layout()->maxScrollExtent());
}

TEST_F(LayoutLazy, AutoScrollEndsOnTheLastChildAndFollowsNewOnes)
{
    testing::AnimationClock clock;
    showColumn("column", R"(,"scroll":"auto","autoscroll":"true")", labels(2000));
    // The clock advances 2000 ms in 200 ms steps, with a settle after each, so the auto-scroll can
    // run to the end.
    for (int i = 0; i < 10; ++i)
        clock.advanceBy(200), settle();
    EXPECT_DOUBLE_EQ(sceneRect("c1999").bottom(), 600);

    // The new text "n" is added to s, so it becomes the last child, which auto-scroll must then
    // follow.
    receive(R"({"action":"addPageControls","payload":{"controls":[{"i":"n","p":"s","t":"text","c":[],"value":"New"}],"trimIDs":[]}})");
    settle();
    for (int i = 0; i < 10; ++i)
        clock.advanceBy(200), settle();
    EXPECT_DOUBLE_EQ(sceneRect("n").bottom(), 600);
}

TEST_F(LayoutLazy, TabReachesButtonsOffScreenInOrderBothWays)
{
    // Only c0 and c300 are buttons, and "after" is a button outside the column. Tab has to pass
    // over 299 unbuilt labels to reach c300.
    std::vector<Child> children = labels(400);
    children[0] = Child{"filledbutton", ""};
    children[300] = Child{"filledbutton", ""};
    showColumn("column", R"(,"scroll":"auto")", children, true);
    EXPECT_FALSE(find("c300")) << "far below: not built";
    focusOn("c0");
    struct Step {
        bool back;
        const char* focused;
    };
    // The order is Tab to c300, then out to "after", then Shift+Tab back to c300 and on to c0.
    const Step steps[] = {{false, "c300"}, {false, "after"}, {true, "c300"}, {true, "c0"}};
    for (const auto& step : steps) {
        key(Qt::Key_Tab, step.back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_TRUE(focused(step.focused)) << (step.back ? "Shift+Tab to " : "Tab to ") << step.focused;
        // "after" is outside the column, so it is not checked against the viewport.
        if (std::string(step.focused) != "after") {
            EXPECT_TRUE(onScreen(step.focused)) << step.focused << " scrolled into view";
        }
    }
}

TEST_F(LayoutLazy, AFocusedChildKeepsItsItemScrolledAwayAndAnAutofocusChildIsBuiltAtOnce)
{
    std::vector<Child> children = labels(600);
    children[2] = Child{"filledbutton", ""};
    // c500 sits far below the first screen, yet its autofocus has it built and focused on show.
    children[500] = Child{"filledbutton", R"(,"autofocus":"true")"};
    showColumn("column", R"(,"scroll":"auto")", children);
    ASSERT_TRUE(find("c500")) << "built at once: it asks for focus";
    EXPECT_TRUE(focused("c500"));
    EXPECT_TRUE(onScreen("c500")) << "and brought into view";

    scrollMethod(R"({"offset":0})", 1);
    focusOn("c2");
    // 100 notches is about 6000 pixels, which takes c2 far out of view while it holds focus.
    wheel(100);
    EXPECT_TRUE(focused("c2")) << "focus stays where it was";
    EXPECT_TRUE(find("c2")->item()->isVisible());
}

} // namespace
} // namespace kelvane::ui
