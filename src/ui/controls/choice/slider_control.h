#pragma once
// "slider": a Material 3 slider from "min" to "max", continuous or with "divisions", with an
// optional value label ("label" with "{value}" replaced by the value rounded to "round" decimals)
// shown while the thumb is held or focused.
//
// While the user drags (or steps by keyboard) the thumb follows at once and the local store takes
// "value" once per event-loop pass; the Python side hears of it once per pause: 10 ms after the
// last change, "value" is written back to both sides and "change" is sent without data. Drag start
// and end send "change_start" and "change_end" with the value at that moment, at once.
//
// The record's "value" is followed whenever it changes, clamped into min..max for drawing; a value
// outside the range is kept as sent (not written back). "max" below "min" is reported and reads as
// "min" (the slider cannot move); "divisions" of 0 or less is reported and reads as continuous.
// Keyboard: the arrows step by one division (1 % of the range when continuous), Page Up and Page
// Down by a tenth of the range (at least one division), Home and End go to the ends.
// Adaptive on iOS and macOS it is built as "cupertinoslider".

#include "ui/controls/choice/choice_support.h"
#include "ui/element/control_element.h"
#include "ui/interaction/control_focus.h"

#include <QTimer>

#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

class BoxLayoutItem;

class SliderControl : public ControlElement {
public:
    SliderControl(ElementContext& context, std::string id, ControlElement* parent);
    ~SliderControl() override;

    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    // The current value (clamped into the range).
    [[nodiscard]] double value() const { return m_value; }
    // The label as shown ("" without one).
    [[nodiscard]] QString labelText() const;
    // The debounced write to the Python side, for tests and benchmarks.
    [[nodiscard]] Debouncer& debouncer() { return m_debouncer; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

    [[nodiscard]] virtual QString skinName() const { return QStringLiteral("Slider"); }
    // Colours for the skin's current states.
    virtual void updateLook();
    // Whether the kind takes keyboard focus and shows a label.
    [[nodiscard]] virtual bool material() const { return true; }

    [[nodiscard]] ControlStates skinStates() const;

private:
    // The user moved the thumb (drag, tap or key) to the skin's value.
    void moved();
    void pressedChanged();
    void keyStepped();
    // The local store takes the current value (once per pass of the event loop).
    void writeLocal();
    void updateLabel();

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    std::unique_ptr<ControlFocus> m_focus;
    Debouncer m_debouncer;
    QTimer m_localWrite;
    double m_value = 0;
    double m_min = 0;
    double m_max = 1;
    std::optional<std::string> m_recordValue; // the record's "value" last followed
    bool m_dragging = false;
};

// A slider's "min" and "max" (0 and 1 by default); a "max" below "min" is reported and reads as
// "min". O(1).
struct SliderRange {
    double min = 0;
    double max = 1;
};
[[nodiscard]] SliderRange readSliderRange(const Control& control);
// "divisions": a positive count, else none (0 or less is reported). O(1).
[[nodiscard]] std::optional<long long> readDivisions(const Control& control);
// `value` clamped into the range (a NaN reads as the minimum). O(1).
[[nodiscard]] double clampToRange(double value, SliderRange range);

// The label of a slider: `label` with every "{value}" replaced by `value` with `round` decimals. O(length).
[[nodiscard]] std::string sliderLabel(const std::string& label, double value, long long round);

} // namespace kelvane::ui
