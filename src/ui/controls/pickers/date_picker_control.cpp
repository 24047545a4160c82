/*
 * Runs a date picker dialog with a month grid, a year list and a typed-date field. skinCreated
 * wires the skin's signals and builds the field; opened reads the range, today, the first
 * selection and the modes from the record each time the dialog opens; refresh turns those fields
 * into skin properties. The signal handlers move the shown month, the focused day and the
 * selection, then call refreshNow; typedDate checks the field's text against the locale's order
 * and the range. confirm finishes with the selection at midnight in ISO form, cancel with nothing.
 * m_selected and m_focused stay inside m_first..m_last, and m_month stays among the range's
 * months.
 */
#include "ui/controls/pickers/date_picker_control.h"

#include "core/decode/attribute.h"
#include "core/util/text.h"
#include "ui/controls/pickers/picker_locale.h"
#include "ui/controls/textinputs/input_hints.h"
#include "ui/decoration/input_decoration.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/style/icon_glyph.h"
#include "ui/style/theme_object.h"

#include <QDate>
#include <QLocale>
#include <QVariantMap>

namespace kelvane::ui {
namespace {

using calendar::Date;

// The range used when "firstDate" or "lastDate" is absent or not a date.
constexpr Date kDefaultFirst{1900, 1, 1};
constexpr Date kDefaultLast{2050, 1, 1};
// A 31-day month with 6 leading blanks needs 37 cells, so 42 always covers it.
constexpr int kGridCells = 42; // six weeks: every month fits
constexpr int kDaysPerWeek = 7;

QDate toQDate(Date d) { return QDate(d.year, d.month, d.day); }

// A date attribute: its day, or nullopt when absent; a text that is not a date is logged once.
std::optional<Date> readDate(const Control& record, const char* name)
{
    const std::string* text = record.attr(name);
    // Blank or whitespace-only text counts as absent and is not logged.
    if (!text || text::trim(*text).empty())
        return std::nullopt;
    if (const auto parsed = parseIsoDateTime(*text))
        return calendar::fieldsOf(*parsed).date;
    reportMalformedAttribute(record, name, "not an ISO 8601 date");
    return std::nullopt;
}

// "datePickerEntryMode"; anything else is logged once and reads as calendar.
DatePickerControl::EntryMode readEntryMode(const Control& record)
{
    const std::string mode = text::toLower(record.attrString("datePickerEntryMode", "calendar"));
    if (mode == "input")
        return DatePickerControl::EntryMode::input;
    if (mode == "calendaronly")
        return DatePickerControl::EntryMode::calendarOnly;
    if (mode == "inputonly")
        return DatePickerControl::EntryMode::inputOnly;
    if (mode != "calendar")
        reportMalformedAttribute(record, "datePickerEntryMode", "not an entry mode");
    return DatePickerControl::EntryMode::calendar;
}

// The field's hint for the locale's order, e.g. dmy with '.' gives "dd.mm.yyyy"; mdy falls through
// to the month-first text after the switch.
QString hintFor(calendar::DateOrder order, char separator)
{
    const QString s(QChar::fromLatin1(separator));
    switch (order) {
    case calendar::DateOrder::dmy: return "dd" + s + "mm" + s + "yyyy";
    case calendar::DateOrder::ymd: return "yyyy" + s + "mm" + s + "dd";
    case calendar::DateOrder::ydm: return "yyyy" + s + "dd" + s + "mm";
    case calendar::DateOrder::mdy: break;
    }
    return "mm" + s + "dd" + s + "yyyy";
}

} // namespace

DatePickerControl::DatePickerControl(ElementContext& context, std::string id, ControlElement* parent)
    : PickerDialogControl(context, std::move(id), parent)
{
}

DatePickerControl::~DatePickerControl() { releaseSkin(); }

void DatePickerControl::skinCreated(QQuickItem* skin)
{
    // The signals carry no arguments; the picked day, year and focus step are read from skin
    // properties when each fires.
    SignalRelay::connect(skin, "dayPicked()", [this, skin] { pickDay(skin->property("pickedDay").toInt()); });
    SignalRelay::connect(skin, "yearPicked()", [this, skin] { pickYear(skin->property("pickedYear").toInt()); });
    SignalRelay::connect(skin, "previousMonth()", [this] { stepMonth(-1); });
    SignalRelay::connect(skin, "nextMonth()", [this] { stepMonth(1); });
    // Switching between the day grid and the year list only flips the flag and redraws.
    SignalRelay::connect(skin, "yearModeToggled()", [this] {
        m_yearMode = !m_yearMode;
        refreshNow();
    });
    SignalRelay::connect(skin, "entryModeToggled()", [this] { toggleEntryMode(); });
    SignalRelay::connect(skin, "focusMoved()", [this, skin] { moveFocus(skin->property("focusStep").toInt()); });
    SignalRelay::connect(skin, "focusedDayPicked()", [this] { pickDay(m_focused.day); });
    SignalRelay::connect(skin, "cancelled()", [this] { finish(std::nullopt); });
    SignalRelay::connect(skin, "confirmed()", [this] { confirm(); });

    // The input mode's field: an editor in the shared input decoration.
    QQuickItem* holder = qvariant_cast<QQuickItem*>(skin->property("inputHolder"));
    m_decoration = std::make_unique<InputDecorationView>(context(), holder);
    m_editor = context().createStyleItem(QStringLiteral("PickerField"), nullptr);
    if (m_editor)
        m_editor->setParent(skin); // it goes with the dialog, before the theme it reads
    // Without either piece there is no field: showInput returns early, and the other code setting
    // the field's text checks m_editor first.
    if (m_decoration->item() && m_editor) {
        m_decoration->setEditor(m_editor);
        setSkinProperty(skin, "inputPiece", QVariant::fromValue(m_decoration->item()));
        SignalRelay::connect(m_editor, "textEdited()", [this] { inputEdited(); });
        SignalRelay::connect(m_editor, "accepted()", [this] { confirm(); });
        // Focus changes redraw so the decoration shows its focused state.
        SignalRelay::connect(m_editor, "activeFocusChanged(bool)", [this] { refreshNow(); });
    }
}

void DatePickerControl::opened(const Control& record)
{
    // Pass 1: the range, sound even when the attributes are not.
    m_first = readDate(record, "firstDate").value_or(kDefaultFirst);
    m_last = readDate(record, "lastDate").value_or(kDefaultLast);
    // Reversed bounds are logged and swapped, e.g. 2030-01-01..2020-01-01 becomes
    // 2020-01-01..2030-01-01.
    if (m_last < m_first) {
        reportMalformedAttribute(record, "lastDate", "before firstDate");
        std::swap(m_first, m_last);
    }
    // Pass 2: today's mark and the first selection, inside the range.
    const std::optional<Date> current = readDate(record, "currentDate");
    // "currentDate" only marks today; without it the local date is used.
    m_today = current.value_or(calendar::localNow().date);
    const std::optional<Date> value = readDate(record, "value");
    const Date initial = value ? *value : m_today;
    // A "value" outside the range is clamped to the nearer end and logged; the default of today is
    // clamped silently.
    m_selected = calendar::clampDate(initial, m_first, m_last);
    if (value && m_selected != *value)
        reportMalformedAttribute(record, "value", "outside firstDate..lastDate");
    // The shown month is held as its first day.
    m_month = {m_selected.year, m_selected.month, 1};
    m_focused = m_selected;
    // Pass 3: the modes.
    const EntryMode mode = readEntryMode(record);
    // input and inputOnly open on the field; only calendar and input allow switching.
    m_input = mode == EntryMode::input || mode == EntryMode::inputOnly;
    m_canSwitch = mode == EntryMode::calendar || mode == EntryMode::input;
    m_yearMode = text::equalsIgnoreCase(record.attrString("datePickerMode", "day"), "year");
    // Each opening starts without the field's error.
    m_showInputError = false;
    if (m_editor) {
        const auto [order, separator] = localeDateOrder();
        setSkinProperty(m_editor, "text", QString::fromStdString(calendar::formatTypedDate(m_selected, order, separator)));
        setSkinProperty(m_editor, "inputMethodHints", int(inputHintsFor(record, false, false, TextCapitalization::none)));
        // The keys go to the field or the calendar when the picker opens.
        if (m_input)
            m_editor->setFocus(true);
        else if (auto* grid = qvariant_cast<QQuickItem*>(skin()->property("dayGrid")))
            grid->setFocus(true);
    }
}

std::string DatePickerControl::dismissText() const
{
    const ControlPtr record = control();
    if (!record)
        return {};
    // "value" wins over "currentDate"; each is re-formatted as ISO, and the result is empty when
    // neither parses or the record is gone.
    for (const char* name : {"value", "currentDate"})
        if (const auto parsed = record->attrDateTime(name))
            return calendar::formatIso(calendar::fieldsOf(*parsed));
    return {};
}

void DatePickerControl::refresh(const Control& record)
{
    QQuickItem* s = skin();
    if (!s)
        return;
    // A default QLocale gives the names, numbers and first weekday used below.
    const QLocale locale;
    setSkinProperty(s, "helpText", pickerText(record, "helpText", "Select date"));
    setSkinProperty(s, "headline", locale.toString(toQDate(m_selected), QStringLiteral("ddd, MMM d")));
    setSkinProperty(s, "inputMode", m_input);
    setSkinProperty(s, "yearMode", m_yearMode);
    setSkinProperty(s, "canSwitch", m_canSwitch);
    const auto switchIcon = m_input ? iconAttribute(record, "switchToCalendarEntryModeIcon")
                                    : iconAttribute(record, "switchToInputEntryModeIcon");
    setSkinProperty(s, "switchIcon", glyphVariant(switchIcon ? switchIcon : glyphOf(m_input ? "calendar_today" : "edit")));
    setSkinProperty(s, "switchLabel", m_input ? QStringLiteral("Switch to calendar") : QStringLiteral("Switch to input"));
    setSkinProperty(s, "cancelText", pickerText(record, "cancelText", "Cancel"));
    setSkinProperty(s, "confirmText", pickerText(record, "confirmText", "OK"));
    setSkinProperty(s, "arrowIcons", QVariantList{glyphVariant(glyphOf("chevron_left")), glyphVariant(glyphOf("chevron_right")),
                                                  glyphVariant(glyphOf("arrow_drop_down"))});

    // The month grid: six weeks from the locale's first day, blanks around the month.
    setSkinProperty(s, "monthLabel", locale.toString(toQDate(m_month), QStringLiteral("MMMM yyyy")));
    // Each arrow is enabled while at least one month lies between the shown month and that end of
    // the range.
    setSkinProperty(s, "previousEnabled", calendar::monthsBetween(m_first, m_month) > 0);
    setSkinProperty(s, "nextEnabled", calendar::monthsBetween(m_month, m_last) > 0);
    const int firstDay = int(locale.firstDayOfWeek());
    QVariantList weekdays;
    for (int i = 0; i < kDaysPerWeek; ++i)
        weekdays.push_back(locale.dayName((firstDay - 1 + i) % kDaysPerWeek + 1, QLocale::NarrowFormat));
    setSkinProperty(s, "weekdays", weekdays);
    const int blanks = calendar::leadingBlanks(m_month.year, m_month.month, firstDay);
    const int length = calendar::daysInMonth(m_month.year, m_month.month);
    QVariantList days;
    for (int cell = 0; cell < kGridCells; ++cell) {
        // With 3 blanks, cells 0–2 get days ≤ 0 and cell 3 is day 1; cells past the month's length
        // are blanks too.
        const int day = cell - blanks + 1;
        QVariantMap d;
        const bool inMonth = day >= 1 && day <= length;
        // Blank cells use day 1 only to build a valid date; all their flags are false because
        // inMonth is.
        const Date date{m_month.year, m_month.month, inMonth ? day : 1};
        d.insert(QStringLiteral("day"), inMonth ? day : 0);
        d.insert(QStringLiteral("label"), inMonth ? locale.toString(day) : QString());
        d.insert(QStringLiteral("name"), inMonth ? locale.toString(toQDate(date), QLocale::LongFormat) : QString());
        d.insert(QStringLiteral("enabled"), inMonth && date >= m_first && date <= m_last);
        d.insert(QStringLiteral("selected"), inMonth && date == m_selected);
        d.insert(QStringLiteral("today"), inMonth && date == m_today);
        d.insert(QStringLiteral("focused"), inMonth && date == m_focused);
        days.push_back(d);
    }
    setSkinProperty(s, "days", days);
    QVariantList years;
    // One entry per year of the range, both ends included; selectedYearIndex is the selection's
    // place in this list.
    for (int year = m_first.year; year <= m_last.year; ++year) {
        QVariantMap y;
        y.insert(QStringLiteral("year"), year);
        y.insert(QStringLiteral("selected"), year == m_selected.year);
        y.insert(QStringLiteral("current"), year == m_today.year);
        years.push_back(y);
    }
    setSkinProperty(s, "years", years);
    setSkinProperty(s, "selectedYearIndex", m_selected.year - m_first.year);
    showInput(record);
}

void DatePickerControl::showInput(const Control& record)
{
    if (!m_decoration || !m_decoration->item() || !m_editor)
        return;
    const auto [order, separator] = localeDateOrder();
    // The decoration's texts come from the picker's own attributes and the check of the typed text.
    Control field;
    field.id = record.id;
    field.type = "textfield";
    field.attrs.set("label", record.attrString("fieldLabelText", "Enter Date"));
    field.attrs.set("hinttext", record.attrString("fieldHintText", hintFor(order, separator).toStdString()));
    std::string error;
    // Once a failed confirm sets the flag, the error is recomputed on every redraw until the mode
    // toggles or the dialog reopens.
    if (m_showInputError && !typedDate(&error))
        field.attrs.set("errortext", error);
    InputDecorationState state;
    state.focused = m_editor->hasActiveFocus();
    state.textLength = int(m_editor->property("text").toString().size());
    m_decoration->show(readInputDecoration(field, *this, state), *themeObject());
}

std::optional<Date> DatePickerControl::typedDate(std::string* error) const
{
    const ControlPtr record = control();
    const auto [order, separator] = localeDateOrder();
    const auto date = calendar::parseTypedDate(m_editor ? m_editor->property("text").toString().toStdString() : "", order);
    // Format and range failures give different messages, each from the record or a default when
    // the record is gone.
    if (!date) {
        if (error)
            *error = record ? record->attrString("errorFormatText", "Invalid format.") : "Invalid format.";
        return std::nullopt;
    }
    if (*date < m_first || *date > m_last) {
        if (error)
            *error = record ? record->attrString("errorInvalidText", "Out of range.") : "Out of range.";
        return std::nullopt;
    }
    return date;
}

void DatePickerControl::pickDay(int day)
{
    // A blank cell's 0, a day past the month's end or a day outside the range is ignored.
    if (day < 1 || day > calendar::daysInMonth(m_month.year, m_month.month))
        return;
    const Date date{m_month.year, m_month.month, day};
    if (date < m_first || date > m_last)
        return;
    m_selected = date;
    m_focused = date;
    refreshNow();
}

void DatePickerControl::pickYear(int year)
{
    if (year < m_first.year || year > m_last.year)
        return;
    // The shown month moves to that year, kept inside the range; the selection stays.
    const Date month{year, m_month.month, 1};
    const Date firstMonth{m_first.year, m_first.month, 1};
    const Date lastMonth{m_last.year, m_last.month, 1};
    // E.g. with range 2020-03-10..2025-08-01 and January shown, picking 2020 shows 2020-03;
    // picking 2025 with November shown gives 2025-08.
    m_month = std::clamp(month, firstMonth, lastMonth);
    // The focused day keeps its number, shortened to the new month, then clamped: 31 moved to
    // February of a leap year gives 29.
    m_focused = calendar::clampDate({m_month.year, m_month.month, std::min(m_focused.day, calendar::daysInMonth(m_month.year, m_month.month))}, m_first, m_last);
    m_yearMode = false;
    refreshNow();
}

void DatePickerControl::stepMonth(int delta)
{
    const Date month = calendar::addMonths(m_month, delta);
    // A step that would leave the range's months is refused; focus and selection stay.
    if (calendar::monthsBetween(m_first, month) < 0 || calendar::monthsBetween(month, m_last) < 0)
        return;
    m_month = month;
    refreshNow();
}

void DatePickerControl::moveFocus(int days)
{
    // Whole months for Page Up/Down (encoded beyond a week's reach), days otherwise.
    constexpr int kMonthStep = 1000;
    // E.g. -2000 moves two months back and 7 one week forward; the shown month follows the focus.
    Date next = std::abs(days) >= kMonthStep ? calendar::addMonths(m_focused, days / kMonthStep)
                                             : calendar::addDays(m_focused, days);
    next = calendar::clampDate(next, m_first, m_last);
    m_focused = next;
    m_month = {next.year, next.month, 1};
    refreshNow();
}

void DatePickerControl::toggleEntryMode()
{
    if (!m_canSwitch)
        return;
    // A typed date that fails parsing or the range is dropped, leaving the earlier selection.
    if (m_input) {
        // Back to the calendar: a sound typed date becomes the selection.
        if (const auto date = typedDate(nullptr)) {
            m_selected = *date;
            m_focused = *date;
            m_month = {date->year, date->month, 1};
        }
    } else if (m_editor) {
        const auto [order, separator] = localeDateOrder();
        setSkinProperty(m_editor, "text", QString::fromStdString(calendar::formatTypedDate(m_selected, order, separator)));
    }
    m_input = !m_input;
    m_showInputError = false;
    refreshNow();
    // Keys move to the piece now shown.
    if (m_input && m_editor)
        m_editor->forceActiveFocus(Qt::OtherFocusReason);
    else if (auto* grid = skin() ? qvariant_cast<QQuickItem*>(skin()->property("dayGrid")) : nullptr)
        grid->forceActiveFocus(Qt::OtherFocusReason);
    entryModeChanged(m_input ? "input" : "calendar");
}

void DatePickerControl::inputEdited()
{
    // An edit that reads as a date in range moves the selection and the shown month at once; other
    // text leaves them.
    if (const auto date = typedDate(nullptr)) {
        m_selected = *date;
        m_focused = *date;
        m_month = {date->year, date->month, 1};
    }
    refreshNow();
}

void DatePickerControl::confirm()
{
    // Only the input mode can fail here; in the calendar the selection is already in range.
    if (m_input && !typedDate(nullptr)) {
        // The error shows under the field and the dialog stays.
        m_showInputError = true;
        refreshNow();
        return;
    }
    // The result is the selection at midnight, formatted as ISO.
    finish(calendar::formatIso(calendar::atMidnight(m_selected)));
}

} // namespace kelvane::ui
