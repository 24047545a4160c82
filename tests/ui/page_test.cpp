// The page: route in step with the Python side, the navigator's pages and transitions, "view_pop",
// offstage controls, key presses, media and window reports.
#include "page_fixture.h"

#include "ui/page/lifecycle_reporter.h"
#include "ui/page/page_media_probe.h"

#include <QQuickItem>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

namespace kelvane::ui {
namespace {

using testing::SentEvent;

class Page : public testing::PageFixture {
protected:
    // The item of the element found under this id; the tests read a view's visibility, opacity,
    // scale and stacking from it.
    QQuickItem* host(const std::string& viewId) { return find(viewId)->item(); }
    // Grabs the whole window on every call, so each pixel read renders a new image; x and y are
    // window coordinates.
    QColor pixel(int x, int y) { return window.grabWindow().pixelColor(x, y); }
};

TEST_F(Page, RouteSetToTheCurrentValueSendsNothingAndANewOneIsReportedOnce)
{
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view"})");
    // Wait for the router's own first report before clearing, so that the later checks count only
    // what the two updates cause.
    ASSERT_TRUE(waitFor([&] { return !session.named("route_change").empty(); })) << "the router's first report";
    EXPECT_EQ(session.named("route_change").back().data, "/");
    session.pageEvents.clear();

    // "/" is already the route, so this update must send nothing; the only expected event is the
    // one for "/settings".
    update("page", R"("route":"/")");
    update("page", R"("route":"/settings")");
    settle();
    EXPECT_EQ(session.named("route_change"), (std::vector<SentEvent>{{"page", "route_change", "/settings"}}));
    EXPECT_EQ(pageControl().route(), "/settings");
}

TEST_F(Page, FirstDisplayHasNoTransitionAndAPushedViewAnimates)
{
    // v2 starts with visible "false", so only v1 is on the navigator at first display.
    showPage(R"("v1","v2")", R"("v1":{"i":"v1","p":"page","t":"view","bgcolor":"blue"},
                          "v2":{"i":"v2","p":"page","t":"view","visible":"false"})");
    EXPECT_FALSE(pageControl().navigator()->transitionRunning());
    EXPECT_TRUE(host("v1")->isVisible());
    EXPECT_DOUBLE_EQ(host("v1")->opacity(), 1.0);

    // Sent as the Python side would send it; flush applies it at once, so the transition has
    // started when it is checked.
    receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"v2","visible":"true","route":"/second"}]}})");
    context->flush();
    EXPECT_TRUE(pageControl().navigator()->transitionRunning()) << "a pushed view comes in animated";
    EXPECT_LT(host("v2")->scale(), 1.0);
    EXPECT_TRUE(host("v1")->isVisible()) << "the view below stays in sight during the transition";

    // The end state is checked only once the animation has finished: v2 at full scale and opacity,
    // and v1 hidden.
    ASSERT_TRUE(waitFor([&] { return !pageControl().navigator()->transitionRunning(); }));
    EXPECT_DOUBLE_EQ(host("v2")->scale(), 1.0);
    EXPECT_DOUBLE_EQ(host("v2")->opacity(), 1.0);
    EXPECT_FALSE(host("v1")->isVisible());
}

TEST_F(Page, PoppingAViewSendsItsRouteOrItsId)
{
    // secondView is v2's record; key is what "view_pop" must carry: the route when the record has
    // one, else the view's id.
    struct Case {
        std::string secondView;
        std::string key;
    };
    for (const Case& c : {Case{R"("v2":{"i":"v2","p":"page","t":"view","route":"/settings"})", "/settings"},
                          Case{R"("v2":{"i":"v2","p":"page","t":"view"})", "v2"}}) {
        // Each case starts from a new page, with the backend's events cleared so that the counts
        // do not carry over.
        page.reset();
        pageBackend.events.clear();
        showPage(R"("v1","v2")", R"("v1":{"i":"v1","p":"page","t":"view"},)" + c.secondView);
        // Alt+Left is the back gesture; "view_pop" is read from the backend's events, not from the
        // session's.
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier); // back
        ASSERT_TRUE(waitFor([&] { return !pageBackend.eventsNamed("view_pop").empty(); })) << c.key;
        EXPECT_EQ(pageBackend.eventsNamed("view_pop"), (std::vector<SentEvent>{{"page", "view_pop", c.key}}));
        EXPECT_EQ(pageControl().navigator()->top()->viewId, "v1");
        EXPECT_FALSE(host("v2")->isVisible());

        // With only v1 left, a second back must not add a "view_pop".
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
        settle();
        EXPECT_EQ(pageBackend.eventsNamed("view_pop").size(), 1u) << "the first view is not popped";
    }
}

