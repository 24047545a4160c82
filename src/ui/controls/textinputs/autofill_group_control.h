#pragma once
// "autofillgroup": its content, whose fields autofill together. Linux has no system autofill
// service: the group shows its content and logs, once per value, what "disposeAction" asks
// ("commit" or "cancel") for when it goes. Without content it shows the error box.

#include "ui/controls/layout/content_control.h"

namespace kelvane::ui {

class AutofillGroupControl final : public ContentControl {
public:
    using ContentControl::ContentControl;

    static constexpr char kMissingContent[] = "AutofillGroup control has no content.";

    // The common wrappers do not apply to the group.
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

private:
    BoxLayoutItem* m_box = nullptr;
    std::string m_loggedDispose;
};

} // namespace kelvane::ui
