#pragma once
// "cupertinotextfield": the iOS-style text field — a rounded box with a placeholder, prefix and
// suffix controls shown by their visibility modes, a clear button and the password's reveal eye.
// It shares the state and events of the text field (TextInputBase) and has no decoration: no
// label, counter, helper or error lines.

#include "ui/controls/textinputs/text_input_base.h"

#include <QPointer>

namespace kelvane::ui {

class BoxLayoutItem;

// "prefixVisibilityMode", "suffixVisibilityMode", "clearButtonVisibilityMode".
enum class OverlayVisibility { never, editing, notEditing, always };
[[nodiscard]] OverlayVisibility parseOverlayVisibility(std::optional<std::string_view> text, OverlayVisibility fallback);
// Whether a part in `mode` shows for a field whose text is (not) empty.
[[nodiscard]] bool overlayShown(OverlayVisibility mode, bool textEmpty);

class CupertinoTextFieldControl final : public TextInputBase {
public:
    using TextInputBase::TextInputBase;
    ~CupertinoTextFieldControl() override;

protected:
    QQuickItem* createFrame(QQuickItem* parentItem) override;
    void placeEditor(QQuickItem* editorRoot) override;
    void showFrame(const Control& control) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] TextCapitalization capitalizationOf(const Control& control) const override;
    [[nodiscard]] std::string accessibleNameOf(const Control& control) const override;
    [[nodiscard]] bool rightToLeft(const Control& control) const override;
    [[nodiscard]] double defaultCaretRadius() const override { return 2; }

private:
    QQuickItem* m_skin = nullptr;
    QQuickItem* m_stash = nullptr;
    QPointer<BoxLayoutItem> m_prefixBox, m_suffixBox;
};

} // namespace kelvane::ui
