// The iOS-style wheels with real events on a real window: the wheel of controls starting on
// "selectedIndex", moved by keys, the mouse wheel and a flicking drag, and reporting each row it
// comes to rest on once (written back first); looping; the timer picker's duration in seconds
// and its intervals; the date picker's wheels per mode, days past the month's end and the range
// turned back from, its error box and bad attributes.
#include "pickers_fixture.h"
#include "ui/controls/pickers/cupertino_date_picker_control.h"
#include "ui/controls/pickers/cupertino_picker_control.h"
#include "ui/controls/pickers/cupertino_timer_picker_control.h"

namespace kelvane::ui {
namespace {

// Wheel tests run the animations on a hand-driven clock. Wheel motion therefore moves only inside
// runMotion, and every test decides when a glide or flick finishes.
class WheelTest : public testing::PickersFixture {
protected:
    // A wheel picker "w" of `rows` texts "r0", "r1", … in the view.
    void showWheel(int rows, const std::string& attrs = "")
    {
        std::string ids, records;
        for (int i = 0; i < rows; ++i) {
            const std::string id = "r" + std::to_string(i);
            ids += (i ? ",\"" : "\"") + id + "\"";
            // Each row is a text control whose parent is "w", and only "w" is placed in the view.
            // The wheel's rows are therefore its own children, in order.
            records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"w","t":"text","c":[],"value":"Row )" + std::to_string(i) + "\"}";
        }
        showPage("", R"("w":{"i":"w","p":"v","t":"cupertinopicker","c":[)" + ids + "]" + attrs + "}" + records, R"("w")");
    }
    [[nodiscard]] Wheel* wheelOf(const std::string& id) const
    {
        return dynamic_cast<CupertinoPickerControl*>(find(id))->wheel();
    }
    // Lets running motion end: the hand-driven clock moves on until the wheel rests.
    void runMotion(QQuickItem* wheel)
    {
        // At least the longest glide to a row (well over a second), and on while a flick runs.
        for (int i = 0; i < 1000 && (wheel->property("moving").toBool() || i < 100); ++i) {
            // Each step is 16 ms. The 100 steps always run, 1.6 s in all, and more run while
            // "moving" holds, up to 1000 steps (16 s).
            clock.advanceBy(16);
            QCoreApplication::processEvents();
        }
        settle();
    }
    void focusWheel(QQuickItem* wheel)
    {
        // Focus is given with the Tab reason, as a keyboard user would reach the wheel, so the
        // arrow keys go to it.
        wheel->forceActiveFocus(Qt::TabFocusReason);
        settle();
    }
    testing::AnimationClock clock;
};

TEST_F(WheelTest, AWheelOfControlsStartsOnSelectedIndexAndReportsEachRowItComesToRestOn)
{
    showWheel(5, R"(,"selectedindex":"2")");
    Wheel* wheel = wheelOf("w");
    // The row is already 2 before any motion runs; selectedIndex is applied when the wheel is
    // built.
    EXPECT_EQ(wheel->row(), 2);
    runMotion(wheel->item());
    const QRectF band = rectOf(find("w")->item());
    EXPECT_NEAR(sceneRect("r2").center().y(), band.center().y(), 2) << "the third child is under the selection";
    EXPECT_EQ(writes.sent, Sent{}) << "the start is not a change";

    focusWheel(wheel->item());
    key(Qt::Key_Down);
    runMotion(wheel->item());
    // One Down lands on row 3. The selectedindex write-back comes before the change event.
    EXPECT_EQ(writes.sent, (Sent{"write w selectedindex=3", "event w change 3"}));
    // The store now holds "3" under the camel-cased attribute name, so the page state agrees with
    // the wheel.
    EXPECT_EQ(store.state().get("w")->attrString("selectedIndex", ""), "3");
    writes.clear();
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    runMotion(wheel->item());
    // Two Ups pressed before the motion runs still report both rows, 2 and then 1. Each report is
    // a write followed by its event.
    EXPECT_EQ(writes.sent, (Sent{"write w selectedindex=2", "event w change 2", "write w selectedindex=1", "event w change 1"}));

    // "selectedIndex" from Python later does not move it (read once).
    writes.clear();
    update("w", R"("selectedindex":"4")");
    // The update from Python changes only the stored attribute; the wheel stays on row 1 and sends
    // nothing.
    EXPECT_EQ(wheel->row(), 1);
    EXPECT_EQ(writes.sent, Sent{});
}

TEST_F(WheelTest, TheMouseWheelMovesOneRowANotchAndStopsAtTheEndsUnlessLooping)
{
    struct Case {
        const char* attrs;
        // Each notch is one wheel event, and the wheel's motion is run to the end after every
        // notch.
        int notches; // positive: down the list
        std::vector<std::string> sent;
    } const cases[] = {
        {"", 2, {"write w selectedindex=1", "event w change 1", "write w selectedindex=2", "event w change 2"}},
        {"", -1, {}}, // already at the top
        {R"(,"looping":"true")", -1, {"write w selectedindex=3", "event w change 3"}},
    };
    for (const auto& c : cases) {
        showWheel(4, c.attrs);
        QQuickItem* wheel = wheelOf("w")->item();
        runMotion(wheel);
        writes.clear();
        const QPoint at = rectOf(wheel).center().toPoint();
        for (int i = 0; i < std::abs(c.notches); ++i) {
            // A notch is 120 units of angleDelta. A negative y moves down the list, and a positive
            // y moves up.
            QWheelEvent event(at, window.mapToGlobal(at), {}, {0, c.notches > 0 ? -120 : 120}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&window, &event);
            runMotion(wheel);
        }
        EXPECT_EQ(writes.sent, c.sent) << c.attrs << " " << c.notches;
        // Dropping the page lets the next case build a fresh wheel at row 0 with its own
        // attributes.
        page.reset();
    }
}

TEST_F(WheelTest, ADragFlicksAndSnapsToARowAndReportsOnlyWhereItRests)
{
    // Forty rows leave a flick room to carry on well past the three rows the drag covers.
    showWheel(40);
    QQuickItem* wheel = wheelOf("w")->item();
    runMotion(wheel);
    const QPoint start = rectOf(wheel).center().toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, start);
    // The drag moves eight steps of 12 px, 10 ms apart, 96 px upward in all, and releases there.
    // The pace is what lets the release carry on as a flick.
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(&window, start - QPoint(0, step * 12), 10);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, start - QPoint(0, 96), 10);
    runMotion(wheel);
    const int row = wheelOf("w")->row();
    EXPECT_GT(row, 2) << "dragged up three rows at least, and flicked on";
    // The wheel passes several rows during the flick but reports only the one it comes to rest on.
    EXPECT_EQ(writes.sent, (Sent{"write w selectedindex=" + std::to_string(row), "event w change " + std::to_string(row)}))
        << "one report, where the wheel rests";
    EXPECT_NEAR(sceneRect("r" + std::to_string(row)).center().y(), rectOf(wheel).center().y(), 2) << "snapped onto the row";

