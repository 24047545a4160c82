#pragma once
// "datepicker": the Material 3 modal date picker, opened with "open" (picker_dialog_control.h).
// Calendar mode pages a month grid (weeks start on the locale's first day) and switches to a
// grid of years; input mode takes a typed date in the locale's order, checked as it is typed
// ("errorFormatText", "errorInvalidText"). "datePickerEntryMode" picks the first mode and whether
// the user may switch ("calendarOnly", "inputOnly"); each switch sends "entryModeChange".
//
// At each opening the dialog starts from "value", else "currentDate", else today, kept inside
// "firstDate".."lastDate" (1900-01-01..2050-01-01 by default); days outside cannot be picked. A
// value outside the range, a malformed date and a last date before the first are logged once
// and read as the nearest sound value. OK sends "change" with the picked day's midnight in
// ISO 8601; Cancel, Escape and the barrier send "dismiss" with "value", else "currentDate", else "".
//
// Keyboard: Tab moves between the header, the month controls, the grid and the actions; in the
// grid the arrows move the focused day (a week up and down), Page Up/Down a month, Space and
// Enter pick it; Escape cancels.

#include "core/calendar/calendar.h"
#include "ui/controls/pickers/picker_dialog_control.h"

#include <memory>

namespace kelvane::ui {

class InputDecorationView;

class DatePickerControl final : public PickerDialogControl {
public:
    DatePickerControl(ElementContext& context, std::string id, ControlElement* parent);
    ~DatePickerControl() override;

    enum class EntryMode { calendar, input, calendarOnly, inputOnly };

    // The dialog's state, for tests.
    [[nodiscard]] calendar::Date selected() const { return m_selected; }
    [[nodiscard]] calendar::Date displayedMonth() const { return m_month; }
    [[nodiscard]] calendar::Date firstDate() const { return m_first; }
    [[nodiscard]] calendar::Date lastDate() const { return m_last; }
    [[nodiscard]] bool inputMode() const { return m_input; }
    [[nodiscard]] bool yearMode() const { return m_yearMode; }
    [[nodiscard]] QQuickItem* inputEditor() const { return m_editor; }

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("DatePicker"); }
    void skinCreated(QQuickItem* skin) override;
    void opened(const Control& record) override;
    void refresh(const Control& record) override;
    [[nodiscard]] std::string dismissText() const override;

private:
    void pickDay(int day);
    void pickYear(int year);
    void stepMonth(int delta);
    void moveFocus(int days);
    void toggleEntryMode();
    void inputEdited();
    void confirm();
    // The typed text as a day in range, or the error to show.
    [[nodiscard]] std::optional<calendar::Date> typedDate(std::string* error) const;
    void showInput(const Control& record);

    calendar::Date m_first{1900, 1, 1};
    calendar::Date m_last{2050, 1, 1};
    calendar::Date m_today;
    calendar::Date m_selected;
    calendar::Date m_month;   // the month shown (day 1)
    calendar::Date m_focused; // the day the keyboard is on
    bool m_yearMode = false;
    bool m_input = false;
    bool m_canSwitch = true;
    bool m_showInputError = false;
    std::unique_ptr<InputDecorationView> m_decoration;
    QPointer<QQuickItem> m_editor;
};

} // namespace kelvane::ui
