/*
 * Tests a layout container rendered in a Qt window. Each case builds a small page tree from
 * attribute strings through the fixture's show, then drives the window with simulated mouse input
 * or animation clock steps. It checks the events recorded by the fixture's backend, pixels grabbed
 * from the window, or scene geometry. update changes attributes of a node that is already shown,
 * and several tests show a fresh tree per loop case in the same window.
 */
#include "ui_fixture.h"

#include "core/store/effects.h"
#include "ui/items/ink_item.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

// Fixture that wraps the common view/stack/container tree, so each test only supplies the
// container's extra attributes.
class LayoutContainer : public testing::UiFixture {
protected:
    // One 100 × 80 container "c" at (50, 40) with the given extra attributes.
    void showContainer(const std::string& attrs)
    {
        // The view has zero padding and the stack is 800×600, so the box spans window x 50–150 and
        // y 40–120. attrs is spliced in before the closing brace, so it must be empty or begin
        // with a comma.
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
            "s":{"i":"s","p":"v","t":"stack","c":["c"],"width":"800","height":"600"},
            "c":{"i":"c","p":"s","t":"container","c":[],"width":"100","height":"80","left":"50","top":"40")" +
             attrs + "}");
        // Clearing after show means each check counts only events caused by the input that
        // follows.
        backend.events.clear();
    }
    // Keeps only the event names, dropping target ids and payloads, so tests can compare which
    // kinds were sent and in what order.
    [[nodiscard]] std::vector<std::string> eventNames() const
    {
        std::vector<std::string> names;
        for (const auto& e : backend.events)
            names.push_back(e.name);
        return names;
    }
};

// One tap scenario: an attribute fragment for the container and the exact ordered event names one
// click must produce.
struct TapCase {
    const char* attrs;
    std::vector<std::string> expected;
};

TEST_F(LayoutContainer, ATapSendsOnlyTheEventsTheContainerAskedFor)
{
    // The cases show that tap_down comes before click, that "false" sends nothing, and that
    // disabled or ignoreinteractions silence even an onclick of "true".
    const TapCase cases[] = {
        {R"(,"onclick":"true")", {"click"}},
        {R"(,"ontapdown":"true")", {"tap_down"}},
        {R"(,"onclick":"true","ontapdown":"true")", {"tap_down", "click"}},
        {R"(,"onclick":"false")", {}},
        {R"(,"onclick":"true","disabled":"true")", {}},
        {R"(,"onclick":"true","ignoreinteractions":"true")", {}},
    };
    for (const auto& c : cases) {
        showContainer(c.attrs);
        // (60, 50) lies 10 px inside the box's top-left corner.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(60, 50));
        EXPECT_EQ(eventNames(), c.expected) << c.attrs;
    }
}

TEST_F(LayoutContainer, TapDownCarriesLocalAndWindowPositions)
{
    showContainer(R"(,"ontapdown":"true")");
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(70, 65));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(70, 65));
    ASSERT_EQ(backend.events.size(), 1u);
    const auto data = nlohmann::json::parse(*backend.events[0].data);
    // Local coordinates are the window point minus the box origin: 70−50 = 20 and 65−40 = 25. The
    // g values are the window point itself.
    EXPECT_EQ(data, (nlohmann::json{{"lx", 20.0}, {"ly", 25.0}, {"gx", 70.0}, {"gy", 65.0}}));
}

TEST_F(LayoutContainer, ALongPressSendsLongPressAndNoClick)
{
    showContainer(R"(,"onclick":"true","onlongpress":"true")");
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(60, 50));
    // Holding for 700 before release is what the test relies on to pass the long-press threshold,
    // after which the release must not also click.
    QTest::qWait(700);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_EQ(eventNames(), std::vector<std::string>{"long_press"});
}

TEST_F(LayoutContainer, HoverSendsTrueOnEnterAndFalseOnExit)
{
    showContainer(R"(,"onhover":"true")");
    // Starting at (300, 300), outside the box, makes the move to (60, 50) an enter and the move
    // back an exit.
    QTest::mouseMove(&window, QPoint(300, 300));
    QTest::mouseMove(&window, QPoint(60, 50));
    QTest::mouseMove(&window, QPoint(300, 300));
    ASSERT_EQ(backend.events.size(), 2u);
    EXPECT_EQ(backend.events[0], (testing::SentEvent{"c", "hover", "true"}));
    EXPECT_EQ(backend.events[1], (testing::SentEvent{"c", "hover", "false"}));
    // With only onhover set the box is not clickable, so the cursor stays an arrow.
    EXPECT_EQ(find("c")->item()->cursor().shape(), Qt::ArrowCursor) << "hover alone is not clickable";
}

