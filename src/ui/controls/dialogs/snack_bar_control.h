#pragma once
// "snackbar": a transient message at the bottom of the page. Each change of "open" to true shows
// the bar once through the page's messenger (replacing the bar shown) and writes "open" = "false"
// back at once; "visible" is sent when it shows and "action" when its action is pressed. It hides
// by itself after "duration", by a swipe in "dismissDirection", by its close icon or its action.

#include "ui/controls/dialogs/message_control.h"

namespace kelvane::ui {

class BoxLayoutItem;

class SnackBarControl final : public MessageControl {
public:
    using MessageControl::MessageControl;

    static constexpr int kDefaultDurationMs = 4000;

protected:
    void apply(const ControlViewModel& viewModel) override;

private:
    void show();
    void fill(const ControlViewModel& viewModel);
    [[nodiscard]] int duration(const Control& record) const;

    std::optional<ControlViewModel> m_viewModel;
    BoxLayoutItem* m_contentBox = nullptr;
};

} // namespace kelvane::ui
