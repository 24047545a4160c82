/*
 * Drives gesture and accessibility controls in a real window: each test builds a page from JSON
 * records, acts on it through control methods, wheel, mouse, keyboard or accessibility actions,
 * and then checks the viewer's transform, the accessible interface or the event names the fixture
 * records per control. The Viewer fixture shows a 400 × 300 interactive viewer over content of the
 * same size. The Semantics tests and the plain fixture cover semantics nodes, merged semantics and
 * a transparent pointer.
 */
#include "gestures_fixture.h"

#include "ui/controls/gestures/interactive_viewer_control.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace kelvane::ui {
namespace {

using testing::GesturesFixture;
using Transform = InteractiveViewerControl::Transform;

class Viewer : public GesturesFixture {
protected:
    // A 400 × 300 viewer "top" over a box "c" of the same size.
    void showViewer(const std::string& attrs)
    {
        // attrs is spliced in just before the viewer record's closing brace, so it must be empty
        // or start with a comma, as in ,"maxscale":"3".
        showPage(R"("top":{"i":"top","p":"v","t":"interactiveviewer","c":["c"],"width":"400","height":"300")" + attrs +
                 R"(},"c":{"i":"c","p":"top","n":"content","t":"container","c":[],"bgcolor":"blue"})");
    }
    // Looks the control up by id each time, so every call reads the transform as it stands at that
    // moment.
    [[nodiscard]] Transform transform() { return dynamic_cast<InteractiveViewerControl*>(find("top"))->transform(); }
    void wheelAt(QPoint at, int angle)
    {
        // Sends only a vertical angle delta and no pixel delta; 120 is one notch, and in these
        // tests a positive angle zooms in.
        QWheelEvent event(at, at, {}, {0, angle}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &event);
        // Settles after the event so the caller reads the transform that results from it.
        settle();
    }
};

TEST_F(Viewer, SavedStateOutlivesAReset)
{
    showViewer("");
    invoke("top", "zoom", {{"factor", "2"}});
    EXPECT_EQ(transform(), (Transform{2, 0, 0}));
    invoke("top", "save_state", {});
    invoke("top", "reset", {});
    EXPECT_EQ(transform(), Transform{});
    invoke("top", "restore_state", {});
    EXPECT_EQ(transform(), (Transform{2, 0, 0}));
    invoke("top", "pan", {{"dx", "10"}, {"dy", "-5"}});
    // Pan amounts are multiplied by the scale: at scale 2, dx 10 becomes x 20 and dy -5 becomes y
    // -10.
    EXPECT_EQ(transform(), (Transform{2, 20, -10})) << "in the content's own pixels";
}

TEST_F(Viewer, MethodsWithBadArgumentsChangeNothing)
{
    showViewer("");
    // Covers a missing factor, a factor that is not a number and a negative factor; each call must
    // leave the transform alone.
    for (const MethodArguments& args : {MethodArguments{}, MethodArguments{{"factor", "big"}}, MethodArguments{{"factor", "-1"}}})
        invoke("top", "zoom", args);
    // A pan without dy and a pan with a dy that is not a number are both ignored.
    invoke("top", "pan", {{"dx", "3"}});
    invoke("top", "pan", {{"dx", "3"}, {"dy", "x"}});
    invoke("top", "restore_state", {}); // nothing saved
    invoke("top", "unknown", {{"a", "b"}});
    EXPECT_EQ(transform(), Transform{});
}

TEST_F(Viewer, AResetWithADurationAnimatesBack)
{
    showViewer("");
    invoke("top", "zoom", {{"factor", "2"}});
    invoke("top", "reset", {{"duration", "100"}});
    // Right after the call the scale is still 2; waitFor then polls for up to 3000 ms until the
    // identity transform is reached.
    EXPECT_EQ(transform().scale, 2) << "not at once";
    EXPECT_TRUE(waitFor([&] { return transform() == Transform{}; }, 3000));
}

TEST_F(Viewer, TheWheelZoomsAboutThePointerWithinTheLimits)
{
    showViewer(R"(,"maxscale":"3")");
    wheelAt({100, 100}, 120 * 4); // four notches away from the user: zoom in
    const Transform t = transform();
    // Four notches give exp(4 × 50 / 200) = e ≈ 2.718, which is still below the limit of 3.
    EXPECT_NEAR(t.scale, std::exp(4 * 50.0 / 200), 1e-9);
    // The content point under the pointer maps to t.x + 100 × scale on screen; keeping that at 100
    // means t.x = 100 − 100e ≈ −171.8.
    EXPECT_NEAR(t.x + 100 * t.scale, 100, 1e-9) << "the point under the pointer stays";
    // Ten more bursts would go far past 3, so the scale must end clamped at exactly the maximum.
    for (int i = 0; i < 10; ++i)
        wheelAt({100, 100}, 120 * 4);
    EXPECT_EQ(transform().scale, 3);
    // Twenty zoom-out bursts stop at 1, because content the size of the viewport must still cover
    // it when there is no margin.
    for (int i = 0; i < 20; ++i)
        wheelAt({100, 100}, -120 * 4);
    EXPECT_EQ(transform().scale, 1) << "never smaller than the viewport without a margin";
    // The start event's payload is compared as exact JSON text, so key order and number formatting
    // both matter.
    EXPECT_EQ(names("top").front(), "interaction_start");
    EXPECT_EQ(data("top", "interaction_start")[0].dump(),
              R"({"pc":1,"fp_x":100.0,"fp_y":100.0,"lfp_x":100.0,"lfp_y":100.0})");
}

TEST_F(Viewer, DraggingPansInsideTheBoundary)
{
    showViewer(R"(,"boundarymargin":"50")");
    // The drag moves by (100, 50), but a boundary margin of 50 clamps the translation to (50, 50).
    drag({200, 150}, {300, 200}, 5);
    EXPECT_EQ(transform(), (Transform{1, 50, 50})) << "no further than the margin";
    drag({200, 150}, {2, 2}, 5); // (0, 0) would be QTest's "the window's centre"

    // The second drag, by (−198, −148), is clamped at the opposite margin.
    EXPECT_EQ(transform(), (Transform{1, -50, -50}));
    const auto n = names("top");
    // Each of the two drags reports exactly one start and one end.
    EXPECT_EQ(std::count(n.begin(), n.end(), "interaction_start"), 2);
    EXPECT_EQ(std::count(n.begin(), n.end(), "interaction_end"), 2);
}

TEST_F(Viewer, ScaleLimitsTheWrongWayRoundFallBackToTheDefaults)
{
    // Here the minimum is larger than the maximum, so both limits are dropped and the defaults are
    // used instead.
    showViewer(R"(,"minscale":"3","maxscale":"2")");
    auto* viewer = dynamic_cast<InteractiveViewerControl*>(find("top"));
    EXPECT_EQ(viewer->minScale(), InteractiveViewerControl::kDefaultMinScale);
    EXPECT_EQ(viewer->maxScale(), InteractiveViewerControl::kDefaultMaxScale);
}

TEST_F(Viewer, TheKeyboardZoomsAndPans)
{
    showViewer("");
    // The key checks below need keyboard focus on the viewer, so the test stops if Tab does not
    // give it focus.
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(find("top")->item()->hasActiveFocus());
    QTest::keyClick(&window, Qt::Key_Plus);
    EXPECT_NEAR(transform().scale, InteractiveViewerControl::kKeyZoom, 1e-9);
    const double x = transform().x;
    QTest::keyClick(&window, Qt::Key_Right);
    // The Right key moves the view right, which shifts the content left, so x drops by kKeyPan.
    EXPECT_NEAR(transform().x, x - InteractiveViewerControl::kKeyPan, 1e-9);
    QTest::keyClick(&window, Qt::Key_0);
    EXPECT_EQ(transform(), Transform{});
}

TEST_F(Viewer, WithoutContentTheErrorShowsInside)
{
    showPage(R"("top":{"i":"top","p":"v","t":"interactiveviewer","c":[],"width":"400","height":"300"})");
    auto errors = find("top")->item()->findChildren<QQuickItem*>();
    bool shown = false;
    // Searches the children of the viewer's first child item for a visible one whose message
    // property is the missing-content text.
    for (QQuickItem* item : find("top")->item()->childItems().front()->childItems())
        shown |= item->isVisible() && item->property("message").toString() == InteractiveViewerControl::kMissingContent;
    EXPECT_TRUE(shown);
}

class Semantics : public GesturesFixture {};

TEST_F(Semantics, TheNodeHasItsRoleNameStatesAndActions)
{
    showPage(R"("top":{"i":"top","p":"v","t":"semantics","c":["c"],"label":"Volume","value":"40 %","hint":"Adjusts the sound",
        "slider":"true","onincrease":"true","ondecrease":"true","onclick":"true","selected":"true"},
        "c":{"i":"c","p":"top","n":"content","t":"container","c":[],"width":"100","height":"40"})");
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(find("top")->item());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Slider);
    EXPECT_EQ(node->text(QAccessible::Name), "Volume");
    // The description joins the value and the hint with a comma and a space.
    EXPECT_EQ(node->text(QAccessible::Description), "40 %, Adjusts the sound");
    EXPECT_TRUE(node->state().selected);
    EXPECT_TRUE(node->state().focusable);
    QAccessibleActionInterface* actions = node->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Each accessibility action records an event named after it, in the order the actions ran.
    EXPECT_EQ(names("top"), (std::vector<std::string>{"increase", "decrease", "click"}));

    // Clears the events so that the check below sees only what the keyboard produced.
    backend.events.clear();
    QTest::keyClick(&window, Qt::Key_Tab);
    // Up triggers increase and Return triggers click; no decrease is expected.
    QTest::keyClick(&window, Qt::Key_Up);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(names("top"), (std::vector<std::string>{"increase", "click"}));

    // The update turns the slider into a checked checkbox; the same node pointer is queried again
    // and must reflect the new role and state.
    update("top", R"("slider":"false","checked":"true","disabled":"true")");
    EXPECT_EQ(node->role(), QAccessible::CheckBox);
    EXPECT_TRUE(node->state().checked);
    backend.events.clear();
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(names("top").empty()) << "a disabled node performs nothing";
}