    // The press that started the drag gave the wheel the keys.
    EXPECT_TRUE(wheel->hasActiveFocus());
    writes.clear();
    key(Qt::Key_Down);
    runMotion(wheel);
    // Down from the resting row reports that row plus one, which shows the keys reached the wheel
    // with no Tab.
    EXPECT_EQ(writes.sent, (Sent{"write w selectedindex=" + std::to_string(row + 1), "event w change " + std::to_string(row + 1)}));
}

// Every kind's wheels take the keys at a click, without Tab first.
TEST_F(WheelTest, AClickOnAWheelGivesItTheArrowKeys)
{
    struct Case {
        std::function<void()> show;
        std::function<Wheel*()> wheel;
        // Each case gives a builder for the page and a getter for the wheel to click. The expected
        // reports follow from one Down on that wheel.
        Sent sent; // after a click on the wheel and Down
    };
    const Case cases[] = {
        {[this] { showWheel(5); }, [this] { return wheelOf("w"); },
         {"write w selectedindex=1", "event w change 1"}},
        {[this] { showPage("", R"("tp":{"i":"tp","p":"v","t":"cupertinotimerpicker","c":[]})", R"("tp")"); },
         [this] {
             // On the timer picker's hour wheel, one Down from zero is one hour, written as 3600
             // seconds.
             return dynamic_cast<CupertinoTimerPickerControl*>(find("tp"))->wheel(CupertinoTimerPickerControl::hours);
         },
         {"write tp value=3600", "event tp change 3600"}},
        {[this] {
             showPage("", R"("cd":{"i":"cd","p":"v","t":"cupertinodatepicker","c":[],"value":"2024-05-01T00:00",
                 "datepickermode":"date","dateorder":"mdy"})", R"("cd")");
         },
         [this] {
             // With dateorder mdy, the month wheel's Down moves May to June. The day and time are
             // kept, and the value is written with seconds and milliseconds.
             return dynamic_cast<CupertinoDatePickerControl*>(find("cd"))->wheel(CupertinoDatePickerControl::ColumnKind::month);
         },
         {"write cd value=2024-06-01T00:00:00.000", "event cd change 2024-06-01T00:00:00.000"}},
    };
    for (const Case& c : cases) {
        c.show();
        Wheel* wheel = c.wheel();
        ASSERT_NE(wheel, nullptr);
        runMotion(wheel->item());
        writes.clear();
        // The wheel must start without focus; otherwise the click's effect on focus could not be
        // seen.
        ASSERT_FALSE(wheel->item()->hasActiveFocus());
        clickAt(rectOf(wheel->item()).center());
        EXPECT_TRUE(wheel->item()->hasActiveFocus()) << c.sent.back();
        key(Qt::Key_Down);
        runMotion(wheel->item());
        EXPECT_EQ(writes.sent, c.sent);
        page.reset();
    }
}

