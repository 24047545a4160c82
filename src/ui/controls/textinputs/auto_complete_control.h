#pragma once
// "autocomplete": a text field that offers the "suggestions" whose key contains the typed text,
// in a list under it in the page's overlay layer (at most "suggestionsMaxHeight" high). The
// arrow keys move through the list, Enter chooses, Escape closes it; a chosen suggestion's key
// fills the field, "selectedIndex" (its position in "suggestions") is written and "select" sent
// with its key and value.

#include "ui/controls/textinputs/suggestions.h"
#include "ui/controls/textinputs/text_field_control.h"

#include <QPointer>

namespace kelvane::ui {

class AutoCompleteControl final : public TextFieldControl {
public:
    using TextFieldControl::TextFieldControl;
    ~AutoCompleteControl() override;

    // What the list offers now (empty while it is closed), and the popup's content, for tests.
    [[nodiscard]] const std::vector<AutoCompleteSuggestion>& offered() const { return m_offered; }
    [[nodiscard]] QQuickItem* list() const { return m_list; }
    [[nodiscard]] bool isOpen() const { return m_popup != 0; }

protected:
    void apply(const ControlViewModel& viewModel) override;
    bool editorKey(QKeyEvent* event) override;
    void textEdited(const QString& text) override;
    void focusMoved(bool focused) override;
    [[nodiscard]] bool writesValue() const override { return false; }

private:
    void offer(const QString& typed);
    void close();
    void choose(int offeredIndex);
    void moveCurrent(int step);

    std::vector<AutoCompleteSuggestion> m_all;
    std::vector<AutoCompleteSuggestion> m_offered;
    QPointer<QQuickItem> m_list;
    int m_popup = 0;
    bool m_choosing = false;
};

} // namespace kelvane::ui
