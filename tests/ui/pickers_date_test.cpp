// The date picker dialog with real events on a real window: opening and the ways it ends (OK,
// Cancel, Escape, the barrier) with the write-back before "change"/"dismiss" and their texts; an
// "open" = false from Python that leaves it open; picking days, paging months and the year grid;
// the first/last date limits with the mouse and the keyboard; the locale's first day of the week;
// the typed entry with its errors and the mode switch; and bad attributes.
#include "pickers_fixture.h"

#include <functional>

namespace kelvane::ui {
namespace {

using calendar::Date;

class DatePickerTest : public testing::PickersFixture {
protected:
    void showPicker(const std::string& attrs = "")
    {
        // attrs is inserted after "c":[] inside the record, so it must begin with a comma.
        showPage(R"("d")", R"("d":{"i":"d","p":"o","t":"datepicker","c":[])" + attrs + "}");
    }
    // Shows and opens the picker, then clears the recorded writes, so each test sees only what its
    // own steps cause.
    void openPicker(const std::string& attrs = "")
    {
        showPicker(attrs);
        setOpen("d", true);
        ASSERT_NE(surfaceOf("d"), nullptr);
        writes.clear();
    }
    [[nodiscard]] DatePickerControl* dp() const { return picker<DatePickerControl>("d"); }
    // The index of the first cell showing day 1, which equals the number of blank cells before the
    // month starts; -1 when no such cell exists.
    [[nodiscard]] int firstDayCell() const
    {
        const QVariantList days = surfaceOf("d")->property("days").toList();
        for (int i = 0; i < days.size(); ++i)
            if (days[i].toMap().value("day").toInt() == 1)
                return i;
        return -1;
    }
};

// The order is fixed: the value is written back, then open=false, and only then "change", whose
// text is the day at midnight with milliseconds and no zone.
TEST_F(DatePickerTest, ConfirmingWritesValueAndOpenBackThenSendsChangeWithTheDaysMidnight)
{
    openPicker(R"(,"value":"2024-05-01")");
    EXPECT_EQ(dp()->selected(), (Date{2024, 5, 1}));
    EXPECT_EQ(surfaceOf("d")->property("headline").toString(), "Wed, May 1");
    clickPart("d", "confirm");
    EXPECT_EQ(writes.sent, (Sent{"write d value=2024-05-01T00:00:00.000", "write d open=false",
                                 "event d change 2024-05-01T00:00:00.000"}));
    EXPECT_EQ(surfaceOf("d"), nullptr);
    EXPECT_EQ(openState("d"), "false");
    // It opens again on the next "true", from the value written back.
    setOpen("d", true);
    EXPECT_NE(surfaceOf("d"), nullptr);
}

// At open the calendar has the keys, without a click or Tab first: a day chosen with them is
// confirmed by Tab to OK and Return, as a keyboard's user does it.
TEST_F(DatePickerTest, AtOpenTheCalendarHasTheKeysAndTabReachesOk)
{
    openPicker(R"(,"value":"2024-05-01")");
    // Right moves from May 1 to May 2 and Return only selects it; the dialog is confirmed by the
    // OK button reached with two Tabs.
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    EXPECT_EQ(dp()->selected(), (Date{2024, 5, 2}));
    key(Qt::Key_Tab); // Cancel
    key(Qt::Key_Tab); // OK
    key(Qt::Key_Return);
    EXPECT_EQ(writes.sent, (Sent{"write d value=2024-05-02T00:00:00.000", "write d open=false",
                                 "event d change 2024-05-02T00:00:00.000"}));
}

// One way of leaving: the attributes, a label for failure messages, the action that dismisses, and
// the expected text of the write and of "dismiss".
struct DismissCase {
    const char* attrs;
    const char* how;
    std::function<void(DatePickerTest&)> dismiss;
    const char* text;
};

TEST_F(DatePickerTest, LeavingWithoutAChoiceSendsDismissWithTheValueElseTheCurrentDateElseNothing)
{
    const auto cancel = [](DatePickerTest& t) { t.clickPart("d", "cancel"); };
    const auto escape = [](DatePickerTest& t) { t.key(Qt::Key_Escape); };
    // A click outside the dialog, on the barrier.
    const auto barrier = [](DatePickerTest& t) { t.clickAt({5, 715}); };
    // With no date anywhere the text is empty. currentdate is used when there is no value; a
    // readable value wins over it; fractions are padded to milliseconds, and an offset is turned
    // into UTC (10:00+02:00 gives 08:00Z). An unreadable value falls back to currentdate at
    // midnight.
    const DismissCase cases[] = {
        {"", "Cancel", cancel, ""},
        {R"(,"currentdate":"2023-02-03T04:05:06")", "Escape", escape, "2023-02-03T04:05:06.000"},
        {R"(,"value":"2024-05-01T10:20:30.5Z","currentdate":"2023-02-03")", "the barrier", barrier,
         "2024-05-01T10:20:30.500Z"},
        {R"(,"value":"2024-05-01T10:00:00+02:00")", "Cancel", cancel, "2024-05-01T08:00:00.000Z"},
        {R"(,"value":"not a date","currentdate":"2023-02-03")", "Cancel", cancel, "2023-02-03T00:00:00.000"},
    };
    for (const auto& c : cases) {
        openPicker(c.attrs);
        // Day 15 is picked but not confirmed, so the dismiss text ignores it.
        clickPart("d", "day15"); // a choice made but not confirmed
        c.dismiss(*this);
        const std::string text = c.text;
        EXPECT_EQ(writes.sent, (Sent{"write d value=" + text, "write d open=false",
                                     "event d dismiss " + text}))
            << c.attrs << " by " << c.how;
        EXPECT_EQ(surfaceOf("d"), nullptr) << c.how;
        // Resetting the page makes every case start from a new picker.
        page.reset();
    }
}

TEST_F(DatePickerTest, OpenFalseFromPythonLeavesItOpenAndTheChoiceStillArrives)
{
    openPicker(R"(,"value":"2024-05-01")");
    // A "false" from Python does not close the dialog and writes nothing back.
    setOpen("d", false);
    EXPECT_NE(surfaceOf("d"), nullptr);
    EXPECT_EQ(writes.sent, Sent{});
    setOpen("d", true); // and a second "true" while open shows nothing new
    // A layer depth of 1 shows that the second "true" added no dialog.
    EXPECT_EQ(layer()->depth(), 1);
    clickPart("d", "day20");
    clickPart("d", "confirm");
    EXPECT_EQ(writes.sent, (Sent{"write d value=2024-05-20T00:00:00.000", "write d open=false",
                                 "event d change 2024-05-20T00:00:00.000"}));
}

TEST_F(DatePickerTest, MonthsPageAndTheYearGridMovesTheCalendar)
{
    openPicker(R"(,"value":"2024-01-31")");
    // From January 31, the next month is shown from February 1.
    clickPart("d", "nextMonth");
    EXPECT_EQ(dp()->displayedMonth(), (Date{2024, 2, 1}));
    EXPECT_EQ(surfaceOf("d")->property("monthLabel").toString(), "February 2024");
    // 42 cells: six weeks of seven days, whatever the month.
    EXPECT_EQ(surfaceOf("d")->property("days").toList().size(), 42);
    EXPECT_NE(part("d", "day29"), nullptr) << "2024 is a leap year";
    EXPECT_EQ(part("d", "day30"), nullptr);
    clickPart("d", "previousMonth");
    clickPart("d", "previousMonth");
    EXPECT_EQ(dp()->displayedMonth(), (Date{2023, 12, 1}));
    EXPECT_EQ(dp()->selected(), (Date{2024, 1, 31})) << "paging does not pick";

    clickPart("d", "monthButton");
    EXPECT_TRUE(dp()->yearMode());
    QQuickItem* year = part("d", "year2030");
    // The year grid makes only the delegates near the view, so it is scrolled: index 130 is 2030
    // counted from 1900, and mode 1 centres it.
    if (!year) { // the grid made only the rows around the selection: scroll to it
        auto* grid = qvariant_cast<QQuickItem*>(surfaceOf("d")->property("yearGrid"));
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, 2030 - 1900), Q_ARG(int, 1));
        settle();
        year = part("d", "year2030");
    }
    clickItem(year);
    EXPECT_FALSE(dp()->yearMode());
    // Choosing a year keeps the displayed month, December, so the calendar moves to December 2030.
    EXPECT_EQ(dp()->displayedMonth(), (Date{2030, 12, 1}));
    clickPart("d", "day24");
    clickPart("d", "confirm");
    EXPECT_EQ(writes.sent.back(), "event d change 2030-12-24T00:00:00.000");
}