TEST_F(WheelTest, TheTimerPickerSendsTheDurationInWholeSeconds)
{
    showPage("", R"("tp":{"i":"tp","p":"v","t":"cupertinotimerpicker","c":[],"secondinterval":"30"})", R"("tp")");
    auto* timer = dynamic_cast<CupertinoTimerPickerControl*>(find("tp"));
    using C = CupertinoTimerPickerControl;
    focusWheel(timer->wheel(C::minutes)->item());
    key(Qt::Key_Down);
    runMotion(timer->wheel(C::minutes)->item());
    focusWheel(timer->wheel(C::seconds)->item());
    key(Qt::Key_Down);
    runMotion(timer->wheel(C::seconds)->item());
    // A minute Down gives 60 s. A seconds Down with secondinterval 30 adds one step of 30, giving
    // 90 s.
    EXPECT_EQ(writes.sent, (Sent{"write tp value=60", "event tp change 60", "write tp value=90", "event tp change 90"}));

    // A value from Python sets the wheels; a mode leaves out its wheels.
    writes.clear();
    update("tp", R"("value":"7290","mode":"hm")");
    // 7290 s is 2 h 1 min 30 s, so the hours wheel goes to row 2 and the minutes wheel to row 1.
    // Mode "hm" leaves no seconds wheel.
    EXPECT_EQ(timer->wheel(C::hours)->row(), 2);
    EXPECT_EQ(timer->wheel(C::minutes)->row(), 1);
    EXPECT_EQ(timer->wheel(C::seconds), nullptr);
    EXPECT_EQ(writes.sent, Sent{});
}

TEST_F(WheelTest, AnIntervalThatDoesNotDivideSixtyIsLoggedAndReadsAsOne)
{
    ::testing::internal::CaptureStderr();
    showPage("", R"("tp":{"i":"tp","p":"v","t":"cupertinotimerpicker","c":[],"minuteinterval":"7","value":"-5"})", R"("tp")");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(R"(Control tp (cupertinotimerpicker): attribute "minuteInterval")"), std::string::npos) << log;
    auto* timer = dynamic_cast<CupertinoTimerPickerControl*>(find("tp"));
    // The rejected 7 is read as 1, so the minute wheel holds all 60 minutes.
    EXPECT_EQ(timer->wheel(CupertinoTimerPickerControl::minutes)->count(), 60);
    // Neither the bad interval nor the value "-5" causes a write-back or event while the picker is
    // built.
    EXPECT_EQ(writes.sent, Sent{});
}

