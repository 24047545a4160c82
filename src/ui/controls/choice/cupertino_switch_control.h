#pragma once
// "cupertinoswitch": the iOS-style switch — a 51 × 31 track, green while on, with a white 27 px
// thumb that may show an image per state ("activeThumbImage", "inactiveThumbImage"; a failed load
// sends "image_error" with the error's text). Value, label and "change" as the switch's; the label
// is the "label" text only, drawn in the theme's disabled colour while disabled.

#include "ui/controls/choice/switch_control.h"

namespace kelvane::ui {

class CupertinoSwitchControl final : public SwitchControl {
public:
    using SwitchControl::SwitchControl;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    [[nodiscard]] QString skinName() const override { return QStringLiteral("CupertinoSwitch"); }
    [[nodiscard]] std::optional<std::string> applyKind(const ControlViewModel& viewModel) override;
    [[nodiscard]] ToggleLook lookFor(ControlStates states) const override;
    [[nodiscard]] bool takesLabelChild() const override { return false; }
    void focusChanged(bool focused) override { sendEvent(focused ? "focus" : "blur"); }
};

} // namespace kelvane::ui
