#pragma once
// "semantics": its content described for assistive technology — a node with a role (button,
// slider, text field, image, link, header, check box …), a name, a description and states — with
// the actions a screen reader can perform on it reported as events. With the keyboard focus, the
// actions are there for the keyboard too (Enter or Space clicks, the arrows increase and decrease,
// Escape dismisses, the clipboard shortcuts copy, cut and paste).
// "mergesemantics": its subtree speaks as one node, the texts of its parts joined.

#include "ui/controls/layout/content_control.h"

#include <memory>

namespace kelvane::ui {

namespace gestures {
class FocusOutlineItem;
}

class SemanticsControl final : public ContentControl {
public:
    SemanticsControl(ElementContext& context, std::string id, ControlElement* parent);
    ~SemanticsControl() override;

protected:
    // The content's own size counts for this box.
    void childHintsChanged() override;
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    friend class SemanticsItem;
    bool key(int key, Qt::KeyboardModifiers modifiers);
    void focusChanged(bool focused);

    BoxLayoutItem* m_box = nullptr;
    std::unique_ptr<gestures::FocusOutlineItem> m_focusOutline;
    bool m_click = false, m_increase = false, m_decrease = false, m_dismiss = false;
    bool m_copy = false, m_cut = false, m_paste = false, m_gainFocus = false, m_loseFocus = false;
    bool m_scrollUp = false, m_scrollDown = false, m_scrollLeft = false, m_scrollRight = false;
};

class MergeSemanticsControl final : public ContentControl {
public:
    using ContentControl::ContentControl;

protected:
    // The content's own size counts for this box.
    void childHintsChanged() override;
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void merge();

    BoxLayoutItem* m_box = nullptr;
};

} // namespace kelvane::ui
