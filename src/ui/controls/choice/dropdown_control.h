#pragma once
// "dropdown": the Material 3 dropdown menu — an outlined (or filled) field with a label, a leading
// icon and the drop arrow over a menu of its "dropdownoption" children, each with its own leading
// and trailing icons. "editable" lets the user type in the field; with "enableFilter" the menu
// shows only the options whose label contains the typed text, and "enableSearch" (on by default)
// highlights the first match, which Enter chooses. See dropdown_base.h for what both dropdowns share.

#include "ui/controls/choice/dropdown_base.h"

namespace kelvane::ui {

class DropdownControl final : public DropdownBase {
public:
    using DropdownBase::DropdownBase;

protected:
    [[nodiscard]] bool isOption(const Control& child) const override;
    void applyKind(const ControlViewModel& viewModel) override;
    void styleMenu(QQuickItem* menu) override;
    void filter() override;
    [[nodiscard]] GlyphText trailingIcon(bool open) const override;
    void adjustDecoration(InputDecoration& decoration) const override;
    QQuickItem* createItems(QQuickItem* parentItem) override;
};

} // namespace kelvane::ui
