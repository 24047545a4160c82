/*
 * Tests the gesture detector control around a 200 × 100 box at the window's top left. Mouse,
 * wheel, touch, keyboard and accessibility input are driven through the window, and the tests
 * check which events the detector sends and with what data. A table of cases fixes each gesture's
 * event names and their order. The single tests check event data, drag and hover throttling
 * against the fixture's clockMs, multi-finger taps, long presses and scaling, the error shown
 * without a handler, and how bad attribute values fall back.
 */
#include "gestures_fixture.h"

#include "ui/controls/gestures/gesture_detector_control.h"
#include "ui/element/error_control.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace kelvane::ui {
namespace {

using testing::GesturesFixture;

// A gesture detector "top" with `flags` around a 200 × 100 box "c", at the window's top left.
std::string detector(const std::string& flags)
{
    // `flags` is spliced directly after the children list, so it must be empty or begin with a
    // comma. The box is placed in the detector's "content" slot.
    return R"("top":{"i":"top","p":"v","t":"gesturedetector","c":["c"])" + flags + R"(},
        "c":{"i":"c","p":"top","n":"content","t":"container","c":[],"width":"200","height":"100","bgcolor":"blue"})";
}

// Re-exposes the fixture's input helpers as public members, so the case table's lambdas, which
// receive a GestureDetector&, can call them.
class GestureDetector : public GesturesFixture {
public:
    // What the table's gestures do, open to them.
    void drag(QPointF from, QPointF to, int steps, std::int64_t msPerMove = 16)
    {
        GesturesFixture::drag(from, to, steps, msPerMove);
    }
    // msBefore advances clockMs before the move, so throttling sees elapsed time without a real
    // wait.
    void moveMouse(QPoint at, std::int64_t msBefore = 0)
    {
        clockMs += msBefore;
        QTest::mouseMove(&window, at);
    }
    void wheel(QPoint at, QPoint angle)
    {
        // The event is built by hand with no scroll phase and not inverted, and sent straight to
        // the window. `angle` is the angle delta, so -120 on y is one notch.
        QWheelEvent event(at, at, {}, angle, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &event);
    }
    void forget() { backend.events.clear(); }
    void settle() { UiFixture::settle(); }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&window, button, {}, at);
        QTest::mouseRelease(&window, button, {}, at);
        settle();
    }
    // Waits for real time between press and release, because the long-press cases pass durations
    // beyond gestures::kLongPressMs.
    void hold(QPoint at, int ms, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&window, button, {}, at);
        QTest::qWait(ms);
        QTest::mouseRelease(&window, button, {}, at);
        settle();
    }
};

// One table row. `name` becomes the test name suffix, `flags` is spliced into the detector,
// `gesture` drives the input, and `expected` lists the event names in sending order.
struct GestureCase {
    const char* name;
    std::string flags;
    std::function<void(GestureDetector&)> gesture;
    std::vector<std::string> expected;
};