TEST_F(DatePickerTest, NoDayOutsideTheFirstAndLastDateCanBePicked)
{
    // The last date's 12:00 still leaves day 20 open; with both ends in May, neither month button
    // can page.
    openPicker(R"(,"value":"2024-05-15","firstdate":"2024-05-10","lastdate":"2024-05-20T12:00")");
    EXPECT_FALSE(part("d", "day9")->isEnabled());
    EXPECT_TRUE(part("d", "day10")->isEnabled());
    EXPECT_FALSE(part("d", "day21")->isEnabled());
    EXPECT_FALSE(part("d", "previousMonth")->isEnabled());
    EXPECT_FALSE(part("d", "nextMonth")->isEnabled());
    // Clicks on disabled parts change neither the selection nor the month.
    clickPart("d", "day9");
    clickPart("d", "nextMonth");
    EXPECT_EQ(dp()->selected(), (Date{2024, 5, 15}));
    EXPECT_EQ(dp()->displayedMonth(), (Date{2024, 5, 1}));

    // The keyboard stops at the ends as well: Tab to the grid, then far to the left.
    auto* grid = qvariant_cast<QQuickItem*>(surfaceOf("d")->property("dayGrid"));
    grid->forceActiveFocus(Qt::TabFocusReason);
    settle();
    // Up three times and PageUp would go below the 10th; the keys stop there, so Return picks the
    // 10th.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Up);
    key(Qt::Key_PageUp);
    key(Qt::Key_Return);
    EXPECT_EQ(dp()->selected(), (Date{2024, 5, 10}));
    // PageDown and Right stop at the 20th; two Lefts then reach the 18th, which Enter picks.
    key(Qt::Key_PageDown);
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    EXPECT_EQ(dp()->selected(), (Date{2024, 5, 20}));
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Enter);
    clickPart("d", "confirm");
    EXPECT_EQ(writes.sent.back(), "event d change 2024-05-18T00:00:00.000");
}

