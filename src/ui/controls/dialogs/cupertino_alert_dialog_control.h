#pragma once
// "cupertinoalertdialog": the iOS-style alert above the page — a centred title and content over
// its actions, side by side when there are two at most and stacked otherwise — opened and closed
// by the "open" protocol. Also what "alertdialog" becomes on iOS and macOS with "adaptive".

#include "ui/controls/dialogs/dialog_control.h"

namespace kelvane::ui {

class CupertinoAlertDialogControl final : public DialogControl {
public:
    using DialogControl::DialogControl;

    static constexpr double kWidth = 270; // iOS alerts' width

protected:
    [[nodiscard]] std::optional<std::string> checkContent(const ControlViewModel& viewModel) const override;
    [[nodiscard]] QString skinName() const override { return QStringLiteral("AlertDialog"); }
    void fill(const ControlViewModel& viewModel) override;
    void configure(OverlayLayer::Popup& popup, const Control& record) const override;
};

} // namespace kelvane::ui
