#pragma once
// "banner": a message at the top of the page with a leading item, its content and actions, shown
// through the page's messenger while "open" is true (a new banner replaces the one shown) and
// removed when it turns false; "visible" is sent when it shows. Nothing is written back.

#include "ui/controls/dialogs/message_control.h"

namespace kelvane::ui {

class SectionsLayoutItem;

class BannerControl final : public MessageControl {
public:
    using MessageControl::MessageControl;

    [[nodiscard]] SectionsLayoutItem* body() const { return m_body; }

protected:
    void apply(const ControlViewModel& viewModel) override;

private:
    void show();
    void fill(const ControlViewModel& viewModel);

    std::optional<ControlViewModel> m_viewModel;
    SectionsLayoutItem* m_body = nullptr;
};

} // namespace kelvane::ui
