#pragma once
// "alertdialog": a Material 3 dialog above the page — an icon, a title (the "title" child, else
// the "title" text), the content and a row of actions that becomes a column when it does not fit —
// opened and closed by the "open" protocol. On iOS and macOS with "adaptive" it is built as
// "cupertinoalertdialog" (ui/element/adaptive_kind.cpp).

#include "ui/controls/dialogs/dialog_control.h"

namespace kelvane::ui {

class AlertDialogControl final : public DialogControl {
public:
    using DialogControl::DialogControl;

    static constexpr double kMinWidth = 280; // Material 3 dialogs' width range
    static constexpr double kMaxWidth = 560;

protected:
    [[nodiscard]] std::optional<std::string> checkContent(const ControlViewModel& viewModel) const override;
    [[nodiscard]] QString skinName() const override { return QStringLiteral("AlertDialog"); }
    void fill(const ControlViewModel& viewModel) override;
    void configure(OverlayLayer::Popup& popup, const Control& record) const override;
};

// A modal route's barrier for "barrierColor": the theme's scrim at `alpha` unless given.
[[nodiscard]] QColor barrierColorOf(const ControlElement& element, const Control& record, double alpha);

} // namespace kelvane::ui
