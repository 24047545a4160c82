#pragma once
// "cupertinoactionsheet": the iOS-style action sheet, in place — the "title" and "message"
// children over the "action" children, stacked, and the "cancel" child apart below them.

#include "ui/element/control_element.h"

namespace kelvane::ui {

class BoxLayoutItem;
class SectionsLayoutItem;

class CupertinoActionSheetControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

    static constexpr double kMaxWidth = 400;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    SectionsLayoutItem* m_body = nullptr;
    SectionsLayoutItem* m_cancel = nullptr;
};

} // namespace kelvane::ui
