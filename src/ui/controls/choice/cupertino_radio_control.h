#pragma once
// "cupertinoradio": the iOS-style radio button — a filled circle in the tint colour with a white
// centre while selected, or a check mark with "useCheckmarkStyle". Group, choice, toggle and
// keyboard as the radio's; without a group it shows the error box "CupertinoRadio control must be
// enclosed with RadioGroup.".

#include "ui/controls/choice/radio_control.h"

namespace kelvane::ui {

class CupertinoRadioControl final : public RadioControl {
public:
    using RadioControl::RadioControl;

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("CupertinoRadio"); }
    [[nodiscard]] std::optional<std::string> applyKind(const ControlViewModel& viewModel) override;
    [[nodiscard]] ToggleLook lookFor(ControlStates states) const override;
    [[nodiscard]] const char* noGroupMessage() const override
    {
        return "CupertinoRadio control must be enclosed with RadioGroup.";
    }
};

} // namespace kelvane::ui
