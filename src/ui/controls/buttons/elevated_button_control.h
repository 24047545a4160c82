#pragma once
// "elevatedbutton", "filledbutton", "filledtonalbutton": a Material 3 button with a label, an
// icon and a label, or a content child; the type name chooses the look.

#include "ui/controls/buttons/material_button_control.h"

namespace kelvane::ui {

class ElevatedButtonControl : public MaterialButtonControl {
public:
    using MaterialButtonControl::MaterialButtonControl;

protected:
    [[nodiscard]] ButtonKindLook kindLook(const ControlViewModel& viewModel) const override;
    [[nodiscard]] std::optional<Failure> showFace(const ControlViewModel& viewModel) override;
    // "iconColor": the icon's colour in every state.
    [[nodiscard]] std::optional<ButtonStyle> attributeStyle(const ControlViewModel& viewModel) const override;

    // The face the raised, text and outlined buttons share: without "icon" the "content" child or
    // the text; with it the icon and the text, where an empty text is an error unless allowed.
    std::optional<Failure> showLabelOrContent(const ControlViewModel& viewModel, bool iconWithoutText);
};

} // namespace kelvane::ui
