// Views and pagelets: slots by type and name, the content column, drawers kept in step with
// "open", back navigation confirmed by the Python side, the floating button's place.
#include "page_fixture.h"

#include "ui/layout/flex_layout.h"
#include "ui/page/fab_location.h"
#include "ui/page/pagelet_control.h"

#include <QTest>

namespace kelvane::ui {
namespace {

using testing::SentEvent;

class View : public testing::PageFixture {
protected:
    // Dereferences the view's scaffold without a check, so it is only for views that have been
    // built.
    ScaffoldItem& scaffold(const std::string& viewId = "v1") { return *view(viewId).scaffold(); }
    // A child of the view's content or one of its slots.
    ControlElement* element(const std::string& id, const std::string& viewId = "v1")
    {
        // Slots are searched first, because a control placed in a slot (app bar, drawer,
        // navigation bar) is reached through the view rather than through find; a control that was
        // not built is null from both.
        if (auto* slot = view(viewId).slotElement(id))
            return slot;
        return find(id);
    }
    QRectF rect(const std::string& id, const std::string& viewId = "v1")
    {
        // element() is dereferenced unchecked, so callers assert that the control exists before
        // measuring it, as the tests do with ASSERT_NE.
        QQuickItem* item = element(id, viewId)->item();
        // Mapping the item's own box to the scene gives window coordinates, so expectations can
        // use the 800 × 600 view directly.
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
};

TEST_F(View, TwoAppBarsUseTheLastAndAMisnamedDrawerIsContent)
{
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view","c":["ab1","ab2","d1","t1"]},
        "ab1":{"i":"ab1","p":"v1","t":"appbar"},
        "ab2":{"i":"ab2","p":"v1","t":"appbar","toolbarHeight":"70"},
        "d1":{"i":"d1","p":"v1","t":"navigationdrawer","n":"side"},
        "t1":{"i":"t1","p":"v1","t":"text","value":"Body"})");
    // With two app bars only the last, ab2, is built; ab1 is null from both the slot and find.
    EXPECT_EQ(element("ab1"), nullptr) << "the first app bar is not built";
    ASSERT_NE(element("ab2"), nullptr);
    // The app bar spans the full 800 width and takes its 70 from toolbarHeight.
    EXPECT_EQ(rect("ab2"), QRectF(0, 0, 800, 70));
    // The misnamed drawer sits in the content column, above the text, below the app bar.
    ASSERT_NE(element("d1"), nullptr);
    EXPECT_EQ(element("d1")->item()->parentItem(), view("v1").content());
    // 70 for the app bar plus 10, the top inset of the content column also seen in the spacing
    // test.
    EXPECT_GE(rect("d1").top(), 70 + 10);
    EXPECT_GT(rect("t1").top(), rect("d1").bottom());
}

TEST_F(View, NoGapsWithSpacingZeroOrSpaceBetween)
{
    struct Case {
        const char* attrs;
        double gap; // between the two content boxes
    };
    // Third case: spaceBetween pushes the boxes apart, 600 less 20 for the insets at top and
    // bottom less 2 × 50 for the boxes gives a gap of 480.
    for (const Case& c : {Case{R"("spacing":"0")", 0}, Case{R"("spacing":"25")", 25},
                          Case{R"("spacing":"25","verticalAlignment":"spaceBetween")", 600 - 20 - 2 * 50}}) {
        // Each case builds a fresh page, so nothing from the previous attributes carries over.
        page.reset();
        showPage(R"("v1")", std::string(R"("v1":{"i":"v1","p":"page","t":"view","c":["a","b"],)") + c.attrs + R"(},
            "a":{"i":"a","p":"v1","t":"container","width":"50","height":"50"},
            "b":{"i":"b","p":"v1","t":"container","width":"50","height":"50"})");
        EXPECT_DOUBLE_EQ(sceneRect("a").top(), 10) << c.attrs;
        EXPECT_DOUBLE_EQ(sceneRect("b").top() - sceneRect("a").bottom(), c.gap) << c.attrs;
    }
}

TEST_F(View, DrawerOpensFromOpenAndTheUserClosingItIsReported)
{
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view","c":["ds","de","t1"]},
        "ds":{"i":"ds","p":"v1","t":"navigationdrawer","n":"drawer_start"},
        "de":{"i":"de","p":"v1","t":"navigationdrawer","n":"drawer_end","open":"true"},
        "t1":{"i":"t1","p":"v1","t":"text","value":"Body"})");
    // The end drawer opens from the "open" in the first snapshot; opening completes on the event
    // loop, hence waitFor.
    ASSERT_TRUE(waitFor([&] { return scaffold().isDrawerOpen(ScaffoldItem::Drawer::end); }));
    EXPECT_TRUE(element("de")->item()->isVisible());
    // The end drawer sits against the right edge of the 800-wide view.
    EXPECT_DOUBLE_EQ(rect("de").right(), 800);