class CupertinoDateTest : public WheelTest {
protected:
    void showDatePicker(const std::string& attrs)
    {
        showPage("", R"("cd":{"i":"cd","p":"v","t":"cupertinodatepicker","c":[])" + attrs + "}", R"("cd")");
    }
    [[nodiscard]] CupertinoDatePickerControl* cd() const { return dynamic_cast<CupertinoDatePickerControl*>(find("cd")); }
    // The wheel of the given kind is focused and `k` is pressed `times` times. The motion is run
    // only after all the presses.
    void step(CupertinoDatePickerControl::ColumnKind kind, Qt::Key k, int times = 1)
    {
        Wheel* wheel = cd()->wheel(kind);
        ASSERT_NE(wheel, nullptr);
        focusWheel(wheel->item());
        for (int i = 0; i < times; ++i)
            key(k);
        runMotion(wheel->item());
    }
};

using Kind = CupertinoDatePickerControl::ColumnKind;

TEST_F(CupertinoDateTest, EachModeShowsItsWheelsInOrder)
{
    struct Case {
        const char* attrs;
        std::vector<Kind> kinds;
    } const cases[] = {
        {R"(,"datepickermode":"date","dateorder":"dmy")", {Kind::day, Kind::month, Kind::year}},
        {R"(,"datepickermode":"date")", {Kind::month, Kind::day, Kind::year}}, // en_US
        {R"(,"datepickermode":"monthYear","dateorder":"ymd")", {Kind::year, Kind::month}},
        {R"(,"datepickermode":"time")", {Kind::hour, Kind::minute, Kind::period}},
        {R"(,"datepickermode":"time","use24hformat":"true")", {Kind::hour, Kind::minute}},
        {"", {Kind::date, Kind::hour, Kind::minute, Kind::period}},
    };
    for (const auto& c : cases) {
        // The same value is used in every mode. Only the attributes decide which wheels exist and
        // in what order.
        showDatePicker(R"(,"value":"2024-05-31T10:07")" + std::string(c.attrs));
        double lastX = -1;
        for (Kind kind : c.kinds) {
            Wheel* wheel = cd()->wheel(kind);
            ASSERT_NE(wheel, nullptr) << c.attrs << " kind " << int(kind);
            const double x = rectOf(wheel->item()).x();
            // The x positions must strictly increase, so the wheels stand from left to right in
            // the listed order.
            EXPECT_GT(x, lastX) << c.attrs << " kind " << int(kind);
            lastX = x;
        }
        page.reset();
    }
}

TEST_F(CupertinoDateTest, WheelsReportTheDateTimeAndTurnBackFromDaysThatAreNot)
{
    showDatePicker(R"(,"value":"2024-05-31T10:07","datepickermode":"date","dateorder":"mdy")");
    // Rows count from 0, so row 30 is the 31st.
    EXPECT_EQ(cd()->wheel(Kind::day)->row(), 30);
    step(Kind::month, Qt::Key_Down); // June has no 31st
    EXPECT_EQ(writes.sent, (Sent{"write cd value=2024-06-30T10:07:00.000", "event cd change 2024-06-30T10:07:00.000"}));
    EXPECT_EQ(cd()->wheel(Kind::day)->row(), 29) << "the day wheel turned back to the 30th";
    writes.clear();
    step(Kind::year, Qt::Key_Up);
    // The year Up gives 2023, and the day stays the 30th it was turned back to.
    EXPECT_EQ(writes.sent, (Sent{"write cd value=2023-06-30T10:07:00.000", "event cd change 2023-06-30T10:07:00.000"}));
}

TEST_F(CupertinoDateTest, TheTimeWheelsKeepToTheMinuteIntervalAndAmPm)
{
    showDatePicker(R"(,"value":"2024-05-01T11:45","datepickermode":"time","minuteinterval":"15")");
    // With interval 15 the minute rows are 0, 15, 30 and 45. A Down from 45 wraps to 0, and the
    // hour stays 11.
    step(Kind::minute, Qt::Key_Down);
    EXPECT_EQ(writes.sent.back(), "event cd change 2024-05-01T11:00:00.000") << "minutes go round";
    step(Kind::period, Qt::Key_Down);
    // Turning the period wheel to PM moves 11:00 to 23:00 on the same day.
    EXPECT_EQ(writes.sent.back(), "event cd change 2024-05-01T23:00:00.000");
    step(Kind::hour, Qt::Key_Down);
    EXPECT_EQ(writes.sent.back(), "event cd change 2024-05-01T12:00:00.000") << "11 PM + 1 on the 12-hour wheel is 12 (noon)";
}

