/*
 * Implements civil-date arithmetic on top of std::chrono day counts, the ISO and typed-date texts
 * the pickers read and write, and a reading of the local clock. Dates go to sys_days through
 * toDays and back through fromDays, so adding days and finding weekdays use chrono's proleptic
 * Gregorian calendar. addMonths works on a flat month index instead and clamps the day.
 * parseTypedDate first splits the text into numbers and only then assigns them to year, month and
 * day, refusing any result isValid rejects.
 */
#include "core/calendar/calendar.h"

#include "core/util/text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace kelvane::calendar {
namespace {

std::chrono::sys_days toDays(Date d)
{
    return std::chrono::year_month_day{std::chrono::year{d.year}, std::chrono::month(unsigned(d.month)),
                                       std::chrono::day(unsigned(d.day))};
}

Date fromDays(std::chrono::sys_days days)
{
    const std::chrono::year_month_day ymd{days};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

// Checks the month first; daysInMonth would give 0 for a bad month anyway, which no day can
// satisfy.
bool isValid(Date d) { return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month); }

} // namespace

// Gregorian rule: 2024 is leap, 1900 is not (divisible by 100), 2000 is (divisible by 400).
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 gives 0, so isValid rejects every day in it.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[std::size_t(month - 1)];
}

// iso_encoding gives Sunday 7 rather than 0, which makes the 1 = Monday … 7 = Sunday scale.
int weekday(Date date) { return int(std::chrono::weekday(toDays(date)).iso_encoding()); }

Date addDays(Date date, long long days) { return fromDays(toDays(date) + std::chrono::days(days)); }

Date addMonths(Date date, int months)
{
    // Flattens the date to a month count so that adding months carries across years: November 2024
    // + 3 gives index 2024*12+10+3 = 24301, year 2025, month 24301-24300+1 = 2.
    const long long index = (long long)date.year * 12 + (date.month - 1) + months;
    // Floor division for negative indices, where C++ division would truncate toward zero: index -1
    // gives year -1 and month 12.
    const int year = int(index >= 0 ? index / 12 : -((-index + 11) / 12));
    const int month = int(index - (long long)year * 12) + 1;
    // Clamps the day to the new month's length: 31 January 2023 + 1 month gives 28 February.
    return {year, month, std::min(date.day, daysInMonth(year, month))};
}

// Day fields play no part: 31 January to 1 February counts as 1 month.
int monthsBetween(Date from, Date to) { return (to.year - from.year) * 12 + (to.month - from.month); }

// std::max keeps the range ordered for std::clamp; with last before first, every date clamps to
// first.
Date clampDate(Date date, Date first, Date last) { return std::clamp(date, first, std::max(first, last)); }

int leadingBlanks(int year, int month, int firstDayOfWeek)
{
    // Adding 7 keeps the difference non-negative before the modulo: a month starting on Sunday (7)
    // gets 6 blanks in Monday-first weeks and 0 in Sunday-first weeks.
    return (weekday({year, month, 1}) - firstDayOfWeek + 7) % 7;
}

DateTimeFields fieldsOf(const DateTime& value)
{
    using namespace std::chrono;
    // floor rather than a truncating cast, so an instant before the epoch lands on its own day and
    // leaves a non-negative remainder for hh_mm_ss.
    const auto days = floor<std::chrono::days>(value.instant);
    const auto rest = value.instant - days;
    const hh_mm_ss<microseconds> time{duration_cast<microseconds>(rest)};
    DateTimeFields f;
    f.date = fromDays(days);
    f.hour = int(time.hours().count());
    f.minute = int(time.minutes().count());
    f.second = int(time.seconds().count());
    // subseconds of an hh_mm_ss<microseconds> is already in microseconds, 0..999999.
    f.microsecond = int(time.subseconds().count());
    f.utc = value.isUtc;
    return f;
}

DateTimeFields localNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r is the POSIX form that fills the caller's tm rather than a shared static one.
    localtime_r(&seconds, &local);
    DateTimeFields f;
    f.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    f.hour = local.tm_hour;
    f.minute = local.tm_min;
    // tm_sec may be 60 during a leap second; capping it keeps the fields a valid time.
    f.second = std::min(local.tm_sec, 59);
    // tm holds only whole seconds, so the fraction comes from the epoch count.
    f.microsecond = int(duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000);
    return f;
}