    update("ds", R"("open":"true")");
    ASSERT_TRUE(waitFor([&] { return scaffold().isDrawerOpen(ScaffoldItem::Drawer::start); }));
    EXPECT_FALSE(scaffold().isDrawerOpen(ScaffoldItem::Drawer::end)) << "one drawer at a time";
    // The drawer closed to make room is dismissed, so that its "open" does not bring it back.
    EXPECT_EQ(pageBackend.eventsNamed("dismiss"), (std::vector<SentEvent>{{"de", "dismiss", std::nullopt}}));
    // The dismiss also writes "open":"false" back into de's store record, so the record matches
    // what is shown.
    EXPECT_EQ(store.state().get("de")->attrString("open", ""), "false");
    settle();
    // After settling, that write-back has not disturbed the start drawer, which stays open.
    EXPECT_TRUE(scaffold().isDrawerOpen(ScaffoldItem::Drawer::start));
    // Cleared so the next checks count only the dismiss caused by the click.
    pageBackend.events.clear();

    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(700, 300)); // beside the drawer
    // A click outside the open start drawer closes it and reports that with a dismiss.
    ASSERT_TRUE(waitFor([&] { return !pageBackend.eventsNamed("dismiss").empty(); }));
    EXPECT_FALSE(scaffold().isDrawerOpen(ScaffoldItem::Drawer::start));
    EXPECT_EQ(pageBackend.eventsNamed("dismiss"), (std::vector<SentEvent>{{"ds", "dismiss", std::nullopt}}));
    EXPECT_EQ(store.state().get("ds")->attrString("open", ""), "false") << "the write-back reached the store";
    settle();
    // Settling again must not produce a second dismiss from the write-back itself.
    EXPECT_EQ(pageBackend.eventsNamed("dismiss").size(), 1u);

    // Because "open" was written back as false, setting it true again is a change and reopens the
    // drawer.
    update("ds", R"("open":"true")");
    EXPECT_TRUE(waitFor([&] { return scaffold().isDrawerOpen(ScaffoldItem::Drawer::start); })) << "opens again";
}

TEST_F(View, ConfirmPopRefusedKeepsTheViewAndAcceptedPopsIt)
{
    showPage(R"("v1","v2")", R"("v1":{"i":"v1","p":"page","t":"view"},
        "v2":{"i":"v2","p":"page","t":"view","route":"/edit","canPop":"false","onConfirmPop":"true"})");
    // Alt+Left asks to go back; since v2 has canPop false and onConfirmPop, the pop waits for an
    // answer instead of happening.
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return !pageBackend.eventsNamed("confirm_pop").empty(); }));
    EXPECT_EQ(pageBackend.eventsNamed("confirm_pop"), (std::vector<SentEvent>{{"v2", "confirm_pop", std::nullopt}}));

    // invoke plays the Python side answering through the method registered for v2.
    ASSERT_TRUE(pageBackend.invoke("v2", "confirm_pop", {{"shouldPop", "false"}}));
    settle();
    // Refused: v2 stays on top and no view_pop goes out.
    EXPECT_EQ(pageControl().navigator()->top()->viewId, "v2");
    EXPECT_TRUE(pageBackend.eventsNamed("view_pop").empty());
    EXPECT_FALSE(pageBackend.methods.contains("v2")) << "the handler goes after answering";

    update("v2", R"("bgcolor":"red")"); // the next build registers it again
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
    // The count reaches 2 because the event from the first attempt was not cleared.
    ASSERT_TRUE(waitFor([&] { return pageBackend.eventsNamed("confirm_pop").size() == 2; }));
    ASSERT_TRUE(pageBackend.invoke("v2", "confirm_pop", {{"shouldPop", "true"}}));
    // Accepted: the page sends view_pop carrying v2's route, and the navigator's top becomes v1.
    EXPECT_EQ(pageBackend.eventsNamed("view_pop"), (std::vector<SentEvent>{{"page", "view_pop", "/edit"}}));
    EXPECT_EQ(pageControl().navigator()->top()->viewId, "v1");
}

