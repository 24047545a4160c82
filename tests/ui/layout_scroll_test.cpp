/*
 * Tests for scrolling layouts: columns, lazy lists, grids and wrapping rows. A view holds a single
 * scroller "s" filled with same-height containers. Scroll requests reach it as a `scroll_to`
 * method set through an update of its "method" attribute. The tests check offsets, element
 * placement, how many children are built, the scroll bar and the scroll events sent to the test
 * backend. Touchpad input comes from synthetic wheel events, and a final unit test exercises
 * `ScrollEventThrottle` directly.
 */
#include "ui_fixture.h"

#include "ui/controls/layout/scrollable.h"
#include "ui/layout/flex_layout.h"
#include "ui/layout/lazy_list_layout.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

// `count` containers of the given height, ids "i0", "i1", … under `parent`.
std::string items(const std::string& parent, int count, int height, std::string& ids)
{
    // The ids are appended to the caller's `ids`. The returned records each start with a comma, so
    // they can follow another record directly.
    std::string records;
    for (int i = 0; i < count; ++i) {
        const std::string id = "i" + std::to_string(i);
        ids += (i ? "," : "") + ("\"" + id + "\"");
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":")" + parent + R"(","t":"container","c":[],"height":")" +
                   std::to_string(height) + "\"}";
    }
    return records;
}

class LayoutScroll : public testing::UiFixture {
protected:
    // A view whose only child "s" (a column or list) fills it, holding `count` items of `height`.
    void showScroller(const std::string& type, const std::string& attrs, int count, int height)
    {
        std::string ids;
        const std::string records = items("s", count, height, ids);
        // The view has no padding or spacing, so "s" fills it and starts at scene 0, 0.
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0","spacing":"0"},
            "s":{"i":"s","p":"v","t":")" + type + R"(","c":[)" + ids + R"(],"expand":"1")" + attrs + "}" + records);
    }
    // Null when "s" is not a `ScrollingItem`.
    [[nodiscard]] ScrollingItem* scroller() const { return qobject_cast<ScrollingItem*>(find("s")->item()); }
    void scrollMethod(const std::string& params, int callId)
    {
        // A request looks like {"n":"scroll_to","p":params,"id":callId}. The tests reuse an id
        // with the same text to show that a repeated request is ignored.
        const std::string method = R"({"n":"scroll_to","p":)" + params + ",\"id\":" + std::to_string(callId) + "}";
        // The method object is sent as a JSON string value, so its quotes are escaped inside the
        // update.
        update("s", "\"method\":" + nlohmann::json(method).dump());
        QCoreApplication::processEvents(); // the scroll runs after the frame
    }
};

TEST_F(LayoutScroll, AListCreatesElementsOnlyNearTheViewport)
{
    showScroller("listview", "", 100000, 50);
    auto* list = qobject_cast<LazyListLayoutItem*>(scroller());
    ASSERT_TRUE(list);
    const auto mounted = find("s")->children().size();
    // 600 / 50 = 12 rows fit in the viewport.
    EXPECT_GT(mounted, 12u) << "the 600-pixel viewport holds 12 rows";
    EXPECT_LT(mounted, 30u) << "plus a margin, not the 100 000 children";
    // The extent counts every row, including those with no element, and the list adds no gaps
    // between them.
    EXPECT_DOUBLE_EQ(list->contentExtent(), 100000.0 * 50);

    scrollMethod(R"({"offset":1000000})", 1);
    // 1000000 / 50 = 20000, so i20000 comes to the top of the viewport.
    EXPECT_DOUBLE_EQ(list->scrollOffset(), 1000000);
    EXPECT_FALSE(find("i0")) << "scrolled far away";
    EXPECT_EQ(sceneRect("i20000"), QRectF(0, 0, 800, 50));
    EXPECT_LT(find("s")->children().size(), 30u);
}

TEST_F(LayoutScroll, AnInvisibleChildIsNoItem)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
        "s":{"i":"s","p":"v","t":"listview","c":["a","b","c"],"expand":"1","spacing":"5"},
        "a":{"i":"a","p":"s","t":"container","c":[],"height":"40"},
        "b":{"i":"b","p":"s","t":"container","c":[],"height":"40","visible":"false"},
        "c":{"i":"c","p":"s","t":"container","c":[],"height":"40"})");
    EXPECT_EQ(find("s")->children().size(), 2u);
    // a covers 0…40, then spacing 5, so c starts at 45 because b takes no place.
    EXPECT_EQ(sceneRect("c"), QRectF(0, 45, 800, 40)) << "second row, after the spacing";
}