TEST_F(Page, OffstageControlsDrawOverTheLastViewAndNonVisualOnesWrapTheNavigator)
{
    // The offstage control holds an overlay container and a snack bar; the view under them is
    // blue.
    showPage(R"("v1","off")", R"("v1":{"i":"v1","p":"page","t":"view","bgcolor":"#0000ff"},
        "off":{"i":"off","p":"page","t":"offstage","c":["ov","sb"]},
        "ov":{"i":"ov","p":"off","t":"container","bgcolor":"#00ff00","width":"40","height":"40","left":"100","top":"100"},
        "sb":{"i":"sb","p":"off","t":"snackbar"})");
    // The overlay covers 100 to 140 on both axes, so (120, 120) is inside it and (400, 400) shows
    // the view.
    EXPECT_EQ(pixel(120, 120), QColor(0, 255, 0)) << "the overlay is drawn over the view";
    EXPECT_EQ(pixel(400, 400), QColor(0, 0, 255));
    // The snack bar encloses the navigator in the stacking order: above the views and the
    // overlays, and outside every view.
    EXPECT_GT(find("sb")->item()->z(), find("ov")->item()->z());
    EXPECT_GT(find("ov")->item()->z(), host("v1")->z());
    // The snack bar's parent element is the page itself, not any view.
    EXPECT_EQ(find("sb")->parentElement(), page.get());
}

// A focusable item that counts the keys it is given.
class KeySink : public QQuickItem {
public:
    int presses = 0;

protected:
    // Accepting the event shows that the page does not take keys away from the focused item before
    // it gets them.
    void keyPressEvent(QKeyEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

TEST_F(Page, KeyPressesAreReportedOnlyWhileAskedForAndAlwaysReachTheFocusedControl)
{
    struct Case {
        const char* name;
        std::vector<const char*> settings; // "onkeyboardevent" values, applied in order
        bool reported;
    };
    // Only "true" in any case turns the reports on; "yes" is not read as a boolean.
    const Case cases[] = {
        {"never asked", {}, false},
        {"asked", {"true"}, true},
        {"asked in capitals", {"TRUE"}, true},
        {"declined", {"false"}, false},
        // Once asked for, the page reports keys for as long as it lives.
        {"asked, then no longer", {"true", "false"}, true},
        {"not a boolean", {"yes"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view"})");
        for (const char* value : c.settings)
            update("page", std::string(R"("onkeyboardevent":")") + value + "\"");
        // The sink takes the focus, so it stands for the focused control that must still see every
        // key.
        KeySink sink;
        sink.setParentItem(window.contentItem());
        sink.setFocus(true);
        // Cleared after the setup so that only the three clicks below are counted.
        pageBackend.events.clear();

        // Shift alone is not reported, and Return is reported as "Enter".
        QTest::keyClick(&window, Qt::Key_Shift);
        QTest::keyClick(&window, Qt::Key_A, Qt::ShiftModifier);
        QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
        const std::vector<SentEvent> expected =
            c.reported ? std::vector<SentEvent>{{"page", "keyboard_event", R"({"key":"A","shift":true,"ctrl":false,"alt":false,"meta":false})"},
                                                {"page", "keyboard_event", R"({"key":"Enter","shift":false,"ctrl":true,"alt":false,"meta":false})"}}
                       : std::vector<SentEvent>{};
        EXPECT_EQ(pageBackend.eventsNamed("keyboard_event"), expected);
        // Shift gives 1 press, Shift+A gives 2 (Shift, A) and Ctrl+Return gives 2 (Ctrl, Return):
        // 5 in all.
        EXPECT_EQ(sink.presses, 5) << "keys are never consumed (the modifiers' own presses included)";
    }
}

TEST_F(Page, InsetChangesWithin50msOfAReportAreDropped)
{
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view"})");
    qint64 now = 1000;
    // The probe reads this counter in place of the real clock, so the 20 ms gap below is exact.
    pageControl().mediaProbe()->setClock([&now] { return now; });
    PageMediaData first;
    first.padding.top = 24;
    PageMediaData second = first;
    second.viewInsets.bottom = 300;
    // First report at 1000, second at 1020: inside the throttle interval, so only the first
    // reaches the session.
    pageControl().mediaProbe()->reportInsets(first);
    now += 20;
    pageControl().mediaProbe()->reportInsets(second);
    ASSERT_EQ(session.named("mediaChange").size(), 1u);
    EXPECT_NE(session.named("mediaChange")[0].data->find("\"top\":24"), std::string::npos);
    // Now past 1020 + kInsetsThrottleMs, beyond the interval from either earlier report, so this
    // one goes.
    now += PageMediaProbe::kInsetsThrottleMs + 1;
    pageControl().mediaProbe()->reportInsets(second);
    ASSERT_EQ(session.named("mediaChange").size(), 2u) << "after the interval the next report goes";
    EXPECT_NE(session.named("mediaChange")[1].data->find("\"bottom\":300"), std::string::npos);
}

TEST_F(Page, SizeIsReportedAtOnceBeforeRegistrationAndDebouncedAfter)
{
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view"})");
    // The window's 800x600 goes out before registration, as doubles in JSON.
    ASSERT_EQ(session.named("resized").size(), 1u) << "the first size goes at once";
    EXPECT_EQ(session.named("resized")[0].data, R"({"width":800.0,"height":600.0})");

    // Two sizes in a row: the debounce keeps only the last, 640x480.
    page->item()->setSize({700, 500});
    page->item()->setSize({640, 480});
    EXPECT_EQ(session.named("resized").size(), 1u) << "held back while sizes keep coming";
    ASSERT_TRUE(waitFor([&] { return session.named("resized").size() == 2; }));
    EXPECT_EQ(session.named("resized")[1].data, R"({"width":640.0,"height":480.0})");
    // The page's "width" attribute follows the reported size.
    EXPECT_EQ(pageAttr("width"), "640.0");
    // Waiting past a whole debounce shows that 700x500 is never reported on its own.
    QTest::qWait(PageMediaProbe::kSizeDebounceMs + 50);
    EXPECT_EQ(session.named("resized").size(), 2u) << "one report for the burst";
}

TEST_F(Page, AMovedWindowUpdatesThePositionAttributesAndSendsWindowEvent)
{
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view"})");
    session.pageEvents.clear();
    window.setPosition(33, 44);
    ASSERT_TRUE(waitFor([&] { return !session.named("window_event").empty(); }));
    EXPECT_EQ(session.named("window_event"), (std::vector<SentEvent>{{"page", "window_event", "moved"}}));
    EXPECT_EQ(pageAttr("windowleft"), "33.0");
    EXPECT_EQ(pageAttr("windowtop"), "44.0");