TEST_F(Semantics, MergedPartsReadAsOneNode)
{
    showPage(R"("top":{"i":"top","p":"v","t":"mergesemantics","c":["r"]},
        "r":{"i":"r","p":"top","n":"content","t":"row","c":["a","b"]},
        "a":{"i":"a","p":"r","t":"text","c":[],"value":"Wi-Fi"},
        "b":{"i":"b","p":"r","t":"text","c":[],"value":"Connected"})");
    settle();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(find("top")->item());
    ASSERT_NE(node, nullptr);
    // The two text children read as a single name, joined by a space in child order.
    EXPECT_EQ(node->text(QAccessible::Name), "Wi-Fi Connected");
}

TEST_F(GesturesFixture, ATransparentPointerLetsTheClickThroughToWhatIsBelow)
{
    // "above" is 100 × 100 at the top left, inside the transparent pointer and over "below", so
    // the click at (50, 50) lands on both.
    showPage(R"("top":{"i":"top","p":"v","t":"stack","c":["below","tp"],"width":"300","height":"200"},
        "below":{"i":"below","p":"top","t":"container","c":[],"width":"300","height":"200","bgcolor":"blue","onclick":"true"},
        "tp":{"i":"tp","p":"top","t":"transparentpointer","c":["above"]},
        "above":{"i":"above","p":"tp","n":"content","t":"container","c":[],"width":"100","height":"100","bgcolor":"red","onclick":"true"})");
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(50, 50));
    settle();
    EXPECT_EQ(names("above"), std::vector<std::string>{"click"});
    // The click reaches "below" too, because the transparent pointer does not stop it at "above".
    EXPECT_EQ(names("below"), std::vector<std::string>{"click"});
}

} // namespace
} // namespace kelvane::ui