TEST_F(CupertinoDateTest, ADateOutsideTheRangeTurnsTheWheelsBack)
{
    showDatePicker(R"(,"value":"2024-05-10T09:00","firstdate":"2024-05-01T08:30","lastdate":"2024-05-20",
                      "datepickermode":"date","dateorder":"mdy")");
    step(Kind::month, Qt::Key_Up); // April is before the first date
    // April 10 is before the first date, so the value becomes the first date itself, including its
    // 08:30 time, and not April 10 at 09:00.
    EXPECT_EQ(writes.sent, (Sent{"write cd value=2024-05-01T08:30:00.000", "event cd change 2024-05-01T08:30:00.000"}));
    EXPECT_EQ(cd()->wheel(Kind::month)->row(), 4);
    // The wheels follow the clamped value: month row 4 is May and day row 0 is the 1st.
    EXPECT_EQ(cd()->wheel(Kind::day)->row(), 0);
}

// A picker laid out first without room (as a page is before its window has its size) shows the
// value's rows under the band once it has room: the long wheel of days as much as the others.
TEST_F(CupertinoDateTest, WheelsLaidOutWithoutRoomShowTheirRowsOnceTheyHaveRoom)
{
    // The height starts at 0, so the first layout has no room; the update then gives it 216.
    showDatePicker(R"(,"value":"2024-05-01T09:30","height":"0")");
    update("cd", R"("height":"216")");
    struct Case {
        Kind kind;
        QString label;
    } const cases[] = {{Kind::date, "Wed May 1"}, {Kind::hour, "9"}, {Kind::minute, "30"}};
    for (const auto& c : cases) {
        QQuickItem* wheel = cd()->wheel(c.kind)->item();
        runMotion(wheel);
        // Every item under the wheel is searched. The centre y of the last visible item whose text
        // is the label is kept.
        std::optional<double> y;
        std::vector<QQuickItem*> items{wheel};
        while (!items.empty()) {
            QQuickItem* item = items.back();
            items.pop_back();
            if (item->isVisible() && item->property("text").toString() == c.label)
                y = item->mapToScene(QPointF(0, item->height() / 2)).y();
            const auto children = item->childItems();
            items.insert(items.end(), children.begin(), children.end());
        }
        ASSERT_TRUE(y) << c.label.toStdString() << " is not shown";
        // The label's centre must be within 2 px of the wheel's centre, under the selection band.
        EXPECT_NEAR(*y, rectOf(wheel).center().y(), 2) << c.label.toStdString();
    }
    // Laying the wheels out again sends nothing.
    EXPECT_EQ(writes.sent, Sent{});
}

TEST_F(CupertinoDateTest, BadAttributesAreLoggedAndAnImpossibleYearRangeShowsTheErrorBox)
{
    ::testing::internal::CaptureStderr();
    showDatePicker(R"(,"value":"2024-05-10T09:07","minuteinterval":"7","datepickermode":"time","use24hformat":"true")");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(R"(Control cd (cupertinodatepicker): attribute "minuteInterval")"), std::string::npos) << log;
    // In 24-hour time mode with the interval read as 1, the value's minute 07 is row 7.
    EXPECT_EQ(cd()->wheel(Kind::minute)->row(), 7);
    EXPECT_EQ(writes.sent, Sent{});

    update("cd", R"("minimumyear":"2030","maximumyear":"2020")");
    // When maximumYear is before minimumYear, the control shows its error text in place of the
    // wheels.
    EXPECT_EQ(errorOf("cd"), "CupertinoDatePicker Error: maximumYear (2020) is before minimumYear (2030)");
    update("cd", R"("maximumyear":"2040")");
    // Setting maximumYear after minimumYear clears the error text.
    EXPECT_EQ(errorOf("cd"), "");
}

} // namespace
} // namespace kelvane::ui
