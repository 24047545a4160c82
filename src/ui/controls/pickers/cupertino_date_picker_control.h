#pragma once
// "cupertinodatepicker": the iOS-style date and time wheels, in place. "datePickerMode" chooses
// the wheels: "time" (hour, minute, AM/PM unless "use24hFormat"), "date" (month, day and year in
// "dateOrder" or the locale's order; the day with its weekday when "showDayOfWeek"),
// "dateAndTime" (the default: one wheel of days, "Today" among them, then the time) and
// "monthYear". Minutes come in steps of "minuteInterval"; years run from "minimumYear" (1) to
// "maximumYear"; a date outside "firstDate".."lastDate" turns the wheels back to the nearest one
// that is inside, and days past the month's end are dimmed and turned back from.
//
// "value" sets the wheels whenever it changes (else they start at now). When a wheel comes to
// rest on another row, "value" = the new date-time in ISO 8601 is written back and "change" sent
// with it. A minute interval that does not divide 60, a value outside the range or off the
// interval, and a malformed date are logged once and read as the nearest sound value; a
// "maximumYear" before "minimumYear" shows the error box "CupertinoDatePicker Error: …".

#include "core/calendar/calendar.h"
#include "ui/controls/pickers/wheel.h"
#include "ui/element/control_element.h"

#include <memory>
#include <vector>

namespace kelvane::ui {

class BoxLayoutItem;

class CupertinoDatePickerControl final : public ControlElement {
public:
    CupertinoDatePickerControl(ElementContext& context, std::string id, ControlElement* parent);
    ~CupertinoDatePickerControl() override;

    enum class ColumnKind { month, day, year, date, hour, minute, period };
    // The wheel showing `kind`, nullptr when the mode has none.
    [[nodiscard]] Wheel* wheel(ColumnKind kind) const;
    [[nodiscard]] const calendar::DateTimeFields& value() const { return m_value; }
    [[nodiscard]] QQuickItem* frame() const { return m_frame; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    struct Column {
        ColumnKind kind;
        std::unique_ptr<Wheel> wheel;
    };
    // Rebuilds the wheels for `kinds` when they are not the ones shown.
    void ensureColumns(const std::vector<ColumnKind>& kinds);
    void fillColumns();
    void showValue();
    void settled();
    [[nodiscard]] calendar::DateTimeFields fromWheels() const;
    [[nodiscard]] int rowOf(ColumnKind kind) const;

    BoxLayoutItem* m_box = nullptr;
    QPointer<QQuickItem> m_frame;
    QPointer<QQuickItem> m_errorBox;
    std::vector<Column> m_columns;
    calendar::DateTimeFields m_value;
    std::optional<std::string> m_valueText; // the record's "value" last followed
    std::optional<calendar::DateTimeFields> m_first, m_last;
    int m_minYear = 1;
    int m_maxYear = 9999;
    int m_minuteInterval = 1;
    bool m_use24 = false;
    bool m_showDayOfWeek = false;
    calendar::Date m_dateBase; // the first row of the "date" wheel
    int m_dateRows = 0;
    calendar::Date m_today;
    WheelLook m_look;
};

} // namespace kelvane::ui
