#pragma once
// "selectionarea": its content, with the text of every text control below it selectable (by
// mouse and keyboard, copied with Ctrl+C) and one selection in force at a time; every change of
// the selection sends "change" with the selected plain text, or no data when nothing is
// selected. Without content it shows the error box.

#include "ui/controls/layout/content_control.h"

namespace kelvane::ui {

class SelectionGroup;

class SelectionAreaControl final : public ContentControl {
public:
    using ContentControl::ContentControl;

    static constexpr char kMissingContent[] = "SelectionArea.content must be provided and visible";

    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }
    [[nodiscard]] SelectionGroup* group() const { return m_group; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    BoxLayoutItem* m_box = nullptr;
    SelectionGroup* m_group = nullptr;
};

} // namespace kelvane::ui
