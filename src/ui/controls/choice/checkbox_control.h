#pragma once
// "checkbox": a Material 3 check box, two- or three-state, with an optional label (a child
// control or the "label" text) before or after it. A press on the box or the label changes the
// value, writes "value" back ("true", "false", "" for the third state) and sends "change" with
// the same text. Adaptive on iOS and macOS it is built as "cupertinocheckbox".

#include "ui/controls/choice/toggle_control.h"

namespace kelvane::ui {

class CheckboxControl : public ToggleControl {
public:
    using ToggleControl::ToggleControl;

    // 0 false, 1 true, 2 none (the third state).
    [[nodiscard]] int value() const { return m_value; }

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("Checkbox"); }
    [[nodiscard]] std::optional<std::string> applyKind(const ControlViewModel& viewModel) override;
    [[nodiscard]] ToggleLook lookFor(ControlStates states) const override;
    void activated() override;
    [[nodiscard]] bool takesLabelChild() const override { return true; }
    [[nodiscard]] bool inError() const override { return m_error; }

    int m_value = 0;
    bool m_tristate = false;
    bool m_error = false;
};

// Reads a check box's "value": "true", "false", and with `tristate` the empty text or "null" for
// the third state (2). Anything else is reported once and reads as the default (false, or the
// third state when tristate). O(length).
[[nodiscard]] int readCheckValue(const Control& control, bool tristate);

} // namespace kelvane::ui
