#pragma once
// "cupertinocheckbox": the iOS-style check box — a rounded 14 px box filled with the tint colour
// and a white mark while checked. Value, toggle order, label and "change" as the check box's; the
// label is the "label" text only.

#include "ui/controls/choice/checkbox_control.h"

namespace kelvane::ui {

class CupertinoCheckboxControl final : public CheckboxControl {
public:
    using CheckboxControl::CheckboxControl;

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("CupertinoCheckbox"); }
    [[nodiscard]] ToggleLook lookFor(ControlStates states) const override;
    [[nodiscard]] bool takesLabelChild() const override { return false; }
};

} // namespace kelvane::ui