struct GridCase {
    const char* attrs;
    QRectF fifth; // the fifth tile's place
};

TEST_F(LayoutScroll, GridTilesFollowColumnsOrMaxExtentAndAspectRatio)
{
    const GridCase cases[] = {
        // (800 - 2 × 10) / 3 = 260 wide, square.
        {R"(,"runscount":"3")", QRectF(270, 270, 260, 260)},
        // at most 150 wide: 6 columns of (800 - 5 × 10) / 6 = 125, twice as wide as long.
        {R"(,"maxextent":"150","childaspectratio":"2")", QRectF(540, 0, 125, 62.5)},
    };
    for (const auto& c : cases) {
        // The items' own height of 10 plays no part; the grid sets each tile's size.
        showScroller("gridview", c.attrs, 30, 10);
        EXPECT_EQ(sceneRect("i4"), c.fifth) << c.attrs;
    }
}

TEST_F(LayoutScroll, ScrollToOffsetEndDeltaAndOnlyNewRequests)
{
    // 20 × 100 + 19 × 10 = 2190 of content in a 600 viewport.
    showScroller("column", R"(,"scroll":"auto")", 20, 100);
    ScrollingItem* s = scroller();
    // 2190 − 600 = 1590.
    EXPECT_DOUBLE_EQ(s->maxScrollExtent(), 1590);

    scrollMethod(R"({"offset":-1})", 1);
    EXPECT_DOUBLE_EQ(s->scrollOffset(), 1590) << "a negative offset counts from the end";
    EXPECT_DOUBLE_EQ(sceneRect("i19").bottom(), 600);

    scrollMethod(R"({"delta":-500})", 2);
    // 1590 − 500 = 1090.
    EXPECT_DOUBLE_EQ(s->scrollOffset(), 1090);

    scrollMethod(R"({"delta":-500})", 2);
    EXPECT_DOUBLE_EQ(s->scrollOffset(), 1090) << "the same request text again does nothing";
    scrollMethod(R"({"offset":300})", 3);
    EXPECT_DOUBLE_EQ(s->scrollOffset(), 300);
    // Rows step 110 apart, so i3 starts at 330 in the content and 330 − 300 = 30 in the viewport.
    EXPECT_DOUBLE_EQ(sceneRect("i3").top(), 330 - 300);
}

TEST_F(LayoutScroll, ScrollToKeyAndAnimatedScrolls)
{
    showScroller("column", R"(,"scroll":"auto")", 20, 100);
    // The key must be set before the request, which looks up the element by it.
    update("i10", R"("key":"ten")");
    scrollMethod(R"({"key":"ten"})", 1);
    EXPECT_DOUBLE_EQ(sceneRect("i10").top(), 0);

    // `AnimationClock` drives the animation by hand through `advanceBy`.
    testing::AnimationClock clock;
    // The animation starts from i10's offset, 1100, so after 150 of 300 ms it is still above 0.
    scrollMethod(R"({"offset":0,"duration":300})", 2);
    clock.advanceBy(150);
    EXPECT_GT(scroller()->scrollOffset(), 0) << "an animated scroll has not arrived yet";
    clock.advanceBy(200);
    // 350 ms is past the duration; the wait allows for the last step landing a little later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller()->scrollOffset() == 0; }, 2000));
}

TEST_F(LayoutScroll, AutoScrollGoesToTheEndAfterEachBuild)
{
    showScroller("column", R"(,"scroll":"auto","autoscroll":"true")", 20, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller()->scrollOffset() == 1590; }, 3000));
}

TEST_F(LayoutScroll, WithoutAScrollModeAColumnDoesNotScroll)
{
    showScroller("column", "", 20, 100);
    scrollMethod(R"({"offset":300})", 1);
    // With no scroll mode, the request leaves the offset at 0.
    EXPECT_DOUBLE_EQ(scroller()->scrollOffset(), 0);
    EXPECT_DOUBLE_EQ(sceneRect("i0").top(), 0);
}

