#pragma once
// "cupertinoslider": the iOS-style slider — a thin track in the tint colour with a round white
// thumb; "min", "max", "value", "divisions", "activeColor", "thumbColor". Value, record following
// and events ("change" debounced, "change_start", "change_end") as the slider's; no label and no
// keyboard focus.

#include "ui/controls/choice/slider_control.h"

namespace kelvane::ui {

class CupertinoSliderControl final : public SliderControl {
public:
    using SliderControl::SliderControl;

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("CupertinoSlider"); }
    void updateLook() override;
    [[nodiscard]] bool material() const override { return false; }
};

} // namespace kelvane::ui
