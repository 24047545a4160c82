#pragma once
// "rangeslider": a Material 3 slider with two thumbs for a range from "startValue" to "endValue"
// between "min" and "max", continuous or with "divisions"; the thumbs never cross. While a thumb
// is held each shows its label ("label" with "{value}" replaced by its value rounded to "round"
// decimals).
//
// Changes go as the slider's: the local store takes "startvalue" and "endvalue" together once per
// event-loop pass, and 10 ms after the last change both are written back to both sides and
// "change" is sent; "change_start" and "change_end" (no data) at the drag's start and end. The
// record's values are kept as sent (drawn clamped into the range). Keyboard: the arrows and Page
// Up / Page Down move the thumb last held (the start thumb at first), Home and End go to the ends.

#include "ui/controls/choice/choice_support.h"
#include "ui/element/control_element.h"
#include "ui/interaction/control_focus.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

class BoxLayoutItem;

class RangeSliderControl final : public ControlElement {
public:
    RangeSliderControl(ElementContext& context, std::string id, ControlElement* parent);
    ~RangeSliderControl() override;

    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    [[nodiscard]] double startValue() const { return m_start; }
    [[nodiscard]] double endValue() const { return m_end; }
    [[nodiscard]] Debouncer& debouncer() { return m_debouncer; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void moved();
    void pressedChanged();
    void writeLocal();
    void updateLook();
    void updateLabels();

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    QPointer<QObject> m_first, m_second; // the template's two thumbs
    std::unique_ptr<ControlFocus> m_focus;
    Debouncer m_debouncer;
    QTimer m_localWrite;
    double m_start = 0;
    double m_end = 0;
    std::optional<std::string> m_recordStart, m_recordEnd;
    bool m_dragging = false;
};

} // namespace kelvane::ui