TEST_F(View, FloatingButtonByOffsetAndByName)
{
    struct Case {
        const char* location;
        QPointF topLeft; // of a 56 × 56 button in an 800 × 600 view
    };
    // An offset object puts the button's top left at the view size less the offset, 800 − 100 =
    // 700 and 600 − 100 = 500; centerFloat gives (800 − 56) / 2 = 372 across and 600 − 16 − 56 =
    // 528 down; miniStartTop sits 12 from the left and half its 56 height above the view; an
    // unknown name lands where endFloat does.
    for (const Case& c : {Case{R"({\"x\": 100, \"y\": 100})", {700, 500}},
                          Case{"centerFloat", {(800 - 56) / 2.0, 600 - 16 - 56}},
                          Case{"endFloat", {800 - 16 - 56, 600 - 16 - 56}},
                          Case{"miniStartTop", {12, -28}},
                          Case{"nonsense", {800 - 16 - 56, 600 - 16 - 56}}}) {
        page.reset();
        showPage(R"("v1")", std::string(R"("v1":{"i":"v1","p":"page","t":"view","c":["f"],"floatingActionButtonLocation":")") +
                            c.location + R"("},
            "f":{"i":"f","p":"v1","t":"container","n":"fab","width":"56","height":"56","bgcolor":"red"})");
        // Settled before measuring so the floating button has been placed.
        settle();
        EXPECT_EQ(rect("f").topLeft(), c.topLeft) << c.location;
    }
}

TEST_F(View, BottomNavigationTakesTheBottomAndTheBodyTheRest)
{
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view","c":["bb","nb","t1"]},
        "bb":{"i":"bb","p":"v1","t":"bottomappbar"},
        "nb":{"i":"nb","p":"v1","t":"navigationbar"},
        "t1":{"i":"t1","p":"v1","t":"text","value":"Body"})");
    // navigationbar and bottomappbar compete for the bottom; only the navigation bar is built.
    EXPECT_EQ(element("bb"), nullptr) << "the navigation bar wins over the bottom app bar";
    const QRectF bar = rect("nb");
    EXPECT_DOUBLE_EQ(bar.bottom(), 600);
    EXPECT_GT(bar.height(), 0);
    // The body ends above the bar, so the bar takes its height from the content column rather than
    // covering it.
    EXPECT_LT(rect("t1").bottom(), bar.top());
}

TEST_F(View, PageletNeedsContentAndPlacesItsPartsByName)
{
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view","c":["pl","pl2"],"spacing":"0"},
        "pl":{"i":"pl","p":"v1","t":"pagelet","width":"400","height":"100","c":["x"]},
        "x":{"i":"x","p":"pl","t":"text","value":"no name"},
        "pl2":{"i":"pl2","p":"v1","t":"pagelet","width":"400","height":"300","c":["c1","ab","dr"]},
        "c1":{"i":"c1","p":"pl2","t":"container","n":"content","bgcolor":"blue"},
        "ab":{"i":"ab","p":"pl2","t":"appbar","n":"appbar","toolbarHeight":"40"},
        "dr":{"i":"dr","p":"pl2","t":"navigationdrawer","n":"drawer","open":"true"})");
    // pl has a child but none named "content", so its child x is not built and the scaffold shows
    // an error instead.
    auto* empty = dynamic_cast<PageletControl*>(find("pl"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(find("x"), nullptr);
    bool errorShown = false;
    // The error is found by the message property of any scaffold child being equal to
    // kMissingContent.
    for (QQuickItem* child : empty->scaffold()->childItems())
        errorShown |= child->property("message").toString() == PageletControl::kMissingContent;
    EXPECT_TRUE(errorShown);

    auto* pagelet = dynamic_cast<PageletControl*>(find("pl2"));
    ASSERT_NE(pagelet, nullptr);
    ASSERT_NE(pagelet->slotElement("ab"), nullptr);
    // Measuring from pl2's own box keeps the checks independent of where the column places it
    // below pl.
    const QRectF box = sceneRect("pl2");
    QQuickItem* appBar = pagelet->slotElement("ab")->item();
    // The appbar slot takes the pagelet's top 40, from toolbarHeight, across its full 400 width.
    EXPECT_EQ(appBar->mapRectToScene(QRectF(0, 0, appBar->width(), appBar->height())),
              QRectF(box.left(), box.top(), 400, 40));
    // The content fills what remains: 300 − 40 = 260.
    EXPECT_EQ(sceneRect("c1"), QRectF(box.left(), box.top() + 40, 400, 260));
    EXPECT_TRUE(waitFor([&] { return pagelet->scaffold()->isDrawerOpen(ScaffoldItem::Drawer::start); }));
    // drawerOpened is read from pl2's own store record as a bool; std::any_cast throws if it holds
    // another type.
    EXPECT_TRUE(std::any_cast<bool>(store.state().get("pl2")->state.at("drawerOpened")))
        << "a pagelet keeps its drawer flags in its own record";
}

} // namespace
} // namespace kelvane::ui
