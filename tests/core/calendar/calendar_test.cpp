// The pickers' calendar arithmetic and value texts: month lengths and grids, month paging at
// month ends, the ISO text written back (with and without a zone), typed dates in each order.
#include "core/calendar/calendar.h"

#include <gtest/gtest.h>

namespace kelvane::calendar {
namespace {

TEST(Calendar, MonthLengthsWeekdaysAndGridsFollowTheGregorianRules)
{
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28) << "a century is not a leap year";
    EXPECT_EQ(daysInMonth(2000, 2), 29) << "unless it divides by 400";
    EXPECT_EQ(daysInMonth(2023, 4), 30);
    // weekday counts Monday as 1, so Wednesday is 3.
    EXPECT_EQ(weekday({2024, 5, 1}), 3) << "a Wednesday";
    EXPECT_EQ(weekday({1900, 1, 1}), 1) << "a Monday";
    // May 2024 starts on a Wednesday: 3 blanks in a week from Sunday, 2 from Monday, 4 from Saturday.
    EXPECT_EQ(leadingBlanks(2024, 5, 7), 3);
    EXPECT_EQ(leadingBlanks(2024, 5, 1), 2);
    EXPECT_EQ(leadingBlanks(2024, 5, 6), 4);
    // The week start counts Monday as 1, Saturday as 6 and Sunday as 7. The expected blanks equal
    // (weekday − start) mod 7: from Saturday, (3 − 6) mod 7 = 4. April 2024 begins on a Monday, so
    // a Monday week has 0 blanks.
    EXPECT_EQ(leadingBlanks(2024, 4, 1), 0);
}

TEST(Calendar, PagingMonthsKeepsTheDayInsideTheMonth)
{
    struct Case {
        Date from;
        int months;
        Date expected;
    } const cases[] = {
        {{2024, 1, 31}, 1, {2024, 2, 29}},   {{2023, 1, 31}, 1, {2023, 2, 28}},
        {{2024, 12, 15}, 1, {2025, 1, 15}},  {{2024, 1, 15}, -1, {2023, 12, 15}},
        {{2024, 3, 31}, -13, {2023, 2, 28}}, {{2024, 5, 1}, 0, {2024, 5, 1}},
    };
    // The day is clamped to the target month's length: January 31 plus one month gives February 29
    // in 2024 and February 28 in 2023, and minus 13 from 2024-03-31 gives February 2023, so the
    // 28th.
    for (const auto& c : cases)
        EXPECT_EQ(addMonths(c.from, c.months), c.expected) << c.from.year << "-" << c.from.month << " + " << c.months;
    // 150 years of 12 months make 1800.
    EXPECT_EQ(monthsBetween({1900, 1, 1}, {2050, 1, 1}), 1800);
    EXPECT_EQ(addDays({2024, 2, 28}, 2), (Date{2024, 3, 1}));
    // A date outside the range becomes the nearer bound.
    EXPECT_EQ(clampDate({1800, 5, 1}, {1900, 1, 1}, {2050, 1, 1}), (Date{1900, 1, 1}));
    EXPECT_EQ(clampDate({2060, 5, 1}, {1900, 1, 1}, {2050, 1, 1}), (Date{2050, 1, 1}));
}

TEST(Calendar, IsoTextsHaveMillisecondsMicrosecondsOnlyWhenPresentAndZOnlyForUtc)
{
    struct Case {
        const char* sent;
        const char* written;
    } const cases[] = {
        {"2024-05-01", "2024-05-01T00:00:00.000"},
        {"2024-05-01T09:05:07", "2024-05-01T09:05:07.000"},
        {"2024-05-01T09:05:07.5", "2024-05-01T09:05:07.500"},
        {"2024-05-01T09:05:07.123456", "2024-05-01T09:05:07.123456"},
        {"2024-05-01T23:30:00Z", "2024-05-01T23:30:00.000Z"},
        // An offset is taken to UTC: the day may change.
        {"2024-05-01T01:30:00+02:00", "2024-04-30T23:30:00.000Z"},
        {"2024-05-01T22:00:00-03:00", "2024-05-02T01:00:00.000Z"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseIsoDateTime(c.sent);
        ASSERT_TRUE(parsed) << c.sent;
        // Milliseconds always show three digits, but six digits are kept when microseconds were
        // sent. A "Z" appears only for UTC or offset input; for example, 01:30 at +02:00 is 23:30
        // UTC on the day before.
        EXPECT_EQ(formatIso(fieldsOf(*parsed)), c.written) << c.sent;
    }
    EXPECT_EQ(formatIso(atMidnight({2024, 5, 1})), "2024-05-01T00:00:00.000");
    // Hours and minutes are written without zero padding.
    EXPECT_EQ(formatTimeValue({9, 5}), "9:5");
    EXPECT_EQ(formatTimeValue({0, 0}), "0:0");
    EXPECT_EQ(durationSeconds(0, 1, 30), 90);
    // The arguments are hours, minutes and seconds: 2 × 3600 + 5 = 7205.
    EXPECT_EQ(durationSeconds(2, 0, 5), 7205);
}

TEST(Calendar, TypedDatesFollowTheOrderAndRejectWhatIsNotADay)
{
    struct Case {
        const char* typed;
        DateOrder order;
        std::optional<Date> expected;
    } const cases[] = {
        {"05/01/2024", DateOrder::mdy, Date{2024, 5, 1}},
        {"5/1/2024", DateOrder::mdy, Date{2024, 5, 1}},
        {"01.05.2024", DateOrder::dmy, Date{2024, 5, 1}},
        {"2024-05-01", DateOrder::mdy, Date{2024, 5, 1}}, // ISO is understood in every order
        {"2024/01/05", DateOrder::ydm, Date{2024, 5, 1}},
        {" 29/02/2024 ", DateOrder::dmy, Date{2024, 2, 29}},
        {"29/02/2023", DateOrder::dmy, std::nullopt}, // not a leap year
        {"13/01/2024", DateOrder::mdy, std::nullopt},
        {"05/01/24", DateOrder::mdy, std::nullopt}, // two-digit years are ambiguous
        {"05/01", DateOrder::mdy, std::nullopt},
        {"05/01/2024/1", DateOrder::mdy, std::nullopt},
        {"May 1 2024", DateOrder::mdy, std::nullopt},
        {"05//01/2024", DateOrder::mdy, std::nullopt},
        {"05/01/", DateOrder::mdy, std::nullopt},
        {"", DateOrder::mdy, std::nullopt},
        {"99999/1/1", DateOrder::ymd, std::nullopt},
    };
    // In ydm, "2024/01/05" is year 2024, day 1, month 5. Surrounding spaces are allowed, but
    // two-digit or five-digit years, missing or extra parts, empty parts, words and impossible
    // days all give no date.
    for (const auto& c : cases)
        EXPECT_EQ(parseTypedDate(c.typed, c.order), c.expected) << "\"" << c.typed << "\"";
    EXPECT_EQ(formatTypedDate({2024, 5, 1}, DateOrder::mdy, '/'), "05/01/2024");
    EXPECT_EQ(formatTypedDate({2024, 5, 1}, DateOrder::dmy, '.'), "01.05.2024");
    // The order name is read regardless of case, and "dym" is not an order it accepts.
    EXPECT_EQ(parseDateOrder("YMD"), DateOrder::ymd);
    EXPECT_EQ(parseDateOrder("dym"), std::nullopt);
}

} // namespace
} // namespace kelvane::calendar
