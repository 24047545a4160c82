#pragma once
// "chip": a compact Material 3 chip with a label control, an optional leading control and a
// delete icon; it sends "click" (with "onclick"), "select" after writing back "selected" (with
// "onSelect"), "delete" (with "onDelete"), "focus" and "blur". It gives its label the label-large
// style ("labelStyle" over it) and its icons their colour and size.

#include "ui/controls/buttons/material_button_control.h"
#include "ui/element/child_look.h"

#include <QPointer>

#include <map>

namespace kelvane::ui {

class BoxLayoutItem;

class ChipControl final : public MaterialButtonControl, public ChildLookProvider {
public:
    using MaterialButtonControl::MaterialButtonControl;
    ~ChipControl() override;

    [[nodiscard]] bool selected() const { return m_selected; }
    [[nodiscard]] std::optional<ChildLook> childLook(const ControlElement& child) const override;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] QString skinName() const override { return QStringLiteral("Chip"); }
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
    [[nodiscard]] Events events() const override { return {nullptr, false, false, true, false}; }
    [[nodiscard]] std::optional<ButtonStyle> attributeStyle(const ControlViewModel& viewModel) const override;
    void pressed() override;
    void drawLook(const ButtonLook& look) override;

private:
    // The looks of the label and icon slots, by the child's id.
    [[nodiscard]] std::map<std::string, ChildLook> slotLooks(const Control& c, const ControlPtr& label,
                                                             const ControlPtr& leading, const ControlPtr& deleteIcon) const;
    // How long colours take to change: the select or the enable animation, by what changed.
    void setColourAnimation(const char* attribute);

    bool m_selected = false;
    bool m_wasSelected = false; // before the record now applied
    std::optional<bool> m_shownDisabled;
    std::map<std::string, ChildLook> m_looks;
    // One box per slot: the label's with "labelPadding", the leading and delete icons' with
    // their size constraints.
    BoxLayoutItem* m_leadingBox = nullptr;
    BoxLayoutItem* m_labelBox = nullptr;
    BoxLayoutItem* m_deleteBox = nullptr;
    QQuickItem* m_stash = nullptr;
    QPointer<QQuickItem> m_deleteTooltip;
};

} // namespace kelvane::ui
