// Snack bars and banners with real events on a real window: shown once per opening with the
// write-back before "visible", replaced by the next, hidden after their duration (time counted by
// hand: by order, not wall clock), by their action, close icon or a swipe; the messenger's queue;
// banners shown while open; bad durations.
#include "dialogs_fixture.h"
#include "ui/controls/dialogs/message_control.h"
#include "ui/overlay/page_messenger.h"

namespace kelvane::ui {
namespace {

// Each test builds its page through showBars, which also hands the page's messenger the hand clock
// below. From then on, snack bar timers fire only inside advanceBy.
class MessagesTest : public testing::DialogsFixture {
protected:
    // snackAttrs is pasted into s1's record straight after its child list, so it must begin with a
    // comma, as in ,"duration":"2000". An empty string leaves s1 with only its content. s2 and the
    // banner take no extra attributes.
    void showBarsOnly(const std::string& snackAttrs)
    {
        showPage(R"("s1","s2","bn")", R"("s1":{"i":"s1","p":"o","t":"snackbar","c":["t1"])" + snackAttrs + R"(},
            "t1":{"i":"t1","p":"s1","t":"text","n":"content","c":[],"value":"Saved"},
            "s2":{"i":"s2","p":"o","t":"snackbar","c":["t2"]},
            "t2":{"i":"t2","p":"s2","t":"text","n":"content","c":[],"value":"Sent"},
            "bn":{"i":"bn","p":"o","t":"banner","c":["bt","ba"]},
            "bt":{"i":"bt","p":"bn","t":"text","n":"content","c":[],"value":"Offline"},
            "ba":{"i":"ba","p":"bn","t":"textbutton","n":"action","c":[],"text":"Retry"})");
    }
    // Returns null when the control's bar is not shown, and the tests read it as whether the bar
    // is up. The id must name a message control.
    [[nodiscard]] QQuickItem* bar(const std::string& id) const { return dynamic_cast<MessageControl*>(find(id))->bar(); }
    // The snack bar's action button.
    [[nodiscard]] QQuickItem* actionButton() const
    {
        for (auto* item : bar("s1")->findChildren<QQuickItem*>())
            if (item->property("text").toString() == "Undo" && item->inherits("QQuickAbstractButton"))
                return item;
        return nullptr;
    }
    [[nodiscard]] PageMessenger* messenger() const { return PageMessenger::of(*page); }
    // Opens a snack bar: it shows after the pass, then says it is visible after the next.
    void open(const std::string& id)
    {
        setOpen(id, true);
        settle();
    }
    // The snack bars' time, counted by hand: timers run out in order as it moves on.
    struct HandClock {
        struct Timer {
            // This is an absolute time on the hand clock, in ms. A bar opened at now 0 with 2000
            // ms gets a due time of 2000.
            long long due;
            std::function<void()> done;
            std::shared_ptr<bool> cancelled;
        };
        long long now = 0;
        std::vector<Timer> timers;
        PageMessenger::Timer start()
        {
            return [this](int ms, std::function<void()> done) -> std::function<void()> {
                auto cancelled = std::make_shared<bool>(false);
                timers.push_back({now + ms, std::move(done), cancelled});
                return [cancelled] { *cancelled = true; };
            };
        }
    } hand;
    // Passing withTimer as false builds the page without handing over the hand clock; every test
    // here uses the default, true.
    void showBars(const std::string& snackAttrs = "", bool withTimer = true)
    {
        showBarsOnly(snackAttrs);
        if (withTimer)
            messenger()->setTimer(hand.start());
    }
    // Moves the snack bars' time on by `ms`, then lets the page settle.
    void advanceBy(long long ms)
    {
        hand.now += ms;
        // After each firing the scan starts over from the first timer. This is because the
        // callback may add a timer (the next queued bar) or cancel one, and erasing shifts the
        // indices. Timers fire in the order they were added, not by due time; cancelled ones are
        // skipped and stay in the list.
        for (bool fired = true; fired;) {
            fired = false;
            for (std::size_t i = 0; i < hand.timers.size(); ++i)
                if (!*hand.timers[i].cancelled && hand.timers[i].due <= hand.now) {
                    // The callback is moved out before its record is erased, since erase destroys
                    // the record. done() then runs with the vector free to grow.
                    auto done = std::move(hand.timers[i].done);
                    hand.timers.erase(hand.timers.begin() + std::ptrdiff_t(i));
                    done();
                    fired = true;
                    break;
                }
        }
        // There are two passes after the firings because, as open notes, a change shows after one
        // pass and is reported after the next.
        settle();
        settle();
    }
};

TEST_F(MessagesTest, ASnackBarShowsOnceWritesOpenBackAndHidesAfterItsDuration)
{
    // The bar has a duration of 2000 ms and an Undo action; the action is never pressed in this
    // test.
    showBars(R"(,"duration":"2000","action":"Undo")");
    open("s1");
    ASSERT_NE(bar("s1"), nullptr);
    // open is written back false as soon as the bar shows, before visible is sent, and it stays
    // false while the bar is up.
    EXPECT_EQ(writes.sent, (Sent{"write s1 open=false", "event s1 visible"}));
    EXPECT_EQ(openState("s1"), "false");
    const QRectF r = rectOf(bar("s1"));
    // The expected values are the window's bottom edge and its full width, since the bar is laid
    // out along the bottom.
    EXPECT_NEAR(r.bottom(), 600, 1) << "fixed: along the bottom edge";
    EXPECT_NEAR(r.width(), 800, 1);
    EXPECT_TRUE(r.contains(sceneRect("t1")));
    // Not a route: the page still takes clicks beside it.
    writes.clear();
    click("b");
    EXPECT_EQ(writes.sent, Sent{"event b click"});
    // At 1999 ms the timer due at 2000 has not run yet. The next 2 ms bring now to 2001, which
    // fires it.
    advanceBy(1999);
    settle();
    EXPECT_NE(bar("s1"), nullptr);
    advanceBy(2);
    settle();
    settle();
    EXPECT_EQ(bar("s1"), nullptr);
    // The click is the only thing sent, because the timer hides the bar without a write-back or an
    // event.
    EXPECT_EQ(writes.sent, Sent{"event b click"}) << "hiding by itself sends nothing";
}

TEST_F(MessagesTest, OpeningAnotherSnackBarReplacesTheOneShownAndTheSameOneShowsAgain)
{
    showBars();
    open("s1");
    // Opening s2 while s1 is shown hides s1 at once instead of queueing s2, as the zero queue
    // count below confirms.
    open("s2");
    EXPECT_EQ(bar("s1"), nullptr);
    ASSERT_NE(bar("s2"), nullptr);
    // Opening s2 again while it is shown repeats the write-back and visible pair.
    open("s2");
    EXPECT_NE(bar("s2"), nullptr);
    EXPECT_EQ(writes.sent, (Sent{"write s1 open=false", "event s1 visible", "write s2 open=false", "event s2 visible",
                                 "write s2 open=false", "event s2 visible"}));
    EXPECT_EQ(messenger()->queuedSnackBars(), 0u);
}

TEST_F(MessagesTest, TheMessengerShowsQueuedBarsOneAtATimeEachForItsDuration)
{
    showBars();
    std::vector<std::string> seen;
    // These bars are built by hand rather than from records. Each one records when it is shown and
    // hidden, and its hidden callback deletes the content item made here, so that item is handed
    // over to it.
    auto barOf = [&](const char* name, int ms) {
        auto* content = new QQuickItem;
        content->setImplicitWidth(200);
        content->setImplicitHeight(48);
        PageMessenger::Bar b;
        b.content = content;
        b.durationMs = ms;
        b.visible = [&seen, name] { seen.push_back(std::string(name) + " shown"); };
        b.hidden = [&seen, name](QQuickItem* item) {
            seen.push_back(std::string(name) + " hidden");
            delete item;
        };
        return b;
    };
    // showSnackBar returns an id. currentSnackBar gives that id back while the bar is shown, and 0
    // once no bar is shown.
    const int first = messenger()->showSnackBar(barOf("first", 1000));
    messenger()->showSnackBar(barOf("second", 500));
    settle();
    EXPECT_EQ(messenger()->currentSnackBar(), first);
    EXPECT_EQ(messenger()->queuedSnackBars(), 1u);
    // Here is the trace. first is due at 1000, so now 1001 hides it and shows second. Second's
    // timer then starts at now 1001 with 500 ms, making it due at 1501, so the next 501 ms (now
    // 1502) hide it.
    advanceBy(1001);
    settle();
    settle();
    advanceBy(501);
    settle();
    settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"first shown", "first hidden", "second shown", "second hidden"}));
    EXPECT_EQ(messenger()->currentSnackBar(), 0);
}