TEST_F(LayoutContainer, MarginSitsOutsideTheDecoration)
{
    showContainer(R"(,"margin":"10","bgcolor":"red")");
    // The margin adds 10 on each side: 100+20 = 120 and 80+20 = 100.
    EXPECT_EQ(sceneRect("c").size(), QSizeF(120, 100)) << "the margin adds to the box";
    const QImage frame = window.grabWindow();
    const QColor red(0xF44336);
    // The decoration starts 10 in from the box origin (50, 40), so (55, 45) falls in the bare
    // margin band, while (100, 80) is inside the painted area.
    EXPECT_NE(frame.pixelColor(55, 45), red) << "inside the margin";
    EXPECT_EQ(frame.pixelColor(100, 80), red);
}

TEST_F(LayoutContainer, ATapOpensTheAddressEvenWithoutClickEvents)
{
    testing::RecordingLauncher launcher;
    // Only the launcher slot is set. The context is reset at the end because the launcher is a
    // local that dies with the test.
    store.setEffectContext({nullptr, nullptr, nullptr, &launcher, nullptr});
    showContainer(R"(,"url":"https://example.org/a","urltarget":"_blank")");
    EXPECT_EQ(find("c")->item()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(60, 50));
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].first, "https://example.org/a");
    EXPECT_EQ(launcher.opened[0].second, std::optional<std::string>("_blank"));
    EXPECT_TRUE(backend.events.empty()) << "no click without onclick";
    store.setEffectContext({});
}

TEST_F(LayoutContainer, InkSplashesOnTapsAndATapDownOnlyContainerSendsNoClick)
{
    showContainer(R"(,"ink":"true","ontapdown":"true","bgcolor":"white")");
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(60, 50));
    // The ink item is looked up as a child object of the container's item while the press is still
    // held.
    InkItem* ink = find("c")->item()->findChild<InkItem*>();
    ASSERT_TRUE(ink);
    EXPECT_TRUE(ink->splashing());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_EQ(eventNames(), std::vector<std::string>{"tap_down"});

    // Disabled, the ink container takes no pointer at all.
    showContainer(R"(,"ink":"true","onclick":"true","disabled":"true")");
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_TRUE(backend.events.empty());
    // Disabled means the item accepts no mouse buttons at all, not just that it sends no events.
    EXPECT_EQ(find("c")->item()->acceptedMouseButtons(), Qt::NoButton);
}

