#pragma once
// "cupertinotimerpicker": the iOS-style countdown-duration picker — wheels of hours (0–23),
// minutes and seconds ("mode" "hm", "ms" or "hms"), the minutes and seconds in steps of
// "minuteInterval" and "secondInterval", each with its caption ("hours", "min", "sec"). "value"
// (whole seconds) sets the wheels whenever it changes; when a wheel comes to rest on another row,
// "value" = the new duration's whole seconds is written back and "change" sent with it. An
// interval that does not divide 60, and a negative value, are logged once and read as 1 and 0.

#include "ui/controls/pickers/wheel.h"
#include "ui/element/control_element.h"

#include <array>
#include <memory>

namespace kelvane::ui {

class BoxLayoutItem;

class CupertinoTimerPickerControl final : public ControlElement {
public:
    CupertinoTimerPickerControl(ElementContext& context, std::string id, ControlElement* parent);
    ~CupertinoTimerPickerControl() override;

    enum Column { hours, minutes, seconds };
    // The wheel of a column, nullptr when the mode has none.
    [[nodiscard]] Wheel* wheel(Column column) const;
    [[nodiscard]] QQuickItem* frame() const { return m_frame; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void settled();

    BoxLayoutItem* m_box = nullptr;
    QPointer<QQuickItem> m_frame;
    std::array<std::unique_ptr<Wheel>, 3> m_wheels;
    std::array<bool, 3> m_shown{true, true, true};
    int m_minuteInterval = 1;
    int m_secondInterval = 1;
    std::optional<std::string> m_value; // the record's "value" last followed
};

// "minuteInterval" / "secondInterval": a positive divisor of 60, else logged once and 1. O(1).
[[nodiscard]] int readSixtyDivisor(const Control& control, const char* name);

} // namespace kelvane::ui
