#pragma once
// What the text inputs share — the text field, its iOS-style twin and the auto-complete field:
// the editor (a single-line one, or a multi-line one that grows between its line limits), the
// value kept in step with the record without moving the caret, the write-back before "change",
// "submit" and the shift-enter rule, "click" and "tapOutside", keyboard focus with its requests,
// the password and its reveal flag, the edit rules (filter, capitalization, maximum length), the
// input-method hints, the text style, the caret and the selection colours.
//
// A kind supplies the frame around the editor (createFrame / placeEditor / showFrame: the input
// decoration, or the iOS-style box) and may take keys first (editorKey) and hear of edits
// (textEdited).

#include "ui/controls/textinputs/edit_rules.h"
#include "ui/element/control_element.h"
#include "ui/interaction/control_focus.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QKeyEvent;

namespace kelvane::ui {
class BoxLayoutItem;
}

namespace kelvane::ui {

class TextInputBase : public ControlElement {
public:
    TextInputBase(ElementContext& context, std::string id, ControlElement* parent);
    ~TextInputBase() override;

    // The text item the user types into (a QtQuick.Templates text field or text area).
    [[nodiscard]] QQuickItem* editor() const { return m_editor; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool isMultiLine() const { return m_multiLine; }
    [[nodiscard]] bool isRevealed() const { return m_revealed; }
    [[nodiscard]] bool hasFocus() const { return m_focused; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

    // The frame: made once, given the editor's outer item whenever the editor is made again (the
    // mode changed between single- and multi-line), and shown after every apply, focus change and
    // edit.
    virtual QQuickItem* createFrame(QQuickItem* parentItem) = 0;
    virtual void placeEditor(QQuickItem* editorRoot) = 0;
    virtual void showFrame(const Control& control) = 0;
    // A key pressed in the editor, before the editor and the Enter rules; true: consumed.
    virtual bool editorKey(QKeyEvent* event);
    // The user changed the text (after the write-back and the "change" event).
    virtual void textEdited(const QString& text);
    // The editor gained or lost keyboard focus (after "focus" / "blur" left).
    virtual void focusMoved(bool focused);
    // What the kind's own attributes say: the capitalization, the name a screen reader reads,
    // right-to-left text, whether an error is shown (the caret takes the error colour).
    [[nodiscard]] virtual TextCapitalization capitalizationOf(const Control& control) const = 0;
    [[nodiscard]] virtual std::string accessibleNameOf(const Control& control) const = 0;
    [[nodiscard]] virtual bool rightToLeft(const Control&) const { return false; }
    [[nodiscard]] virtual bool inError(const Control&) const { return false; }
    // Whether edits are written to "value" (and "change" sent).
    [[nodiscard]] virtual bool writesValue() const { return true; }

    // The caret's corner radius when "cursorRadius" is absent.
    [[nodiscard]] virtual double defaultCaretRadius() const { return 0; }

    // Replaces the editor's text as the program does (no "change"), caret at the end.
    void setEditorText(const QString& text);
    // Replaces the editor's text as the user would (a clear button, a chosen suggestion): it goes
    // through the write-back and "change" like typing.
    void replaceTextAsUser(const QString& text);
    // Shows `child` (an element's item, nullptr for none) in `holder`, in a box of its natural
    // size kept in `box`.
    static void placeChildIn(QQuickItem* holder, QPointer<BoxLayoutItem>& box, QQuickItem* child);
    void toggleReveal();
    // Whether the element should show the reveal eye ("password" and "canRevealPassword").
    [[nodiscard]] bool showsRevealIcon() const;

private:
    class KeyWatch;
    class OutsideWatch;

    void buildEditor(bool multiLine);
    void configureEditor(const Control& control);
    void editorTextChanged();
    bool handleKey(QKeyEvent* event);
    void focusChanged(bool focused);
    void applyBlurRequest(const Control& control);
    void watchOutsideTaps();

    QQuickItem* m_frame = nullptr;
    QPointer<QQuickItem> m_editorRoot; // the editor, or the flickable around a multi-line one
    QPointer<QQuickItem> m_editor;
    std::unique_ptr<ControlFocus> m_focus;
    KeyWatch* m_keys = nullptr;
    std::unique_ptr<OutsideWatch> m_outside;
    EditRulesValidator* m_validator = nullptr;
    EditRules m_rules;
    std::string m_lastSynced;
    std::string m_lastRecordValue; // kinds that do not write "value" follow only its changes
    QString m_shownText;
    std::optional<std::string> m_lastBlurRequest;
    std::string m_autofillLogged;
    bool m_multiLine = false;
    bool m_revealed = false;
    bool m_focused = false;
    bool m_settingText = false;
};

} // namespace kelvane::ui
