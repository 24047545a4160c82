#pragma once
// "transparentpointer": its content takes the pointer as usual, and what lies below it on the
// page receives the same presses, moves and releases too.

#include "ui/controls/layout/content_control.h"

namespace kelvane::ui {

class TransparentPointerControl final : public ContentControl {
public:
    using ContentControl::ContentControl;

protected:
    // The content's own size counts for this box.
    void childHintsChanged() override;
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    BoxLayoutItem* m_box = nullptr;
};

} // namespace kelvane::ui
