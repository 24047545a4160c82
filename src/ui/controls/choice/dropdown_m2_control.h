#pragma once
// "dropdownm2": the classic dropdown — a decorated field showing the chosen option's text (or the
// "hint" child while nothing is chosen) with a select icon, over a menu of all its visible unnamed
// children. A press on the field sends "click"; choosing an option also sends "click" to it. See
// dropdown_base.h for what both dropdowns share.

#include "ui/controls/choice/dropdown_base.h"

namespace kelvane::ui {

class DropdownM2Control final : public DropdownBase {
public:
    using DropdownBase::DropdownBase;

protected:
    [[nodiscard]] bool isOption(const Control& child) const override;
    void applyKind(const ControlViewModel& viewModel) override;
    void styleMenu(QQuickItem* menu) override;
    void fieldPressed() override { sendEvent("click"); }
    [[nodiscard]] ControlPtr hintChild(const ControlViewModel& viewModel) const override;
    [[nodiscard]] GlyphText trailingIcon(bool open) const override;
    void adjustDecoration(InputDecoration& decoration) const override;
};

} // namespace kelvane::ui