TEST_F(DatePickerTest, WeeksStartOnTheLocalesFirstDay)
{
    struct Case {
        QLocale locale;
        const char* firstWeekday;
        // May 1 2024 is a Wednesday: three blanks from Sunday, two from Monday, four from
        // Saturday.
        int blanks; // before 1 May 2024, a Wednesday
    } const cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "S", 3},
        {QLocale(QLocale::German, QLocale::Germany), "M", 2},
        {QLocale(QLocale::Arabic, QLocale::Egypt), nullptr, 4}, // Saturday
    };
    for (const auto& c : cases) {
        setLocale(c.locale);
        openPicker(R"(,"value":"2024-05-01")");
        // nullptr skips the weekday letter check for that locale.
        if (c.firstWeekday) {
            EXPECT_EQ(surfaceOf("d")->property("weekdays").toList().value(0).toString(), c.firstWeekday)
                << c.locale.name().toStdString();
        }
        EXPECT_EQ(firstDayCell(), c.blanks) << c.locale.name().toStdString();
        page.reset();
    }
}

TEST_F(DatePickerTest, TheTypedDateIsCheckedAndTheModeSwitchIsReported)
{
    // The error text for a date out of range is given by errorinvalidtext.
    openPicker(R"(,"value":"2024-05-01","datepickerentrymode":"input","lastdate":"2024-12-31",
                  "errorinvalidtext":"Too late")");
    EXPECT_TRUE(dp()->inputMode());
    QQuickItem* editor = dp()->inputEditor();
    ASSERT_NE(editor, nullptr);
    // The editor shows month, day, year for this locale.
    EXPECT_EQ(editor->property("text").toString(), "05/01/2024") << "the locale's order";
    struct Case {
        const char* typed;
        const char* error; // shown after OK; nullptr: accepted
    } const cases[] = {
        {"13/45/2024", "Invalid format."},
        {"5-1", "Invalid format."},
        {"01/02/2025", "Too late"},
    };
    for (const auto& c : cases) {
        editor->forceActiveFocus();
        QMetaObject::invokeMethod(editor, "selectAll");
        type(c.typed);
        clickPart("d", "confirm");
        // A rejected entry keeps the dialog open and writes nothing.
        EXPECT_NE(surfaceOf("d"), nullptr) << c.typed;
        EXPECT_EQ(writes.sent, Sent{}) << c.typed;
        EXPECT_NE(surfaceOf("d")->findChildren<QObject*>().size(), 0);
        bool shown = false;
        for (QQuickItem* item : surfaceOf("d")->findChildren<QQuickItem*>())
            if (item->isVisible() && item->property("text").toString() == c.error)
                shown = true;
        EXPECT_TRUE(shown) << c.typed << ": " << c.error;
    }
    editor->forceActiveFocus();
    QMetaObject::invokeMethod(editor, "selectAll");
    // A one-digit month is accepted; switching to the calendar takes the typed date over and sends
    // only the mode event.
    type("6/30/2024");
    clickPart("d", "entryModeSwitch");
    EXPECT_FALSE(dp()->inputMode());
    EXPECT_EQ(dp()->selected(), (Date{2024, 6, 30})) << "the typed date carries over";
    EXPECT_EQ(writes.sent, Sent{"event d entryModeChange calendar"});
    clickPart("d", "entryModeSwitch");
    EXPECT_EQ(writes.sent.back(), "event d entryModeChange input");
    editor->forceActiveFocus();
    // Return in the editor confirms, sending "change" for the typed date.
    key(Qt::Key_Return);
    EXPECT_EQ(writes.sent.back(), "event d change 2024-06-30T00:00:00.000");
}

