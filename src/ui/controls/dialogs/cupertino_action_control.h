#pragma once
// The iOS-style actions: "cupertinodialogaction" (an alert dialog's button),
// "cupertinoactionsheetaction" (an action sheet's) and "cupertinocontextmenuaction" (a context
// menu's entry). Each shows its "content" child, else its "text", in the tint colour, bold when
// "isDefaultAction", in the error colour when "isDestructiveAction"; a press (pointer, Space or
// Enter) sends "click" unless the control or an ancestor is disabled. A context menu's entry then
// closes its menu.

#include "ui/element/control_element.h"
#include "ui/interaction/control_focus.h"

#include <memory>

namespace kelvane::ui {

class BoxLayoutItem;

class CupertinoActionControl : public ControlElement {
public:
    enum class Kind { dialog, sheet, contextMenu };
    CupertinoActionControl(ElementContext& context, std::string id, ControlElement* parent, Kind kind);
    ~CupertinoActionControl() override;

    [[nodiscard]] QQuickItem* skin() const { return m_showingError ? nullptr : m_skin; }
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }
    [[nodiscard]] WrapperChain wrapperChain() const override
    {
        return m_kind == Kind::dialog ? WrapperChain::base : WrapperChain::constrained;
    }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void pressed();
    void setContent(const ControlPtr& content);

    Kind m_kind;
    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    QQuickItem* m_errorBox = nullptr;
    BoxLayoutItem* m_contentBox = nullptr;
    bool m_showingError = false;
    std::unique_ptr<ControlFocus> m_focus;
};

class CupertinoDialogActionControl final : public CupertinoActionControl {
public:
    CupertinoDialogActionControl(ElementContext& c, std::string id, ControlElement* parent)
        : CupertinoActionControl(c, std::move(id), parent, Kind::dialog) {}
};
class CupertinoActionSheetActionControl final : public CupertinoActionControl {
public:
    CupertinoActionSheetActionControl(ElementContext& c, std::string id, ControlElement* parent)
        : CupertinoActionControl(c, std::move(id), parent, Kind::sheet) {}
};
class CupertinoContextMenuActionControl final : public CupertinoActionControl {
public:
    CupertinoContextMenuActionControl(ElementContext& c, std::string id, ControlElement* parent)
        : CupertinoActionControl(c, std::move(id), parent, Kind::contextMenu) {}
};

} // namespace kelvane::ui
