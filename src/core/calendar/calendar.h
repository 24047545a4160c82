#pragma once
// Calendar arithmetic and the value texts of the pickers: civil dates (proleptic Gregorian), the
// ISO 8601 text of a date-time as the client writes it, the "hour:minute" text of a time of day,
// and the texts a user types into a date field. No clock zone database: a date-time that names a
// zone is shown with its UTC fields, every other one with its own wall-clock fields.

#include "core/control.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::calendar {

struct Date {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..daysInMonth
    friend auto operator<=>(const Date&, const Date&) = default;
};

// A date-time as its fields: what the pickers show and write back.
struct DateTimeFields {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    bool utc = false;
    friend bool operator==(const DateTimeFields&, const DateTimeFields&) = default;
};

// O(1) each.
[[nodiscard]] bool isLeapYear(int year);
[[nodiscard]] int daysInMonth(int year, int month);
// 1 = Monday … 7 = Sunday.
[[nodiscard]] int weekday(Date date);
[[nodiscard]] Date addDays(Date date, long long days);
// The same day `months` later, clamped to that month's length (31 January + 1 month = 28/29 February).
[[nodiscard]] Date addMonths(Date date, int months);
// Whole months from `from`'s month to `to`'s month (days ignored).
[[nodiscard]] int monthsBetween(Date from, Date to);
[[nodiscard]] Date clampDate(Date date, Date first, Date last);
// The empty cells before the 1st in a month grid whose weeks start on `firstDayOfWeek` (1..7).
[[nodiscard]] int leadingBlanks(int year, int month, int firstDayOfWeek);

// The fields of a parsed date-time (UTC fields when it named a zone). O(1).
[[nodiscard]] DateTimeFields fieldsOf(const DateTime& value);
// The local date and time now. O(1).
[[nodiscard]] DateTimeFields localNow();
// "2024-05-01T09:05:00.000": three fraction digits, six when there are microseconds, "Z" when UTC. O(1).
[[nodiscard]] std::string formatIso(const DateTimeFields& value);
// Midnight of `date`, local. O(1).
[[nodiscard]] DateTimeFields atMidnight(Date date);

// A time of day as the time picker writes it: hour ":" minute in plain decimal ("9:5"). O(1).
[[nodiscard]] std::string formatTimeValue(TimeOfDay time);
// Whole seconds of `h`:`m`:`s` as the timer picker writes them. O(1).
[[nodiscard]] long long durationSeconds(int hours, int minutes, int seconds);

// The order of a typed or shown date's parts.
enum class DateOrder { dmy, mdy, ymd, ydm };
[[nodiscard]] std::optional<DateOrder> parseDateOrder(std::string_view text);

// A date typed by a user: three numbers in `order` joined by any of "/.-" or spaces, a four-digit
// year; or an ISO date ("2024-05-01"). nullopt when it is not a real date. O(length).
[[nodiscard]] std::optional<Date> parseTypedDate(std::string_view text, DateOrder order);
// `date` as a user types it: "05/01/2024" for mdy with '/'. O(1).
[[nodiscard]] std::string formatTypedDate(Date date, DateOrder order, char separator);

} // namespace kelvane::calendar
