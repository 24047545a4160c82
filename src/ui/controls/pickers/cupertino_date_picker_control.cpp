/*
 * A wheel picker for dates and times: a BoxLayoutItem holds a "CupertinoWheels" frame, or an error
 * box when the year range is inverted. apply checks the settings and picks the column kinds from
 * "datePickerMode" and the date order. It rebuilds the Wheel columns only when the kinds change
 * and takes a new value only when its text changes. m_value is the state they share: rowOf maps it
 * to wheel rows and fromWheels maps rows back. settled runs whenever a wheel stops: it clamps the
 * value, writes "value" back and sends "change" only on a real change.
 */
#include "ui/controls/pickers/cupertino_date_picker_control.h"

#include "core/decode/attribute.h"
#include "core/decode/colors.h"
#include "core/util/text.h"
#include "ui/controls/pickers/cupertino_picker_control.h"
#include "ui/controls/pickers/cupertino_timer_picker_control.h"
#include "ui/controls/pickers/picker_locale.h"
#include "ui/element/error_box_slot.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/style/theme_object.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace kelvane::ui {
namespace {

using calendar::Date;
using calendar::DateTimeFields;
using Kind = CupertinoDatePickerControl::ColumnKind;

constexpr int kLastYear = 9999;     // the year wheel's end without "maximumYear"
constexpr int kDateWheelDays = 3650; // the day wheel's reach each side of the value without a range
constexpr int kMaxDayRows = 31;

double widthOf(Kind kind)
{
    switch (kind) {
    case Kind::month: return 140;
    case Kind::day: return 70;
    case Kind::year: return 80;
    case Kind::date: return 150;
    case Kind::hour:
    case Kind::minute: return 60;
    case Kind::period: return 64;
    }
    return 60;
}

std::optional<DateTimeFields> readDateTime(const Control& c, const char* name)
{
    const std::string* text = c.attr(name);
    // An absent or blank attribute is no value, with no report; text that does not parse is
    // reported and also treated as absent.
    if (!text || text::trim(*text).empty())
        return std::nullopt;
    if (const auto parsed = parseIsoDateTime(*text))
        return calendar::fieldsOf(*parsed);
    reportMalformedAttribute(c, name, "not an ISO 8601 date-time");
    return std::nullopt;
}

long long keyOf(const DateTimeFields& f)
{
    // Packs the fields into one number that orders like time: months stay below 13 and days below
    // 32, so 2024-02-28 23:59 still ranks below 2024-03-05 00:00. Seconds are ignored, and the key
    // is used only for comparisons.
    return ((((long long)f.date.year * 13 + f.date.month) * 32 + f.date.day) * 24 + f.hour) * 60 + f.minute;
}

QDate toQDate(Date d) { return QDate(d.year, d.month, d.day); }

long long daysBetween(Date from, Date to)
{
    // Counts days since the epoch through chrono, so the difference is in calendar days:
    // 2024-01-30 to 2024-03-01 gives 31.
    const auto days = [](Date d) {
        return std::chrono::sys_days(std::chrono::year_month_day{std::chrono::year{d.year}, std::chrono::month(unsigned(d.month)),
                                                                 std::chrono::day(unsigned(d.day))})
            .time_since_epoch()
            .count();
    };
    return days(to) - days(from);
}

} // namespace

CupertinoDatePickerControl::CupertinoDatePickerControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

CupertinoDatePickerControl::~CupertinoDatePickerControl() = default;

Wheel* CupertinoDatePickerControl::wheel(ColumnKind kind) const
{
    // Returns the first column of that kind, or null when the mode has none.
    for (const auto& column : m_columns)
        if (column.kind == kind)
            return column.wheel.get();
    return nullptr;
}

QQuickItem* CupertinoDatePickerControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_frame = context().createStyleItem(QStringLiteral("CupertinoWheels"), m_box);
    if (m_frame)
        m_box->setChild(m_frame);
    return m_box;
}

void CupertinoDatePickerControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    if (!m_frame)
        return;
    // Pass 1: what cannot be shown at all.
    m_minYear = int(c.attrInt("minimumYear", 1));
    m_maxYear = int(c.attrInt("maximumYear", kLastYear));
    // An inverted range shows an error in place of the wheels and stops. A later apply with a
    // sound range clears the error and puts the frame back.
    if (m_maxYear < m_minYear) {
        showFailureIn(context(), m_box, m_errorBox,
                      "CupertinoDatePicker Error: maximumYear (" + std::to_string(m_maxYear) + ") is before minimumYear (" +
                          std::to_string(m_minYear) + ")");
        return;
    }
    showFailureIn(context(), m_box, m_errorBox, std::nullopt);
    m_box->setChild(m_frame);

    // Pass 2: the settings, each sound or logged and replaced.
    m_minuteInterval = readSixtyDivisor(c, "minuteInterval");
    m_use24 = c.attrBool("use24hFormat", false);
    m_showDayOfWeek = c.attrBool("showDayOfWeek", false);
    m_first = readDateTime(c, "firstDate");
    m_last = readDateTime(c, "lastDate");
    // When the dates are inverted, "lastDate" is dropped and "firstDate" kept.
    if (m_first && m_last && keyOf(*m_last) < keyOf(*m_first)) {
        reportMalformedAttribute(c, "lastDate", "before firstDate");
        m_last.reset();
    }
    m_look.itemExtent = c.attrDouble("itemExtent", 32.0);
    // The negated test also turns NaN into the default.
    if (!(m_look.itemExtent > 0))
        m_look.itemExtent = 32.0;
    m_today = calendar::localNow().date;

    // Pass 3: the wheels of the mode.
    const std::string mode = text::toLower(c.attrString("datePickerMode", "dateAndTime"));
    std::vector<Kind> kinds;
    const std::vector<Kind> time = m_use24 ? std::vector<Kind>{Kind::hour, Kind::minute}
                                           : std::vector<Kind>{Kind::hour, Kind::minute, Kind::period};
    if (mode == "time") {
        kinds = time;
    } else if (mode == "date" || mode == "monthyear") {
        calendar::DateOrder order = localeDateOrder().first;
        // An explicit "dateOrder" overrides the locale's order; an unknown one is reported and the
        // locale's order stays.
        if (const auto named = c.attrString("dateOrder")) {
            if (const auto parsed = calendar::parseDateOrder(*named))
                order = *parsed;
            else
                reportMalformedAttribute(c, "dateOrder", "not one of dmy, mdy, ymd, ydm");
        }
        switch (order) {
        case calendar::DateOrder::dmy: kinds = {Kind::day, Kind::month, Kind::year}; break;
        case calendar::DateOrder::mdy: kinds = {Kind::month, Kind::day, Kind::year}; break;
        case calendar::DateOrder::ymd: kinds = {Kind::year, Kind::month, Kind::day}; break;
        case calendar::DateOrder::ydm: kinds = {Kind::year, Kind::day, Kind::month}; break;
        }
        // Month-year is the date order without the day column, so dmy gives month then year.
        if (mode == "monthyear")
            std::erase(kinds, Kind::day);
    } else {
        if (mode != "dateandtime")
            reportMalformedAttribute(c, "datePickerMode", "not a picker mode");
        kinds = {Kind::date};
        kinds.insert(kinds.end(), time.begin(), time.end());
    }
    ensureColumns(kinds);

    // Pass 4: the value, when it changed, inside the range and on the minute interval.
    const std::optional<std::string> valueText = c.attrString("value");
    // Taken again when the text changed. Without any value text it is read every apply, so the
    // current time is used again each time.
    if (valueText != m_valueText || !m_valueText) {
        m_valueText = valueText;
        DateTimeFields v = readDateTime(c, "value").value_or(calendar::localNow());
        v.second = 0;
        v.microsecond = 0;
        v.utc = false;
        if (v.minute % m_minuteInterval) {
            if (valueText)
                reportMalformedAttribute(c, "value", "not on the minute interval");
            // The minute is rounded down to the interval: interval 15 and minute 37 give 30. This
            // is reported only for an explicit value.
            v.minute -= v.minute % m_minuteInterval;
        }
        const auto clamped = [&](DateTimeFields f) {
            // The year is clamped first, then the day to the month's length (February 30 becomes
            // 28 or 29). The date range then replaces the whole value when it falls outside.
            f.date.year = std::clamp(f.date.year, m_minYear, m_maxYear);
            f.date.day = std::min(f.date.day, calendar::daysInMonth(f.date.year, f.date.month));
            if (m_first && keyOf(f) < keyOf(*m_first))
                f = *m_first;
            if (m_last && keyOf(f) > keyOf(*m_last))
                f = *m_last;
            return f;
        }(v);
        // Reported only when an explicit value had to be moved.
        if (valueText && keyOf(clamped) != keyOf(v))
            reportMalformedAttribute(c, "value", "outside the picker's range");
        m_value = clamped;
        m_value.second = 0;
        m_value.microsecond = 0;
    }
    fillColumns();
    showValue();

    const auto background = parseColor(&theme(), c, "bgcolor");
    setSkinProperty(m_frame, "bgColor", background ? toQColor(*background) : QColor(Qt::transparent));
    setSkinProperty(m_frame, "bandColor", tertiarySystemFill(themeObject()->dark()));
    setSkinProperty(m_frame, "itemExtent", m_look.itemExtent);
    for (auto& column : m_columns)
        if (column.wheel->item())
            column.wheel->item()->setEnabled(!isDisabled());
}

