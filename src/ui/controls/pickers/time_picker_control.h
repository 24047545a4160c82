#pragma once
// "timepicker": the Material 3 modal time picker, opened with "open" (picker_dialog_control.h).
// Dial mode shows the hour and the minute as two boxes over a clock dial (12 hours and AM/PM, or
// 24 hours on two rings, as the page's locale writes times); picking an hour on the dial moves on
// to the minutes. Input mode takes the hour and minute typed into two decorated fields.
// "timePickerEntryMode" picks the first mode and whether the user may switch ("dialOnly",
// "inputOnly"); each switch sends "entryModeChange". "orientation" "landscape" puts the dial
// beside the boxes.
//
// The dialog starts from "value" (hour ":" minute; anything else reads as now, the time at the
// build that opened it). OK sends "change" with the picked time as hour ":" minute without
// leading zeros ("9:5"); Cancel, Escape and the barrier send "dismiss" with the starting time.
//
// Keyboard: Tab moves between the boxes, the dial, the fields and the actions; Up and Down step
// the box or dial in focus (an hour or a minute), Space and Enter on a box select it.

#include "ui/controls/pickers/picker_dialog_control.h"

#include <array>
#include <memory>

namespace kelvane::ui {

class InputDecorationView;

class TimePickerControl final : public PickerDialogControl {
public:
    TimePickerControl(ElementContext& context, std::string id, ControlElement* parent);
    ~TimePickerControl() override;

    [[nodiscard]] TimeOfDay time() const { return m_time; }
    [[nodiscard]] bool minuteMode() const { return m_minuteMode; }
    [[nodiscard]] bool inputMode() const { return m_input; }
    [[nodiscard]] bool uses24Hours() const { return m_use24; }
    // The typed fields (hour, minute), for tests.
    [[nodiscard]] QQuickItem* field(int index) const { return m_fields[std::size_t(index)]; }

    // The hour or minute the dial gives at `angle` degrees clockwise from 12 o'clock, `inner`
    // on the 24-hour dial's inner ring. O(1).
    [[nodiscard]] static int dialValue(double angle, bool inner, bool minutes, bool use24, bool pm);

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("TimePicker"); }
    void skinCreated(QQuickItem* skin) override;
    void opened(const Control& record) override;
    void refresh(const Control& record) override;
    [[nodiscard]] std::string dismissText() const override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void dialed(bool released);
    void step(int delta);
    void toggleEntryMode();
    void confirm();
    [[nodiscard]] std::optional<TimeOfDay> typedTime() const;

    TimeOfDay m_build;   // "value" (or now) at the latest build
    TimeOfDay m_initial; // … at the opening
    TimeOfDay m_time;
    bool m_minuteMode = false;
    bool m_input = false;
    bool m_canSwitch = true;
    bool m_use24 = false;
    bool m_showInputError = false;
    std::array<std::unique_ptr<InputDecorationView>, 2> m_decorations;
    std::array<QPointer<QQuickItem>, 2> m_fields;
};

} // namespace kelvane::ui