TEST_F(MessagesTest, TheActionSendsActionAndHidesTheBarTheCloseIconAndASwipeHideItQuietly)
{
    // All three ways of closing are switched on in one bar. Each case reopens s1, since the case
    // before it hid the bar.
    showBars(R"(,"action":"Undo","showcloseicon":"true","dismissdirection":"horizontal")");
    struct Case {
        const char* how;
        std::function<void()> act;
        Sent sent;
    } cases[] = {
        {"the action", [&] { clickAt(rectOf(actionButton()).center()); }, Sent{"event s1 action"}},
        {"the close icon", [&] {
             // The close icon is taken to sit 24 px in from the bar's right edge, at its vertical
             // centre.
             const QRectF r = rectOf(bar("s1"));
             clickAt({r.right() - 24, r.center().y()});
         }, Sent{}},
        {"a swipe", [&] {
             const QRectF r = rectOf(bar("s1"));
             // The press starts 60 px inside the bar's left edge and moves right in 40 px steps
             // out to 480 px, with horizontal dismissal set on the bar.
             const QPoint start(int(r.left() + 60), int(r.center().y()));
             QTest::mousePress(&window, Qt::LeftButton, {}, start);
             for (int dx = 40; dx <= 480; dx += 40)
                 QTest::mouseMove(&window, start + QPoint(dx, 0));
             QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(480, 0));
             settle();
         }, Sent{}},
    };
    for (auto& c : cases) {
        open("s1");
        ASSERT_NE(bar("s1"), nullptr) << c.how;
        // Cleared after opening, so the write-back and visible pair sent by open is left out of
        // the comparison.
        writes.clear();
        c.act();
        settle();
        EXPECT_EQ(bar("s1"), nullptr) << c.how;
        EXPECT_EQ(writes.sent, c.sent) << c.how;
        writes.clear();
    }
}

