#pragma once
// "bottomsheet": a Material 3 modal sheet that slides up from the bottom edge with its "content"
// child, opened and closed by the "open" protocol; a barrier tap (and, with "enableDrag", a drag
// down) closes it while "dismissible". "cupertinobottomsheet": the iOS-style modal pop-up from the
// bottom edge; a picker as its content sits in a box "height" high on the system background.

#include "ui/controls/dialogs/dialog_control.h"

namespace kelvane::ui {

class BottomSheetControl final : public DialogControl {
public:
    using DialogControl::DialogControl;

    static constexpr double kMaxWidth = 640;            // Material 3 sheets on wide windows
    static constexpr double kMaxHeightFraction = 9.0 / 16; // unless scroll-controlled

protected:
    [[nodiscard]] std::optional<std::string> checkContent(const ControlViewModel&) const override { return std::nullopt; }
    [[nodiscard]] QString skinName() const override { return QStringLiteral("BottomSheet"); }
    void fill(const ControlViewModel& viewModel) override;
    void configure(OverlayLayer::Popup& popup, const Control& record) const override;
    void surfaceCreated(QQuickItem* surface) override;

private:
    QPointer<QQuickItem> m_contentError;
};

class CupertinoBottomSheetControl final : public DialogControl {
public:
    using DialogControl::DialogControl;

    static constexpr double kPickerHeight = 220;

protected:
    [[nodiscard]] std::optional<std::string> checkContent(const ControlViewModel&) const override { return std::nullopt; }
    [[nodiscard]] QString skinName() const override { return QStringLiteral("BottomSheet"); }
    void fill(const ControlViewModel& viewModel) override;
    void configure(OverlayLayer::Popup& popup, const Control& record) const override;
};

} // namespace kelvane::ui
