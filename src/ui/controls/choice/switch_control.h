#pragma once
// "switch": a Material 3 switch with an optional label (a child control or the "label" text)
// before or after it and optional thumb icons per state. A press on the switch or its label
// inverts the value, writes "value" back and sends "change" ("true" / "false"). Adaptive on iOS
// and macOS it is built as "cupertinoswitch".

#include "ui/controls/choice/toggle_control.h"

namespace kelvane::ui {

class SwitchControl : public ToggleControl {
public:
    using ToggleControl::ToggleControl;

    [[nodiscard]] bool value() const { return m_value; }

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("Switch"); }
    [[nodiscard]] std::optional<std::string> applyKind(const ControlViewModel& viewModel) override;
    [[nodiscard]] ToggleLook lookFor(ControlStates states) const override;
    void activated() override;
    [[nodiscard]] bool takesLabelChild() const override { return true; }
    // The switch says whether it holds the focus.
    void focusChanged(bool focused) override { sendEvent(focused ? "focus" : "blur", focused ? "true" : "false"); }
    // The thumb's icon for the states the value gives.
    void applyThumbIcon();

    bool m_value = false;
};

// Reads a boolean "value": "true" or "false" (any case); anything else is reported once and reads
// as false. O(length).
[[nodiscard]] bool readSwitchValue(const Control& control);

} // namespace kelvane::ui
