// The time picker dialog with real events on a real window: the value format both ways ("9:5"),
// the dial in 12 hours (AM/PM) and in 24 hours (two rings) as the locale writes times, hours
// then minutes, the keyboard on the boxes, the typed entry with its error, the mode switch, and
// "dismiss" with the starting time.
#include "pickers_fixture.h"

#include <cmath>

namespace kelvane::ui {
namespace {

// Each test shows a page holding one time picker "t" and drives its dialog through the window. The
// fixture's `writes` collects write-backs and events together, in the order they happened.
class TimePickerTest : public testing::PickersFixture {
protected:
    void openPicker(const std::string& attrs = "")
    {
        showPage(R"("t")", R"("t":{"i":"t","p":"o","t":"timepicker","c":[])" + attrs + "}");
        setOpen("t", true);
        ASSERT_NE(surfaceOf("t"), nullptr);
        // Clearing the list once the dialog is open means each expectation counts only what that
        // test's own clicks and keys produce.
        writes.clear();
    }
    [[nodiscard]] TimePickerControl* tp() const { return picker<TimePickerControl>("t"); }
    // A press and release on the dial at `angle` degrees from 12 o'clock, `fraction` of the way out.
    void clickDial(double angle, double fraction = 0.8)
    {
        auto* dial = qvariant_cast<QQuickItem*>(surfaceOf("t")->property("dialItem"));
        const QRectF r = rectOf(dial);
        // The angle runs clockwise from 12 o'clock, and scene y grows downward, so the cosine is
        // negated. At 90 degrees the point is `radius` right of centre (3 o'clock); at 180 it is
        // `radius` below (6 o'clock).
        const double radius = r.width() / 2 * fraction;
        const double rad = angle * M_PI / 180;
        clickAt(r.center() + QPointF(radius * std::sin(rad), -radius * std::cos(rad)));
    }
};

TEST_F(TimePickerTest, ConfirmedUnchangedItSendsTheTimeWithoutLeadingZeros)
{
    openPicker(R"(,"value":"9:05")");
    EXPECT_EQ(surfaceOf("t")->property("hourText").toString(), "09");
    EXPECT_EQ(surfaceOf("t")->property("minuteText").toString(), "05");
    clickPart("t", "confirm");
    // Both boxes are zero-padded, but the value written back drops the leading zeros. The value
    // write comes before open=false, and the change event comes last.
    EXPECT_EQ(writes.sent, (Sent{"write t value=9:5", "write t open=false", "event t change 9:5"}));
}

TEST_F(TimePickerTest, TheDialPicksTheHourThenTheMinuteIn12Hours)
{
    openPicker(R"(,"value":"21:40")");
    EXPECT_FALSE(tp()->uses24Hours());
    EXPECT_TRUE(part("t", "pm")->isVisible());
    // 21:40 reads as 9 PM. A pick at the 3 mark keeps PM, so the hour becomes 15 while the minutes
    // stay 40.
    clickDial(90); // 3 o'clock, still PM
    EXPECT_EQ(tp()->time(), (TimeOfDay{15, 40}));
    EXPECT_TRUE(tp()->minuteMode()) << "an hour picked moves on to the minutes";
    clickDial(180); // half past
    EXPECT_EQ(tp()->time(), (TimeOfDay{15, 30}));
    clickPart("t", "am");
    EXPECT_EQ(tp()->time(), (TimeOfDay{3, 30}));
    // Clicking the hour box goes back to hour mode, which the dial had left after the hour was
    // picked.
    clickPart("t", "hourBox");
    EXPECT_FALSE(tp()->minuteMode());
    clickDial(0);
    EXPECT_EQ(tp()->time(), (TimeOfDay{0, 30})) << "12 AM is hour 0";
    clickPart("t", "confirm");
    EXPECT_EQ(writes.sent.back(), "event t change 0:30");
}

TEST_F(TimePickerTest, A24HourLocaleShowsTwoRingsAndNoAmPm)
{
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    openPicker(R"(,"value":"9:05")");
    EXPECT_TRUE(tp()->uses24Hours());
    EXPECT_FALSE(part("t", "pm")->isVisible());
    clickDial(90, 0.45); // the inner ring: 15
    EXPECT_EQ(tp()->time().hour, 15);
    // Picking 15 moved the dial on to minutes, so the hour box is clicked to pick an hour again.
    clickPart("t", "hourBox");
    clickDial(90, 0.85); // the outer ring: 3
    EXPECT_EQ(tp()->time().hour, 3);
}

TEST_F(TimePickerTest, DialValuesRoundToTheNearestMark)
{
    struct Case {
        double angle;
        bool inner, minutes, use24, pm;
        int value;
    } const cases[] = {
        {0, false, false, false, false, 0},  {359, false, false, false, true, 12}, {44, false, false, false, false, 1},
        {46, false, false, false, false, 2}, {-90, false, false, true, false, 9},  {-90, true, false, true, false, 21},
        {0, true, false, true, false, 12},   {357, false, true, false, false, 0},  {93, false, true, false, false, 16},
    };
    // Hour marks are 30 degrees apart. So 44 is 14 from the 1 and 16 from the 2, and rounds to 1;
    // 46 rounds to 2. Minute marks are 6 apart: 93/6 is 15.5 and gives 16, and 357 rounds to the
    // 60th mark, which wraps to 0. At -90 the outer 24-hour ring gives 9 and the inner ring 21.
    for (const auto& c : cases)
        EXPECT_EQ(TimePickerControl::dialValue(c.angle, c.inner, c.minutes, c.use24, c.pm), c.value)
            << c.angle << (c.inner ? " inner" : "") << (c.minutes ? " minutes" : "");
}

TEST_F(TimePickerTest, AtOpenTheHourHasTheKeys)
{
    openPicker(R"(,"value":"9:05")");
    // No box has been focused by hand, yet Up steps the hour from 9 to 10 and leaves the minutes
    // at 5.
    key(Qt::Key_Up);
    EXPECT_EQ(tp()->time(), (TimeOfDay{10, 5}));
}

TEST_F(TimePickerTest, TheKeyboardStepsTheBoxInFocus)
{
    openPicker(R"(,"value":"23:59")");
    QQuickItem* hour = part("t", "hourBox");
    hour->forceActiveFocus(Qt::TabFocusReason);
    settle();
    key(Qt::Key_Up);
    EXPECT_EQ(tp()->time(), (TimeOfDay{0, 59})) << "hours go round";
    key(Qt::Key_Tab); // the minute box
    // The minutes wrap from 59 to 0 without carrying into the hour, which stays 0. The Up on the
    // minute box also puts the dial in minute mode.
    key(Qt::Key_Up);
    EXPECT_TRUE(tp()->minuteMode());
    EXPECT_EQ(tp()->time(), (TimeOfDay{0, 0}));
    // Escape closes the dialog. It writes back the starting 23:59, not the 0:00 stepped to.
    key(Qt::Key_Escape);
    EXPECT_EQ(writes.sent, (Sent{"write t value=23:59", "write t open=false", "event t dismiss 23:59"}))
        << "dismiss carries the starting time";
}

TEST_F(TimePickerTest, TheTypedTimeIsCheckedAndTheModeSwitchIsReported)
{
    openPicker(R"(,"value":"9:05","timepickerentrymode":"input","errorinvalidtext":"Nope")");
    EXPECT_TRUE(tp()->inputMode());
    QQuickItem* hour = tp()->field(0);
    QQuickItem* minute = tp()->field(1);
    ASSERT_TRUE(hour && minute);
    EXPECT_EQ(hour->property("text").toString(), "09");
    minute->forceActiveFocus();
    // Selecting all first makes the typed digits replace "05" rather than join it.
    QMetaObject::invokeMethod(minute, "selectAll");
    type("75");
    clickPart("t", "confirm");
    // 75 minutes is rejected: confirm sends nothing and leaves the dialog open, showing the "Nope"
    // text given in errorinvalidtext.
    EXPECT_EQ(writes.sent, Sent{});
    bool shown = false;
    for (QQuickItem* item : surfaceOf("t")->findChildren<QQuickItem*>())
        shown = shown || (item->isVisible() && item->property("text").toString() == "Nope");
    EXPECT_TRUE(shown);
    minute->forceActiveFocus(); // OK took it
    QMetaObject::invokeMethod(minute, "selectAll");
    type("45");
    clickPart("t", "entryModeSwitch");
    // Switching to the dial sends only the mode event. The typed 45 is taken into the time, but
    // nothing is written back until confirm.
    EXPECT_EQ(writes.sent, Sent{"event t entryModeChange dial"});
    EXPECT_EQ(tp()->time(), (TimeOfDay{9, 45}));
    clickPart("t", "confirm");
    EXPECT_EQ(writes.sent.back(), "event t change 9:45");
}

TEST_F(TimePickerTest, AValueThatIsNotATimeReadsAsNowAndIsLogged)
{
    ::testing::internal::CaptureStderr();
    openPicker(R"(,"value":"half past nine","timepickerentrymode":"dialOnly")");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(R"(Control t (timepicker): attribute "value")"), std::string::npos) << log;
    EXPECT_FALSE(part("t", "entryModeSwitch")->isVisible());
    // The unreadable value falls back to the current time. So the start is read from the control,
    // and formatTimeValue produces the same unpadded form the dismiss event uses.
    const TimeOfDay start = tp()->time();
    clickPart("t", "cancel");
    EXPECT_EQ(writes.sent.back(), "event t dismiss " + calendar::formatTimeValue(start));
}

} // namespace
} // namespace kelvane::ui