    // Maximizing must report "maximize" and set the attribute; the loop checks that neither "move"
    // nor "resize" ever appears, since a move is reported as "moved".
    window.setWindowStates(Qt::WindowMaximized);
    ASSERT_TRUE(waitFor([&] { return pageAttr("windowmaximized") == "true"; }));
    const auto events = session.named("window_event");
    EXPECT_NE(std::find(events.begin(), events.end(), SentEvent{"page", "window_event", "maximize"}), events.end());
    for (const auto& e : events)
        EXPECT_TRUE(e.data != "move" && e.data != "resize") << *e.data;
}

TEST_F(Page, AWindowEventInTheSamePassDoesNotUndoWhatThePythonSideAskedOfTheWindow)
{
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view"})");
    // The ask and a window event arrive in one pass, before the page has applied the ask.
    receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"page","windowmaximized":"true"}]}})");
    session.pageEvents.clear();
    // Delivered at once; it activates the window when inactive and deactivates it otherwise, so it
    // produces a window event either way.
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        window.isActive() ? nullptr : &window);
    ASSERT_FALSE(session.named("window_event").empty());
    // Once the pass is over, the window is maximized and the attribute still says "true": the
    // window event's report did not overwrite the ask.
    settle();
    EXPECT_TRUE(window.windowStates().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(pageAttr("windowmaximized"), "true");
}

TEST(PageLifecycle, JumpsReportEveryStatePassed)
{
    using Words = std::vector<std::string>;
    EXPECT_EQ(lifecycleTransitions(Qt::ApplicationActive, Qt::ApplicationInactive), Words{"inactive"});
    // Active to Suspended passes inactive, hide and pause in turn; the way back gives restart,
    // show and resume, and equal states give nothing.
    EXPECT_EQ(lifecycleTransitions(Qt::ApplicationActive, Qt::ApplicationSuspended), (Words{"inactive", "hide", "pause"}));
    EXPECT_EQ(lifecycleTransitions(Qt::ApplicationSuspended, Qt::ApplicationActive), (Words{"restart", "show", "resume"}));
    EXPECT_EQ(lifecycleTransitions(Qt::ApplicationHidden, Qt::ApplicationInactive), Words{"show"});
    EXPECT_TRUE(lifecycleTransitions(Qt::ApplicationActive, Qt::ApplicationActive).empty());
}

} // namespace
} // namespace kelvane::ui
