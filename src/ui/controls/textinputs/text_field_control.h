#pragma once
// "textfield": a single- or multi-line Material 3 text input in the input decoration (label,
// hint, helper, error, counter, prefix and suffix, their child slots), with a reveal eye for
// passwords. What it shares with the other text inputs is in TextInputBase.

#include "ui/controls/textinputs/text_input_base.h"
#include "ui/decoration/input_decoration.h"

#include <memory>

namespace kelvane::ui {

class TextFieldControl : public TextInputBase {
public:
    using TextInputBase::TextInputBase;
    ~TextFieldControl() override;

    [[nodiscard]] InputDecorationView* decoration() const { return m_decoration.get(); }
    // The decoration last shown, for tests.
    [[nodiscard]] const InputDecoration& shownDecoration() const { return m_shown; }

protected:
    QQuickItem* createFrame(QQuickItem* parentItem) override;
    void placeEditor(QQuickItem* editorRoot) override;
    void showFrame(const Control& control) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] TextCapitalization capitalizationOf(const Control& control) const override;
    [[nodiscard]] std::string accessibleNameOf(const Control& control) const override;
    [[nodiscard]] bool inError(const Control& control) const override;

private:
    std::unique_ptr<InputDecorationView> m_decoration;
    QQuickItem* m_slotStash = nullptr; // where slot children are built before they are placed
    std::vector<std::string_view> m_filledSlots;
    InputDecoration m_shown;
};

} // namespace kelvane::ui