TEST_F(LayoutScroll, ScrollingSendsThrottledScrollEvents)
{
    // The interval is much longer than the test, so a second update of the same kind is dropped.
    showScroller("column", R"(,"scroll":"auto","onscroll":"true","onscrollinterval":"100000")", 20, 100);
    scrollMethod(R"({"delta":60})", 1);
    scrollMethod(R"({"delta":60})", 2);
    ASSERT_EQ(backend.events.size(), 2u) << "one start and one update; the second update is throttled";
    const auto start = nlohmann::json::parse(*backend.events[0].data);
    const auto update = nlohmann::json::parse(*backend.events[1].data);
    EXPECT_EQ(backend.events[0].name, "onScroll");
    EXPECT_EQ(start["t"], "start");
    EXPECT_EQ(update["t"], "update");
    // `sd` is the offset after the first delta of 60. `maxse` is 2190 − 600, and `vd` is the
    // viewport's 600.
    EXPECT_DOUBLE_EQ(update["sd"].get<double>(), 60);
    EXPECT_DOUBLE_EQ(update["maxse"].get<double>(), 1590);
    EXPECT_DOUBLE_EQ(update["vd"].get<double>(), 600);
    // The end event is a different kind from the updates, so the throttle lets it through.
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend.events.size() == 3; }, 2000));
    EXPECT_EQ(nlohmann::json::parse(*backend.events[2].data)["t"], "end");
}

TEST_F(LayoutScroll, TheScrollBarFollowsTheModeAndDragsTheContent)
{
    showScroller("column", R"(,"scroll":"hidden")", 20, 100);
    EXPECT_FALSE(scroller()->scrollBar()) << "hidden: no bar";

    // Nothing to scroll: not drawn at all (a painted item's texture is as large as the item, and a
    // scroller may be as tall as its content).
    showScroller("column", R"(,"scroll":"always","width":"800")", 2, 100);
    ASSERT_TRUE(scroller()->scrollBar());
    EXPECT_FALSE(scroller()->scrollBar()->isVisible());

    showScroller("column", R"(,"scroll":"always","width":"800")", 20, 100);
    ScrollBarItem* bar = scroller()->scrollBar();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->shown()) << "always: shown before any scroll";
    // Dragging the thumb by a quarter of the free track scrolls a quarter of the way.
    const QRectF thumb = bar->thumbRect();
    const QPointF grip = bar->mapToScene(thumb.center());
    // The thumb's centre can travel 600 minus the thumb's height.
    const double freeTrack = 600 - thumb.height();
    EXPECT_DOUBLE_EQ(grip.x(), 796) << "along the right edge";
    QTest::mousePress(&window, Qt::LeftButton, {}, grip.toPoint());
    QTest::mouseMove(&window, (grip + QPointF(0, freeTrack / 4)).toPoint());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, (grip + QPointF(0, freeTrack / 4)).toPoint());
    // The tolerance is the offset that one pixel of track stands for, which covers rounding the
    // pointer to whole pixels.
    EXPECT_NEAR(scroller()->scrollOffset(), 1590 / 4.0, 1590 / freeTrack);

    showScroller("column", R"(,"scroll":"auto")", 20, 100);
    bar = scroller()->scrollBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->shown()) << "auto: shown only while scrolling";
    scrollMethod(R"({"delta":100})", 1);
    EXPECT_TRUE(bar->shown());
}

// A touchpad swipe, as the window system delivers it: pixel deltas in phases, with timestamps.
void swipe(QQuickWindow& window, int pixels, Qt::ScrollPhase phase, ulong timestampMs)
{
    const QPointF at(100, 300);
    // The angle delta is derived from the pixel delta, for example 40 pixels gives 80. The last
    // argument marks the deltas as not inverted.
    QWheelEvent event(at, window.mapToGlobal(at), QPoint(0, pixels), QPoint(0, pixels * 120 / 60), Qt::NoButton,
                      Qt::NoModifier, phase, false);
    // The timestamps let the scroller compute a speed from the time between two events.
    event.setTimestamp(timestampMs);
    // `sendEvent` delivers the event at once, so the events are recorded before the next line
    // runs.
    QCoreApplication::sendEvent(&window, &event);
}