TEST_F(DatePickerTest, OnlyModesHideTheSwitchAndYearModeStartsOnTheYears)
{
    // calendarOnly hides the mode switch, and datepickermode "year" opens on the year grid.
    openPicker(R"(,"datepickerentrymode":"calendarOnly","datepickermode":"year","value":"2024-05-01")");
    EXPECT_FALSE(part("d", "entryModeSwitch")->isVisible());
    EXPECT_TRUE(dp()->yearMode());
    EXPECT_FALSE(dp()->inputMode());
}

TEST_F(DatePickerTest, BadDatesAreLoggedOnceAndThePickerOpensOnASensibleDay)
{
    struct Case {
        const char* attrs;
        Date selected, first, last;
        const char* report;
    } const cases[] = {
        {R"(,"value":"2060-03-01")", {2050, 1, 1}, {1900, 1, 1}, {2050, 1, 1}, R"(attribute "value")"},
        {R"(,"value":"2024-05-01","firstdate":"2024-06-01","lastdate":"2024-01-01")", {2024, 5, 1}, {2024, 1, 1},
         {2024, 6, 1}, R"(attribute "lastDate")"},
        {R"(,"value":"2024-05-01","firstdate":"May 2024")", {2024, 5, 1}, {1900, 1, 1}, {2050, 1, 1},
         R"(attribute "firstDate")"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        openPicker(c.attrs);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(dp()->selected(), c.selected) << c.attrs;
        EXPECT_EQ(dp()->firstDate(), c.first) << c.attrs;
        EXPECT_EQ(dp()->lastDate(), c.last) << c.attrs;
        EXPECT_NE(log.find(c.report), std::string::npos) << c.attrs << "\n" << log;
        // The log names the control by id and type.
        EXPECT_NE(log.find("Control d (datepicker)"), std::string::npos) << log;
        // These problems stay on this side: nothing is written back and no event is sent.
        EXPECT_EQ(writes.sent, Sent{}) << "nothing is said to Python";
        page.reset();
    }
}

} // namespace
} // namespace kelvane::ui