TEST_F(MessagesTest, ANegativeDurationIsLoggedAndTakesTheDefault)
{
    // A duration of -5 is not used. With the bar still up at now 3999 and gone at now 4001, the
    // default it takes is 4000 or 4001 ms.
    showBars(R"(,"duration":"-5")");
    open("s1");
    advanceBy(3999);
    settle();
    EXPECT_NE(bar("s1"), nullptr);
    advanceBy(2);
    settle();
    settle();
    EXPECT_EQ(bar("s1"), nullptr);
}

TEST_F(MessagesTest, ABannerStaysAtTheTopWhileOpenAndNothingIsWrittenBack)
{
    showBars();
    // open and setOpen work on the banner too, not only on snack bars.
    open("bn");
    ASSERT_NE(bar("bn"), nullptr);
    // Unlike with a snack bar, no write-back of open comes before visible.
    EXPECT_EQ(writes.sent, Sent{"event bn visible"});
    EXPECT_NEAR(rectOf(bar("bn")).top(), 0, 1);
    EXPECT_TRUE(rectOf(bar("bn")).contains(sceneRect("ba")));
    EXPECT_GT(sceneRect("ba").top(), sceneRect("bt").bottom() - 1) << "the actions below the content";
    // 60 s of hand time pass without any effect on the banner.
    advanceBy(60000);
    settle();
    EXPECT_NE(bar("bn"), nullptr) << "a banner has no duration";
    writes.clear();
    click("ba");
    EXPECT_EQ(writes.sent, Sent{"event ba click"});
    // Only setting open to false removes the banner, and that too sends nothing.
    setOpen("bn", false);
    settle();
    EXPECT_EQ(bar("bn"), nullptr);
    EXPECT_EQ(writes.sent, Sent{"event ba click"});
}

} // namespace
} // namespace kelvane::ui