std::string formatIso(const DateTimeFields& v)
{
    char text[64];
    const int year = v.date.year;
    // Years outside 0..9999 take a sign and six digits: -44 gives "-000044" and 12345 gives
    // "+012345".
    const char* yearFormat = year < 0 ? "-%06d" : year > 9999 ? "+%06d" : "%04d";
    // n is the running length; each later snprintf writes at text + n into the space that is left.
    int n = std::snprintf(text, sizeof text, yearFormat, year < 0 ? -year : year);
    // Microsecond 123456 splits into 123 and 456 and prints as ".123456"; 123000 prints as ".123".
    const int millis = v.microsecond / 1000;
    const int micros = v.microsecond % 1000;
    n += std::snprintf(text + n, sizeof text - std::size_t(n), "-%02d-%02dT%02d:%02d:%02d.%03d", v.date.month,
                       v.date.day, v.hour, v.minute, v.second, millis);
    if (micros)
        n += std::snprintf(text + n, sizeof text - std::size_t(n), "%03d", micros);
    if (v.utc)
        n += std::snprintf(text + n, sizeof text - std::size_t(n), "Z");
    return std::string(text, std::size_t(n));
}

DateTimeFields atMidnight(Date date)
{
    DateTimeFields f;
    f.date = date;
    return f;
}

std::string formatTimeValue(TimeOfDay time) { return std::to_string(time.hour) + ":" + std::to_string(time.minute); }

// The LL literals widen before multiplying, so a large hour count cannot overflow int.
long long durationSeconds(int hours, int minutes, int seconds) { return hours * 3600LL + minutes * 60LL + seconds; }

std::optional<DateOrder> parseDateOrder(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, DateOrder>, 4> kOrders = {
        {{"dmy", DateOrder::dmy}, {"mdy", DateOrder::mdy}, {"ymd", DateOrder::ymd}, {"ydm", DateOrder::ydm}}};
    // Trimmed and case-insensitive, so " MDY " gives mdy.
    for (const auto& [name, order] : kOrders)
        if (text::equalsIgnoreCase(text::trim(text), name))
            return order;
    return std::nullopt;
}

std::optional<Date> parseTypedDate(std::string_view text, DateOrder order)
{
    // Pass 1: the numbers and their digit counts, split at the separators.
    std::vector<std::pair<int, int>> parts; // value, digits
    std::size_t i = 0;
    text = text::trim(text);
    while (i < text.size()) {
        // Each part must begin with a digit, so a leading separator, a sign or two separators in a
        // row all fail here.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        int value = 0, digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Five or more digits cannot be any date part, and the cap also keeps value far from
            // int overflow.
            if (++digits > 4)
                return std::nullopt;
            value = value * 10 + (text[i++] - '0');
        }
        parts.emplace_back(value, digits);
        if (i == text.size())
            break;
        if (text[i] != '/' && text[i] != '.' && text[i] != '-' && text[i] != ' ')
            return std::nullopt;
        ++i;
        // A trailing separator, as in "1/2/", is refused rather than ending the text.
        if (i == text.size())
            return std::nullopt;
    }
    // Exactly three numbers: "1/2" and "1/2/3/4" both fail.
    if (parts.size() != 3)
        return std::nullopt;
    // Pass 2: a leading four-digit year is an ISO date whatever the order; else the order decides.
    Date d;
    auto fromParts = [&](int y, int m, int dd) {
        // The year needs exactly four digits and the month and day one or two, so "24-5-1" fails
        // even in ymd.
        if (parts[std::size_t(y)].second != 4 || parts[std::size_t(m)].second > 2 || parts[std::size_t(dd)].second > 2)
            return false;
        d = {parts[std::size_t(y)].first, parts[std::size_t(m)].first, parts[std::size_t(dd)].first};
        return true;
    };
    bool ok = false;
    // A four-digit first part is read as year-month-day whatever the order: "2024-05-01" parses
    // the same in dmy. ydm is excluded because it already takes the year first. In dmy,
    // "01/05/2024" is day 1, month 5.
    if (parts[0].second == 4 && order != DateOrder::ydm)
        ok = fromParts(0, 1, 2);
    else
        switch (order) {
        case DateOrder::dmy: ok = fromParts(2, 1, 0); break;
        case DateOrder::mdy: ok = fromParts(2, 0, 1); break;
        case DateOrder::ymd: ok = fromParts(0, 1, 2); break;
        case DateOrder::ydm: ok = fromParts(0, 2, 1); break;
        }
    // The calendar check comes last: "31/02/2024" in dmy passes the digit rules, but isValid
    // refuses it.
    if (!ok || !isValid(d))
        return std::nullopt;
    return d;
}

std::string formatTypedDate(Date date, DateOrder order, char separator)
{
    char text[32];
    const char s = separator;
    switch (order) {
    // Day and month are padded to two digits and the year to four: 1 May 2024 in dmy with '.'
    // gives "01.05.2024".
    case DateOrder::dmy: std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", date.day, s, date.month, s, date.year); break;
    case DateOrder::mdy: std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", date.month, s, date.day, s, date.year); break;
    case DateOrder::ymd: std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", date.year, s, date.month, s, date.day); break;
    case DateOrder::ydm: std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", date.year, s, date.day, s, date.month); break;
    }
    return text;
}

} // namespace kelvane::calendar