TEST_F(LayoutContainer, GradientShadowAndBorderArePainted)
{
    // A left-to-right red→blue gradient, a hard black shadow shifted 10 down, and a green border
    // on the left side only, 4 wide.
    showContainer(R"(,"gradient":"{\"type\":\"linear\",\"colors\":[\"red\",\"blue\"]}",
        "shadow":"{\"color\":\"black\",\"offset\":{\"x\":0,\"y\":10},\"blur_radius\":0}",
        "border":"{\"l\":{\"w\":4,\"c\":\"green\"}}")");
    const QImage frame = window.grabWindow();
    // x 56 and 145 sit near the left and right edges of the 50–150 box, at its vertical middle.
    const QColor left = frame.pixelColor(56, 80), right = frame.pixelColor(145, 80);
    EXPECT_GT(left.red(), left.blue()) << "red on the left";
    EXPECT_GT(right.blue(), right.red()) << "blue on the right";
    // x 51 falls inside the 4 px left border (50–54). y 41 on the top edge must not be
    // border-coloured.
    EXPECT_EQ(frame.pixelColor(51, 80), QColor(0x4CAF50)) << "the left border only";
    EXPECT_NE(frame.pixelColor(100, 41), QColor(0x4CAF50));
    // The box ends at y 120 and the shadow spans 50–130, so y 125 shows only the shadow.
    EXPECT_EQ(frame.pixelColor(100, 125), QColor(Qt::black)) << "the shadow, 10 below the box";
}

struct FilterCase {
    const char* filter;
    QColor expected; // inside the yellow box
};

TEST_F(LayoutContainer, AColorFilterTintsTheWholeBoxAndLeavesItClickable)
{
    // Over the yellow box (255, 255, 0), srcIn gives the filter colour. Modulate multiplies by
    // green: (255·0, 255·1, 0·1) = (0, 255, 0). dst keeps the box's own yellow.
    const FilterCase cases[] = {
        {R"({\"color\":\"#0000ff\",\"blend_mode\":\"srcIn\"})", QColor(0, 0, 255)},
        {R"({\"color\":\"#00ff00\",\"blend_mode\":\"modulate\"})", QColor(0, 255, 0)},
        {R"({\"color\":\"#ff0000\",\"blend_mode\":\"dst\"})", QColor(255, 255, 0)},
    };
    // The shadow lies outside the box; the filter covers it too.
    const std::string box = R"(,"bgcolor":"#ffff00","onclick":"true",
        "shadow":"{\"color\":\"#000000\",\"offset\":{\"x\":0,\"y\":10},\"blur_radius\":0}")";
    showContainer(box);
    // (400, 400) is far from the box and its shadow, so it gives the plain page colour as a
    // baseline.
    const QColor page = window.grabWindow().pixelColor(400, 400);
    for (const auto& c : cases) {
        // The filter object travels as a quoted string value, hence the escaped inner quotes and
        // the closing quote appended here.
        showContainer(box + R"(,"colorfilter":")" + c.filter + "\"");
        const QImage frame = window.grabWindow();
        EXPECT_EQ(frame.pixelColor(100, 80), c.expected) << c.filter;
        EXPECT_EQ(frame.pixelColor(400, 400), page) << c.filter << ": nothing beside the box";
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(60, 50));
        EXPECT_EQ(eventNames(), std::vector<std::string>{"click"}) << c.filter;
    }
    showContainer(box + R"(,"colorfilter":"{\"color\":\"#ffffff\",\"blend_mode\":\"srcIn\"}")");
    // (100, 125) lies in the shadow only, so white there shows the filter also covers the shadow.
    EXPECT_EQ(window.grabWindow().pixelColor(100, 125), QColor(Qt::white)) << "the shadow is filtered as well";

    // An empty filter value removes the filter, restoring yellow in the box and black in the
    // shadow.
    update("c", R"("colorfilter":"")");
    EXPECT_EQ(window.grabWindow().pixelColor(100, 80), QColor(255, 255, 0)) << "without the filter the box is plain";
    EXPECT_EQ(window.grabWindow().pixelColor(100, 125), QColor(Qt::black));
}

TEST_F(LayoutContainer, IgnoringInteractionsLetsThePointerThroughToWhatLiesBelow)
{
    // "under" is 300×300 at the stack origin. "c" is stacked above it at 200×200, and its unsized
    // child "in" fills it, as checked at the end.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
        "s":{"i":"s","p":"v","t":"stack","c":["under","c"],"width":"800","height":"600"},
        "under":{"i":"under","p":"s","t":"container","c":[],"width":"300","height":"300","onclick":"true","onhover":"true"},
        "c":{"i":"c","p":"s","t":"container","c":["in"],"width":"200","height":"200","onclick":"true",
             "ignoreinteractions":"true"},
        "in":{"i":"in","p":"c","t":"container","c":[],"onclick":"true","onhover":"true"})");
    // Moving far away and then clearing makes the later move to (100, 100) a fresh enter on
    // whatever takes the pointer.
    QTest::mouseMove(&window, QPoint(700, 500));
    backend.events.clear();
    QTest::mouseMove(&window, QPoint(100, 100));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 100));
    // Exactly one hover and one click, both on "under": neither "c" nor "in" may appear.
    const std::vector<testing::SentEvent> through = {{"under", "hover", "true"}, {"under", "click", std::nullopt}};
    EXPECT_EQ(backend.events, through) << "neither the box nor its content take the pointer";

    update("c", R"("ignoreinteractions":"false")");
    backend.events.clear();
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_FALSE(backend.events.empty());
    EXPECT_EQ(backend.events.back(), (testing::SentEvent{"in", "click", std::nullopt})) << "the content takes it again";
    // The child fills its 200×200 parent from the parent's origin.
    EXPECT_EQ(sceneRect("in"), QRectF(0, 0, 200, 200));
}