TEST_F(LayoutScroll, PushingPastAnEndSendsOverscrollEvents)
{
    // A negative interval throttles nothing, however fast the events come.
    showScroller("column", R"(,"width":"400","scroll":"auto","onscroll":"true","onscrollinterval":"-1")", 20, 100);
    // Every event here is parsed, so each must carry data. Only those of type "over" are kept.
    auto overscrolls = [&] {
        std::vector<nlohmann::json> found;
        for (const auto& e : backend.events)
            if (auto data = nlohmann::json::parse(*e.data); data["t"] == "over")
                found.push_back(data);
        return found;
    };
    // At the top, the fingers drag the content further down.
    swipe(window, 40, Qt::ScrollBegin, 1000);
    auto over = overscrolls();
    ASSERT_EQ(over.size(), 1u);
    // At offset 0, a positive swipe of 40 pulls past the start, reported as −40.
    EXPECT_DOUBLE_EQ(over[0]["os"].get<double>(), -40) << "past the start is negative";
    EXPECT_DOUBLE_EQ(over[0]["v"].get<double>(), 0) << "the user holds the content";
    EXPECT_DOUBLE_EQ(over[0]["p"].get<double>(), 0);
    EXPECT_DOUBLE_EQ(over[0]["maxse"].get<double>(), 1590);

    // Near the end, the swipe's momentum carries on past it: 30 of the 50 pixels are beyond.
    scrollMethod(R"({"offset":1560})", 1);
    ASSERT_TRUE(waitFor([&] { return scroller()->scrollOffset() == 1560; }));
    backend.events.clear();
    swipe(window, -10, Qt::ScrollUpdate, 2000);
    // The update before it brought the offset to 1570, so 20 of these 50 pixels fit and 30 go
    // beyond the end.
    swipe(window, -50, Qt::ScrollMomentum, 2010);
    over = overscrolls();
    ASSERT_EQ(over.size(), 1u) << "only the part beyond the end is overscroll";
    EXPECT_DOUBLE_EQ(over[0]["os"].get<double>(), 30);
    // 50 pixels over the 10 ms since the previous event is 5000 pixels a second.
    EXPECT_DOUBLE_EQ(over[0]["v"].get<double>(), 5000) << "50 pixels in 10 ms";
    // The offset stops at the maximum; the surplus is reported rather than scrolled.
    EXPECT_DOUBLE_EQ(scroller()->scrollOffset(), 1590);
}

TEST(ScrollEventThrottle, DropsWithinTheIntervalPerKind)
{
    using Kind = ScrollNotification::Kind;
    // A default-built throttle drops an update that comes 10 ms after the last one of the same
    // kind.
    ScrollEventThrottle throttle;
    EXPECT_TRUE(throttle.admit(Kind::update, 1000));
    // Equal to the interval still counts as within it.
    EXPECT_FALSE(throttle.admit(Kind::update, 1010)) << "exactly the interval later";
    EXPECT_TRUE(throttle.admit(Kind::start, 1010)) << "another kind";
    // 11 ms after the last admitted update, it is admitted.
    EXPECT_TRUE(throttle.admit(Kind::update, 1011));
}

TEST_F(LayoutScroll, WrappingRowFillsRunsAndScrollsDown)
{
    std::string ids;
    std::string records;
    for (int i = 0; i < 5; ++i) {
        const std::string id = "w" + std::to_string(i);
        ids += (i ? "," : "") + ("\"" + id + "\"");
        // Width 300, so two items plus a spacing of 10 fit in 800 and a third does not.
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"s","t":"container","c":[],"width":"300","height":"50"})";
    }
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
        "s":{"i":"s","p":"v","t":"row","c":[)" + ids + R"(],"wrap":"true","spacing":"10","runspacing":"20",
             "alignment":"center"})" + records);
    // Two per run in 800: 300 + 10 + 300 = 610, centred with 95 on each side.
    EXPECT_EQ(sceneRect("w0"), QRectF(95, 0, 300, 50));
    EXPECT_EQ(sceneRect("w1"), QRectF(405, 0, 300, 50));
    // The second run starts below the first: 50 + 20 of run spacing.
    EXPECT_EQ(sceneRect("w2"), QRectF(95, 70, 300, 50));
    // The lone item in the last run is centred: (800 − 300) / 2 = 250, at y 140.
    EXPECT_EQ(sceneRect("w4"), QRectF(250, 140, 300, 50)) << "the last run holds one";
    // Three runs: 3 × 50 + 2 × 20 = 190.
    EXPECT_DOUBLE_EQ(find("s")->item()->implicitHeight(), 190);
}

} // namespace
} // namespace kelvane::ui