class GestureEvents : public GestureDetector, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureEvents, AGestureSendsItsEventsInOrderAndNoOthers)
{
    const GestureCase& c = GetParam();
    showPage(detector(c.flags));
    c.gesture(*this);
    // names("top") keeps sending order, so a swapped, missing or extra event fails the comparison.
    EXPECT_EQ(names("top"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureEvents,
    ::testing::Values(
        GestureCase{"Tap", R"(,"ontap":"true","ontapdown":"true","ontapup":"true")",
                    [](GestureDetector& t) { t.click({50, 40}); },
                    {"tap_down", "tap_up", "tap"}},
        GestureCase{"SecondaryTap", R"(,"onsecondarytap":"true","onsecondarytapdown":"true","onsecondarytapup":"true","ontap":"true")",
                    [](GestureDetector& t) { t.click({50, 40}, Qt::RightButton); },
                    {"secondary_tap_down", "secondary_tap_up", "secondary_tap"}},
        GestureCase{"DoubleTapWinsOverTap", R"(,"ontap":"true","ondoubletap":"true","ondoubletapdown":"true")",
                    [](GestureDetector& t) {
                        t.click({50, 40});
                        // The second click follows at once and only a couple of pixels away, close
                        // enough to count as a double tap, so no single tap is sent.
                        t.click({52, 41});
                    },
                    {"double_tap_down", "double_tap"}},
        GestureCase{"ASingleTapWaitsForTheDoubleTapDelay", R"(,"ontap":"true","ondoubletap":"true")",
                    [](GestureDetector& t) {
                        t.click({50, 40});
                        // Waiting past the double-tap delay lets the held-back single tap be sent.
                        QTest::qWait(gestures::kDoubleTapMs + 100);
                    },
                    {"tap"}},
        GestureCase{"PanWinsOverTap", R"(,"ontap":"true","onpanstart":"true","onpanupdate":"true","onpanend":"true")",
                    [](GestureDetector& t) { t.drag({50, 40}, {110, 70}, 3); },
                    {"pan_start", "pan_update", "pan_update", "pan_end"}},
        GestureCase{"AHorizontalMoveIsAHorizontalDragNotAPan",
                    R"(,"onpanstart":"true","onhorizontaldragstart":"true","onhorizontaldragupdate":"true","onhorizontaldragend":"true")",
                    [](GestureDetector& t) { t.drag({50, 40}, {110, 40}, 3); },
                    {"horizontal_drag_start", "horizontal_drag_update", "horizontal_drag_update", "horizontal_drag_end"}},
        GestureCase{"AVerticalMoveIsAVerticalDrag",
                    R"(,"onverticaldragstart":"true","onverticaldragupdate":"true","onverticaldragend":"true")",
                    [](GestureDetector& t) { t.drag({50, 20}, {50, 80}, 3); },
                    {"vertical_drag_start", "vertical_drag_update", "vertical_drag_update", "vertical_drag_end"}},
        GestureCase{"OnlyPanUpdateSendsNoStart", R"(,"onpanupdate":"true")",
                    [](GestureDetector& t) { t.drag({50, 40}, {110, 70}, 3); },
                    {"pan_update", "pan_update"}},
        GestureCase{"ALongPressIsNoTap", R"(,"ontap":"true","onlongpressstart":"true","onlongpressend":"true")",
                    [](GestureDetector& t) { t.hold({50, 40}, gestures::kLongPressMs + 200); },
                    {"long_press_start", "long_press_end"}},
        GestureCase{"ASecondaryLongPress", R"(,"onsecondarylongpressstart":"true","onsecondarylongpressend":"true")",
                    [](GestureDetector& t) {
                        t.hold({50, 40}, gestures::kLongPressMs + 200, Qt::RightButton);
                    },
                    {"secondary_long_press_start", "secondary_long_press_end"}},
        GestureCase{"OnePointerDraggingScales", R"(,"onscalestart":"true","onscaleupdate":"true","onscaleend":"true")",
                    [](GestureDetector& t) { t.drag({50, 40}, {90, 40}, 2); },
                    {"scale_start", "scale_update", "scale_end"}},
        GestureCase{"TheWheelScrolls", R"(,"onscroll":"true")",
                    [](GestureDetector& t) {
                        t.wheel({50, 40}, {0, -120});
                    },
                    {"scroll"}},
        GestureCase{"HoverEntersMovesAndLeaves", R"(,"onenter":"true","onhover":"true","onexit":"true")",
                    [](GestureDetector& t) {
                        // Starts outside the detector and discards whatever that first move
                        // produced, so only enter, one hover and exit remain.
                        t.moveMouse({400, 400});
                        t.forget();
                        t.moveMouse({50, 40});
                        t.moveMouse({60, 45}, 20);
                        t.moveMouse({400, 400});
                        t.settle();
                    },
                    {"enter", "hover", "exit"}},
        GestureCase{"TapsOfADeviceNotAllowedAreNotRecognised", R"(,"ontap":"true","alloweddevices":"[\"touch\"]")",
                    [](GestureDetector& t) { t.click({50, 40}); }, {}},
        GestureCase{"AnUnknownDeviceNameIsSkipped", R"(,"ontap":"true","alloweddevices":"[\"mouse\",\"pen\"]")",
                    [](GestureDetector& t) { t.click({50, 40}); }, {"tap"}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

TEST_F(GestureDetector, TapDataGivesTheDeviceAndBothPositionsInOrder)
{
    // The view's padding of 30 places the detector at (30, 30). A click at window point (50, 40)
    // is therefore local (20, 10) and global (50, 40), as the expected data shows.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["top"],"padding":"30","spacing":"0"},)" +
                       detector(R"(,"ontapdown":"true","ontapup":"true","ontap":"true")"));
    click({50, 40});
    ASSERT_EQ(data("top", "tap_down").size(), 1u);
    EXPECT_EQ(data("top", "tap_down")[0].dump(), R"({"kind":"mouse","lx":20.0,"ly":10.0,"gx":50.0,"gy":40.0})");
    EXPECT_EQ(data("top", "tap_up")[0].dump(), R"({"kind":"mouse","lx":20.0,"ly":10.0,"gx":50.0,"gy":40.0})");
    EXPECT_EQ(texts("top", "tap"), std::vector<std::string>{""}) << "an event without data carries the empty text";
}

TEST_F(GestureDetector, TheContentStillReceivesWhatTheDetectorSees)
{
    showPage(R"("top":{"i":"top","p":"v","t":"gesturedetector","c":["c"],"ontap":"true"},
        "c":{"i":"c","p":"top","n":"content","t":"container","c":[],"width":"200","height":"100","onclick":"true"})");
    click({50, 40});
    EXPECT_EQ(names("top"), std::vector<std::string>{"tap"});
    EXPECT_EQ(names("c"), std::vector<std::string>{"click"});
}

TEST_F(GestureDetector, DragUpdatesMeasureFromTheStartAndEndWithVelocities)
{
    showPage(detector(R"(,"onhorizontaldragstart":"true","onhorizontaldragupdate":"true","onhorizontaldragend":"true",
        "onpanupdate":"true","onpanend":"true")"));
    // Six moves of 10 px each. The first carries the pointer past the slop at x 60, which becomes
    // the start; the other five are updates of 10 px, so 60 + 5 × 10 = 110.
    drag({50, 40}, {110, 40}, 6);
    const auto start = data("top", "horizontal_drag_start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["kind"], "mouse");
    EXPECT_EQ(start[0]["lx"], 60.0) << "where the pointer passed the slop";
    const auto updates = data("top", "horizontal_drag_update");
    ASSERT_EQ(updates.size(), 5u);
    // Only the first 32 characters are compared, which fixes the key order dx, dy, pd without
    // depending on the later values.
    EXPECT_EQ(updates[0].dump().substr(0, 32), R"({"dx":10.0,"dy":0.0,"pd":10.0,"l)");
    double sum = start[0]["lx"];
    for (const auto& u : updates)
        sum += u["dx"].get<double>();
    EXPECT_DOUBLE_EQ(sum, 110) << "the deltas add up to the way travelled";
    EXPECT_TRUE(updates[0].contains("ts"));
    const auto end = data("top", "horizontal_drag_end");
    ASSERT_EQ(end.size(), 1u);
    // The end event's first three keys must be pv, vx and vy, in that order.
    EXPECT_EQ(std::vector<std::string>({"pv", "vx", "vy"}),
              std::vector<std::string>({end[0].begin().key(), std::next(end[0].begin()).key(),
                                        std::next(end[0].begin(), 2).key()}));

    backend.events.clear();
    // A vertical move while only horizontal-drag and pan handlers are set is delivered as a pan.
    drag({50, 40}, {50, 90}, 5);
    const auto pans = data("top", "pan_update");
    ASSERT_FALSE(pans.empty());
    EXPECT_TRUE(pans[0]["pd"].is_null()) << "a pan has no main axis";
    EXPECT_TRUE(data("top", "pan_end")[0]["pv"].is_null());
}

TEST_F(GestureDetector, TheDragIntervalDropsUpdatesAndTheNextOneCarriesTheirChange)
{
    // 30 moves 16 ms apart: with 100 ms between updates, one every seventh move.
    showPage(detector(R"(,"onpanstart":"true","onpanupdate":"true","draginterval":"100")"));
    clockMs += 1000; // long after the detector was made
    // The moves are 16 ms apart and the interval is 100. After an update the next one needs 7
    // moves (112 ms), since 6 moves make only 96 ms, so moves 1, 8, 15, 22 and 29 send updates.
    drag({10, 10}, {190, 10}, 30);
    const auto updates = data("top", "pan_update");
    ASSERT_EQ(updates.size(), 5u) << "the first at once, then every seventh move; those between are dropped";
    const double start = data("top", "pan_start")[0]["lx"];
    double at = start;
    for (const auto& u : updates) {
        at += u["dx"].get<double>();
        // Adding each update's dx to the running position must land on its lx, so the changes of
        // the dropped moves are folded into the next update sent.
        EXPECT_DOUBLE_EQ(at, u["lx"].get<double>()) << "each change runs from the last update sent";
    }

    // Interval 0: two moves within the same millisecond send only the first.
    backend.events.clear();
    update("top", R"("draginterval":"0")");
    // A msPerMove of 0 keeps the clock still, so every move falls within the same millisecond.
    drag({10, 10}, {190, 10}, 10, 0);
    EXPECT_LE(data("top", "pan_update").size(), 1u);
}

TEST_F(GestureDetector, TheFirstUpdateAfterCreationIsThrottledAgainstThatMoment)
{
    showPage(detector(R"(,"onpanupdate":"true","draginterval":"100")"));
    drag({10, 10}, {100, 10}, 5); // 80 ms after creation
    // Five moves 16 ms apart reach only 80 ms, under the 100 ms interval counted from creation, so
    // no update is sent.
    EXPECT_TRUE(data("top", "pan_update").empty());
}

TEST_F(GestureDetector, HoverIsThrottledByItsOwnInterval)
{
    showPage(detector(R"(,"onhover":"true","hoverinterval":"50")"));
    // Moves the clock well past creation so the first hover is not held back by the interval.
    clockMs += 1000;
    QTest::mouseMove(&window, {400, 400});
    QTest::mouseMove(&window, {10, 10});
    // Ten moves of 5 px, 20 ms apart, starting from the enter position (10, 10). With an interval
    // of 50, a hover is sent every third move (60 ms): moves 1, 4, 7 and 10.
    for (int i = 1; i <= 10; ++i) {
        clockMs += 20;
        QTest::mouseMove(&window, {10 + i * 5, 10});
    }
    settle();
    const auto hovers = data("top", "hover");
    ASSERT_EQ(hovers.size(), 4u) << "every third move, 60 ms apart";
    EXPECT_EQ(hovers[0]["dx"], 5.0) << "from the enter position; the clock ran since the detector was made";
    EXPECT_EQ(hovers[1]["dx"], 15.0) << "the change over the three moves since";
    EXPECT_EQ(hovers[0].begin().key(), "ts");
}

TEST_F(GestureDetector, FingersMakeMultiTapsAndAMultiLongPress)
{
    showPage(detector(R"(,"onmultitap":"true","onmultilongpress":"true","multitaptouches":"2")"));
    QTest::touchEvent(&window, touchScreen()).press(0, {30, 30});
    // Finger 0 is repeated as a move, so the second press arrives while both points are down.
    QTest::touchEvent(&window, touchScreen()).move(0, {30, 30}).press(1, {80, 30});
    settle();
    EXPECT_EQ(texts("top", "multi_tap"), std::vector<std::string>{"true"});
    QTest::touchEvent(&window, touchScreen()).move(0, {30, 30}).release(1, {80, 30});
    QTest::touchEvent(&window, touchScreen()).release(0, {30, 30});
    settle();
    // Two touches sent "true"; each finger lifted afterwards adds a "false".
    EXPECT_EQ(texts("top", "multi_tap"), (std::vector<std::string>{"true", "false", "false"}));
    // Waiting past kMultiLongPressMs after both fingers have lifted must send no long press.
    QTest::qWait(gestures::kMultiLongPressMs + 200);
    EXPECT_TRUE(texts("top", "multi_long_press").empty()) << "lifted before the second was up";

    QTest::touchEvent(&window, touchScreen()).press(0, {30, 30});
    QTest::touchEvent(&window, touchScreen()).move(0, {30, 30}).press(1, {80, 30});
    // With both fingers held, the long press is awaited for up to 3000 ms rather than after a
    // fixed wait.
    EXPECT_TRUE(waitFor([&] { return !texts("top", "multi_long_press").empty(); }, 3000));
    QTest::touchEvent(&window, touchScreen()).release(0, {30, 30}).release(1, {80, 30});
    settle();
}

TEST_F(GestureDetector, TwoFingersMovingApartScale)
{
    showPage(detector(R"(,"onscalestart":"true","onscaleupdate":"true","onscaleend":"true")"));
    QTest::touchEvent(&window, touchScreen()).press(0, {80, 50});
    QTest::touchEvent(&window, touchScreen()).move(0, {80, 50}).press(1, {120, 50});
    // The fingers start 40 px apart around x 100, and each moves 5 px outward per step. After four
    // steps they sit at 60 and 140, 80 px apart: scale 2, no rotation, focal point still at 100.
    for (int i = 1; i <= 4; ++i)
        QTest::touchEvent(&window, touchScreen()).move(0, QPoint(80 - 5 * i, 50)).move(1, QPoint(120 + 5 * i, 50));
    QTest::touchEvent(&window, touchScreen()).release(0, {60, 50}).release(1, {140, 50});
    settle();
    ASSERT_EQ(data("top", "scale_start").size(), 1u);
    // pc is the number of pointers that started the scale.
    EXPECT_EQ(data("top", "scale_start")[0]["pc"], 2);
    const auto updates = data("top", "scale_update");
    ASSERT_FALSE(updates.empty());
    EXPECT_NEAR(updates.back()["s"].get<double>(), 2.0, 1e-9) << "the fingers are twice as far apart";
    EXPECT_NEAR(updates.back()["hs"].get<double>(), 2.0, 1e-9);
    EXPECT_NEAR(updates.back()["r"].get<double>(), 0.0, 1e-9);
    EXPECT_EQ(updates.back()["fpx"], 100.0) << "the focal point stayed between them";
    EXPECT_EQ(data("top", "scale_end").size(), 1u);
}

TEST_F(GestureDetector, WithoutAHandlerItShowsTheErrorUnlessItHasACursor)
{
    showPage(detector(""));
    EXPECT_TRUE(find("c") == nullptr) << "the error box stands in the content's place";
    auto* box = find("top")->item()->findChild<QQuickItem*>();
    ASSERT_NE(box, nullptr);
    bool shown = false;
    for (QQuickItem* child : find("top")->item()->childItems())
        shown |= child->isVisible() && child->property("message").toString() == GestureDetectorControl::kNoHandler;
    EXPECT_TRUE(shown);

    // A mouse cursor alone is enough to drop the error. The content is built again and the pointer
    // over the detector shows the hand.
    update("top", R"("mousecursor":"click")");
    ASSERT_NE(find("c"), nullptr);
    EXPECT_EQ(find("top")->item()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(GestureDetector, BadIntervalsAndDeviceListsFallBack)
{
    showPage(detector(R"(,"onpanupdate":"true","draginterval":"-5","alloweddevices":"{not json")"));
    clockMs += 1000;
    // Three moves yield two updates, as in the OnlyPanUpdate case, so neither the interval nor a
    // device filter dropped any.
    drag({10, 10}, {100, 10}, 3);
    EXPECT_EQ(data("top", "pan_update").size(), 2u) << "a negative interval counts as 0; any device";
}

TEST_F(GestureDetector, TheKeyboardAndAssistiveTechnologyTap)
{
    showPage(detector(R"(,"ontap":"true")"));
    // Tab gives the detector keyboard focus; Space and Return then each count as a tap.
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(find("top")->item()->hasActiveFocus());
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(names("top"), (std::vector<std::string>{"tap", "tap"}));

    // Assistive technology sees the detector as a button whose press action sends a tap.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(find("top")->item());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(names("top").size(), 3u);

    backend.events.clear();
    // Excluding the detector from semantics also takes it out of the tab order, and the press
    // action no longer sends anything.
    update("top", R"("excludefromsemantics":"true")");
    EXPECT_FALSE(find("top")->item()->activeFocusOnTab());
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(names("top").empty());
}

} // namespace
} // namespace kelvane::ui