TEST_F(LayoutContainer, AnimatedChangesMoveSmoothlyAndReportTheirEnd)
{
    // The clock lets the test step through the 200 duration: 100 lands halfway, and a further 150
    // passes the end.
    testing::AnimationClock clock;
    showContainer(R"(,"animate":"{\"duration\":200}","onanimationend":"true")");
    update("c", R"("width":"300")");
    clock.advanceBy(100);
    settle();
    const double midway = sceneRect("c").width();
    EXPECT_LT(midway, 300) << "not there at once";
    EXPECT_TRUE(backend.events.empty()) << "no end before the end";
    clock.advanceBy(150);
    // waitFor polls the condition up to the given timeout, so the final width and the end event
    // may arrive after a few frames.
    EXPECT_TRUE(waitFor([&] { return sceneRect("c").width() == 300; }, 3000));
    EXPECT_TRUE(waitFor([&] { return !backend.events.empty(); }, 1000));
    EXPECT_EQ(backend.events[0], (testing::SentEvent{"c", "animation_end", "container"}));
}

// One clipping scenario for a container holding a red child that fills it.
struct RoundClipCase {
    const char* attrs;
    bool cornerCut; // whether the corner shows the page instead of the red child
};

TEST_F(LayoutContainer, RoundedCornersCutTheContentToTheOutline)
{
    // Clipping is cut off only by "none" or by a zero radius. A circle shape also cuts, and
    // ignoreinteractions does not change clipping.
    const RoundClipCase cases[] = {
        {R"("borderradius":"30")", true},
        {R"("borderradius":"30","clipbehavior":"antiAlias")", true},
        {R"("borderradius":"30","clipbehavior":"hardEdge")", true},
        {R"("borderradius":"30","clipbehavior":"none")", false},
        {R"("shape":"circle")", true},
        {R"("borderradius":"30","ignoreinteractions":"true")", true},
        {R"("borderradius":"0")", false},
    };
    showContainer("");
    const QColor page = window.grabWindow().pixelColor(400, 400);
    for (const auto& c : cases) {
        // The tree is written out here because a child is needed. The literal ends with a comma,
        // so these attrs have no leading one.
        show(R"("v")", std::string(R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
            "s":{"i":"s","p":"v","t":"stack","c":["c"],"width":"800","height":"600"},
            "c":{"i":"c","p":"s","t":"container","c":["in"],"width":"100","height":"80","left":"50","top":"40",)") +
                 c.attrs + R"(},
            "in":{"i":"in","p":"c","t":"container","c":[],"bgcolor":"#ff0000"})");
        const QImage frame = window.grabWindow();
        EXPECT_EQ(frame.pixelColor(100, 80), QColor(255, 0, 0)) << c.attrs << ": the child inside the outline";
        // (51, 41) is 1 px in from the box's top-left corner and (148, 118) 2 px in from its
        // bottom-right. A 30 radius curve leaves both outside the outline.
        EXPECT_EQ(frame.pixelColor(51, 41), c.cornerCut ? page : QColor(255, 0, 0)) << c.attrs << ": top-left corner";
        EXPECT_EQ(frame.pixelColor(148, 118), c.cornerCut ? page : QColor(255, 0, 0)) << c.attrs << ": bottom-right";
    }
}

TEST_F(LayoutContainer, TheRoundedClipFollowsTheMarginAndLetsGoWhenTheCornersGoSquare)
{
    // The margin of 10 puts the decorated box at 60–160 × 50–130, and the padding of 5 starts the
    // child at (65, 55).
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
        "s":{"i":"s","p":"v","t":"stack","c":["c"],"width":"800","height":"600"},
        "c":{"i":"c","p":"s","t":"container","c":["in"],"width":"100","height":"80","left":"50","top":"40",
             "margin":"10","padding":"5","borderradius":"30","onclick":"true"},
        "in":{"i":"in","p":"c","t":"container","c":[],"bgcolor":"#ff0000","onclick":"true"})");
    const QColor page = window.grabWindow().pixelColor(400, 400);
    QImage frame = window.grabWindow();
    // y 58 is inside the child's top band, and x 100 is clear of both 30-radius corners.
    EXPECT_EQ(frame.pixelColor(100, 58), QColor(255, 0, 0)) << "the child along the top edge, clear of the corners";
    // (66, 56) is inside the child but outside the rounded corner of the decorated box. Page
    // colour there proves the clip follows the decoration, not the margin box.
    EXPECT_EQ(frame.pixelColor(66, 56), page) << "the corner of the decorated box, inside the margin";
    // (110, 90) is well inside the child, so the click must reach "in" despite the clip.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(110, 90));
    ASSERT_FALSE(backend.events.empty());
    EXPECT_EQ(backend.events.back(), (testing::SentEvent{"in", "click", std::nullopt})) << "the content still takes clicks";

    update("c", R"("borderradius":"0")");
    frame = window.grabWindow();
    // With square corners there is no clip left, so the child's red shows at the same corner
    // point.
    EXPECT_EQ(frame.pixelColor(66, 56), QColor(255, 0, 0)) << "square corners show the child again";
}

} // namespace
} // namespace kelvane::ui