void CupertinoDatePickerControl::ensureColumns(const std::vector<Kind>& kinds)
{
    // Columns are compared kind by kind in order; the same kinds keep the existing wheels.
    bool same = kinds.size() == m_columns.size();
    for (std::size_t i = 0; same && i < kinds.size(); ++i)
        same = m_columns[i].kind == kinds[i];
    if (same)
        return;
    m_columns.clear();
    QQuickItem* row = qvariant_cast<QQuickItem*>(m_frame->property("row"));
    for (Kind kind : kinds) {
        // Each wheel calls settled when it stops; the row it passes is not used, because
        // fromWheels reads every wheel.
        Column column{kind, std::make_unique<Wheel>(context(), row, [this](int) { settled(); })};
        column.wheel->setWidth(widthOf(kind));
        m_columns.push_back(std::move(column));
    }
    // Zeroing the row count makes fillColumns rebuild the date wheel's labels even when the base
    // is unchanged.
    m_dateRows = 0; // the day wheel's rows are made again
}

void CupertinoDatePickerControl::fillColumns()
{
    const QLocale locale;
    for (auto& column : m_columns) {
        Wheel& w = *column.wheel;
        WheelLook look = m_look;
        // Hour, minute and month wheels loop; day, year, date and period wheels stop at their
        // ends.
        look.looping = column.kind == Kind::hour || column.kind == Kind::minute || column.kind == Kind::month;
        w.setLook(look);
        switch (column.kind) {
        case Kind::month: {
            QStringList months;
            for (int m = 1; m <= 12; ++m)
                months.push_back(locale.standaloneMonthName(m, QLocale::LongFormat));
            w.setLabels(months);
            break;
        }
        case Kind::day: {
            QStringList days;
            // There are always 31 day rows; those past the month's end are disabled, so February
            // 2023 allows rows 0 to 27. A date that does not exist (30 February) shows only its
            // number.
            for (int d = 1; d <= kMaxDayRows; ++d) {
                const QDate date(m_value.date.year, m_value.date.month, d);
                days.push_back(m_showDayOfWeek && date.isValid()
                                   ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + " " + QString::number(d)
                                   : QString::number(d));
            }
            w.setLabels(days);
            w.setEnabledRange(0, calendar::daysInMonth(m_value.date.year, m_value.date.month) - 1);
            break;
        }
        // One row per year from the minimum on: 2000 to 2030 gives 31 rows.
        case Kind::year: w.setNumbers(m_minYear, m_maxYear - m_minYear + 1); break;
        case Kind::date: {
            // The day wheel reaches over the range, or ten years each side of the value.
            const Date base = m_first ? m_first->date : calendar::addDays(m_value.date, -kDateWheelDays);
            const Date end = m_last ? m_last->date : calendar::addDays(m_value.date, kDateWheelDays);
            const int rows = int(daysBetween(base, end)) + 1;
            if (base == m_dateBase && rows == m_dateRows)
                break;
            m_dateBase = base;
            m_dateRows = rows;
            QStringList labels;
            labels.reserve(rows);
            for (int i = 0; i < rows; ++i) {
                const Date d = calendar::addDays(base, i);
                labels.push_back(d == m_today ? QStringLiteral("Today") : locale.toString(toQDate(d), QStringLiteral("ddd MMM d")));
            }
            w.setLabels(labels);
            break;
        }
        case Kind::hour: {
            QStringList hours;
            for (int h = 0; h < (m_use24 ? 24 : 12); ++h)
                hours.push_back(m_use24 ? QString::number(h) : QString::number(h == 0 ? 12 : h));
            w.setLabels(hours);
            break;
        }
        case Kind::minute: {
            QStringList minutes;
            // Interval 15 gives "00", "15", "30" and "45".
            for (int m = 0; m < 60; m += m_minuteInterval)
                minutes.push_back(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
            w.setLabels(minutes);
            break;
        }
        case Kind::period: w.setLabels({locale.amText(), locale.pmText()}); break;
        }
        if (QQuickItem* item = w.item())
            setSkinProperty(item, "accessibleName", QString::fromLatin1([&] {
                                switch (column.kind) {
                                case Kind::month: return "Month";
                                case Kind::day: return "Day";
                                case Kind::year: return "Year";
                                case Kind::date: return "Date";
                                case Kind::hour: return "Hour";
                                case Kind::minute: return "Minute";
                                case Kind::period: return "AM/PM";
                                }
                                return "";
                            }()));
    }
}

int CupertinoDatePickerControl::rowOf(Kind kind) const
{
    const DateTimeFields& v = m_value;
    switch (kind) {
    case Kind::month: return v.date.month - 1;
    case Kind::day: return v.date.day - 1;
    case Kind::year: return v.date.year - m_minYear;
    // The row is the number of days from the date wheel's base.
    case Kind::date: return int(daysBetween(m_dateBase, v.date));
    // In 12-hour mode 15:00 is hour row 3 and period row 1.
    case Kind::hour: return m_use24 ? v.hour : v.hour % 12;
    case Kind::minute: return v.minute / m_minuteInterval;
    case Kind::period: return v.hour >= 12 ? 1 : 0;
    }
    return 0;
}

void CupertinoDatePickerControl::showValue()
{
    for (auto& column : m_columns)
        column.wheel->setRow(rowOf(column.kind));
}

DateTimeFields CupertinoDatePickerControl::fromWheels() const
{
    DateTimeFields v = m_value;
    // Start from the current value, so a wheel without a row leaves its part of the time
    // unchanged.
    bool pm = v.hour >= 12;
    int hour12 = v.hour % 12;
    for (const auto& column : m_columns) {
        const int r = column.wheel->row();
        // A negative row means the wheel has no row; its field is kept.
        if (r < 0)
            continue;
        switch (column.kind) {
        case Kind::month: v.date.month = r + 1; break;
        case Kind::day: v.date.day = r + 1; break;
        case Kind::year: v.date.year = m_minYear + r; break;
        case Kind::date: v.date = calendar::addDays(m_dateBase, r); break;
        case Kind::hour:
            if (m_use24)
                v.hour = r;
            else
                hour12 = r;
            break;
        case Kind::minute: v.minute = r * m_minuteInterval; break;
        case Kind::period: pm = r == 1; break;
        }
    }
    // The 12-hour row and the period are combined: row 3 with PM gives 15.
    if (!m_use24 && wheel(Kind::hour))
        v.hour = hour12 + (pm ? 12 : 0);
    // A day past the month's end is the month's last day.
    v.date.day = std::min(v.date.day, calendar::daysInMonth(v.date.year, v.date.month));
    // Leaving the date range snaps to its end.
    if (m_first && keyOf(v) < keyOf(*m_first))
        v = *m_first;
    if (m_last && keyOf(v) > keyOf(*m_last))
        v = *m_last;
    v.second = 0;
    v.microsecond = 0;
    v.utc = false;
    return v;
}

void CupertinoDatePickerControl::settled()
{
    const DateTimeFields next = fromWheels();
    // A new month or year changes the day labels and their enabled range, so the columns are
    // filled again.
    const bool monthChanged = next.date.year != m_value.date.year || next.date.month != m_value.date.month;
    const bool changed = !(next == m_value);
    m_value = next;
    // The wheels show the value as it is (a day past the month's end, a time out of range turn back).
    if (monthChanged)
        fillColumns();
    // The wheels are always reset to the value, so a clamped day or time turns back on screen.
    showValue();
    if (!changed)
        return;
    // m_valueText is updated so that the next apply with this same text keeps the value. The text
    // is written back before "change" carries it.
    const std::string text = calendar::formatIso(m_value);
    m_valueText = text;
    context().backend().updateControlState(id(), {{"value", text}});
    sendEvent("change", text);
}

} // namespace kelvane::ui
