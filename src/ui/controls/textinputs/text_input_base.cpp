/*
 * Shared machinery of the text inputs: builds a single- or multi-line editor from a style item,
 * keeps its text in step with the record's "value", applies the styling, caret, password, line and
 * edit-rule attributes, and relays edits, focus, Enter and outside taps as events. apply drives
 * each pass: rebuild the editor if needed, sync the value, configureEditor, the subclass's
 * showFrame, the focus settings, a blur request, then the outside-tap watch. Subclasses give the
 * frame and hooks such as createFrame, placeEditor, showFrame, editorKey and inError.
 * m_settingText marks writes made by code so that editorTextChanged does not report them.
 */
#include "ui/controls/textinputs/text_input_base.h"

#include "core/decode/colors.h"
#include "core/decode/text_style.h"
#include "core/util/log.h"
#include "ui/controls/textinputs/input_hints.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/style/text_font.h"
#include "ui/style/theme_object.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace kelvane::ui {
namespace {

constexpr double kDefaultCaretWidth = 2;
constexpr int kEchoNormal = 0;   // TextInput.Normal
constexpr int kEchoPassword = 2; // TextInput.Password
constexpr const char* kDefaultObscuring = "\u2022";

// Start and end follow the direction: end is right in left-to-right and left in right-to-left, and
// start falls through to the shared return.
int horizontalAlignmentOf(TextAlign align, bool rightToLeft)
{
    switch (align) {
    case TextAlign::left:
        return Qt::AlignLeft;
    case TextAlign::right:
        return Qt::AlignRight;
    case TextAlign::center:
        return Qt::AlignHCenter;
    case TextAlign::justify:
        return Qt::AlignJustify;
    case TextAlign::end:
        return rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    case TextAlign::start:
        break;
    }
    return rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
}

QFont fontOf(QFont font, const TextStyle& style) { return withTextStyle(std::move(font), style); }

} // namespace

// Sees the editor's keys before the editor does.
class TextInputBase::KeyWatch final : public QObject {
public:
    KeyWatch(QObject* parent, TextInputBase& owner) : QObject(parent), m_owner(owner) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only key presses reach the owner; a true result from handleKey keeps the key from the
        // editor.
        if (event->type() != QEvent::KeyPress)
            return false;
        return m_owner.handleKey(static_cast<QKeyEvent*>(event));
    }

private:
    TextInputBase& m_owner;
};

// While the field has focus: a press anywhere else in the window is a tap outside.
class TextInputBase::OutsideWatch final : public QObject {
public:
    OutsideWatch(QQuickWindow* window, QQuickItem* field, std::function<void()> tapped)
        : m_window(window), m_field(field), m_tapped(std::move(tapped))
    {
        // The filter sits on the whole window, so it sees presses before any item does; the
        // destructor removes it, and the QPointer skips a window already gone.
        window->installEventFilter(this);
    }
    ~OutsideWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A field already destroyed leaves the filter inert.
        if (event->type() != QEvent::MouseButtonPress || !m_field)
            return false;
        const QPointF at = static_cast<QMouseEvent*>(event)->scenePosition();
        // The press is mapped into the field's own coordinates, and presses inside the field are
        // ignored.
        if (!m_field->contains(m_field->mapFromScene(at)))
            m_tapped();
        // The press is never consumed, so whatever was tapped still gets it.
        return false;
    }

private:
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_field;
    std::function<void()> m_tapped;
};

TextInputBase::TextInputBase(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

TextInputBase::~TextInputBase()
{
    // The editor outlives this part of the element (the base deletes the items, and a focused
    // editor reports losing focus as it goes): what it reports from now on has nowhere to go.
    m_outside.reset();
    m_focus.reset();
    if (m_editor) {
        QObject::disconnect(m_editor, nullptr, nullptr, nullptr);
        // The relays are direct children of the editor; deleting them here stops their callbacks
        // reaching this object after its destruction.
        qDeleteAll(m_editor->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
        if (m_keys)
            m_editor->removeEventFilter(m_keys);
    }
}

QString TextInputBase::text() const
{
    // Empty while no editor exists, for example when the style item could not be made.
    return m_editor ? m_editor->property("text").toString() : QString();
}

QQuickItem* TextInputBase::createItems(QQuickItem* parentItem)
{
    m_frame = createFrame(parentItem);
    return m_frame;
}

// Default hooks: no extra key handling, and no reaction to edits or focus moves.
bool TextInputBase::editorKey(QKeyEvent*) { return false; }
void TextInputBase::textEdited(const QString&) {}
void TextInputBase::focusMoved(bool) {}

void TextInputBase::buildEditor(bool multiLine)
{
    // The text carried into the new editor is the old editor's text, or before the first build the
    // last synced value.
    const QString carried = m_editor ? text() : QString::fromStdString(m_lastSynced);
    // On a rebuild the old editor's focus watch, signals and relays go before the root is deleted,
    // so its teardown reports nothing here.
    if (m_editorRoot) {
        m_focus.reset();
        QObject::disconnect(m_editor, nullptr, nullptr, nullptr);
        qDeleteAll(m_editor->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
        delete m_editorRoot.data();
    }
    m_multiLine = multiLine;
    // The old validator belonged to the old editor; only a single-line build makes a new one.
    m_validator = nullptr;
    m_editorRoot = context().createStyleItem(multiLine ? QStringLiteral("MultiLineEditor") : QStringLiteral("SingleLineEditor"),
                                             m_frame);
    // With no style item there is no editor, and apply tries the build again on each pass while
    // m_editorRoot is null.
    if (!m_editorRoot)
        return;
    // A multi-line root wraps its editor and exposes it as its "editor" property; a single-line
    // root is itself the editor.
    m_editor = multiLine ? m_editorRoot->property("editor").value<QQuickItem*>() : m_editorRoot.data();
    if (!multiLine) {
        // Only the single-line editor is validated while typing; multi-line edits are corrected
        // afterwards in editorTextChanged.
        m_validator = new EditRulesValidator(m_editor);
        setSkinProperty(m_editor, "validator", QVariant::fromValue(static_cast<QValidator*>(m_validator)));
    }
    // The key filter is parented to the editor, so it goes with it on a rebuild.
    m_keys = new KeyWatch(m_editor, *this);
    m_editor->installEventFilter(m_keys);
    // The text is set before textChanged is connected, so carrying it over sends no change.
    setEditorText(carried);
    SignalRelay::connect(m_editor, "textChanged()", [this] { editorTextChanged(); });
    SignalRelay::connect(m_editor, "tapped()", [this] { sendEvent("click"); });
    m_focus = std::make_unique<ControlFocus>(m_editor, [this](bool focused) { focusChanged(focused); });
    placeEditor(m_editorRoot);
}

// Writes from code: m_settingText keeps editorTextChanged from reporting them, the validator's
// previous text is reset so it judges the next edit against this text, and the caret goes to the
// end.
void TextInputBase::setEditorText(const QString& text)
{
    if (!m_editor)
        return;
    m_settingText = true;
    if (m_validator)
        m_validator->setPrevious(text);
    setSkinProperty(m_editor, "text", text);
    setSkinProperty(m_editor, "cursorPosition", int(text.size()));
    m_shownText = text;
    m_settingText = false;
}

// Unlike setEditorText this leaves m_settingText false, so the write goes through
// editorTextChanged like typing, with rules, value sync and the "change" event.
void TextInputBase::replaceTextAsUser(const QString& text)
{
    if (!m_editor)
        return;
    setSkinProperty(m_editor, "text", text);
    setSkinProperty(m_editor, "cursorPosition", int(text.size()));
}

// Keeps one box per place, made on first use: a null child empties and hides the box, which is
// kept for later reuse; otherwise the child is moved into the box, which is shown and sized to its
// implicit size.
void TextInputBase::placeChildIn(QQuickItem* holder, QPointer<BoxLayoutItem>& box, QQuickItem* child)
{
    if (!child) {
        if (box) {
            box->setChild(nullptr);
            box->setVisible(false);
        }
        return;
    }
    if (!box) {
        box = new BoxLayoutItem(holder);
        box->setAlignment(BoxLayoutItem::Align{-1, 0});
        // The box keeps following its child's implicit size after this call too.
        QObject::connect(box, &QQuickItem::implicitWidthChanged, box, [b = box.data()] { b->setWidth(b->implicitWidth()); });
        QObject::connect(box, &QQuickItem::implicitHeightChanged, box, [b = box.data()] { b->setHeight(b->implicitHeight()); });
    }
    if (child->parentItem() != box)
        child->setParentItem(box);
    box->setVisible(true);
    box->setChild(child);
    box->setSize({box->implicitWidth(), box->implicitHeight()});
}

void TextInputBase::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    // Lines: multi-line with "multiline" or "shiftEnter".
    const bool multiLine = c.attrBool("multiline", false) || c.attrBool("shiftEnter", false);
    // The editor is rebuilt on the first apply, after a failed build, or when the line mode flips;
    // the text carries over.
    if (!m_editorRoot || multiLine != m_multiLine)
        buildEditor(multiLine);
    if (!m_editor)
        return;
    // Value: the record is the source of truth; what the user typed is already the last synced
    // value, so the caret stays where it is.
    const std::string value = c.attrString("value", "");
    // The record's value is followed when this control writes its own value, or when the record's
    // value changed since the last apply. Example: with writesValue false the user types "ab"
    // while the record still holds "a"; the record is unchanged, so "a" is not pushed back over
    // the typing.
    const bool follow = writesValue() || value != m_lastRecordValue;
    m_lastRecordValue = value;
    // A value equal to the last synced one writes nothing, so the caret stays put.
    if (follow && value != m_lastSynced) {
        m_lastSynced = value;
        setEditorText(QString::fromStdString(value));
    }
    configureEditor(c);
    showFrame(c);
    m_focus->apply(c);
    applyBlurRequest(c);
    watchOutsideTaps();
}

void TextInputBase::configureEditor(const Control& c)
{
    const Theme& t = theme();
    QQuickItem* e = m_editor;
    const bool disabled = isDisabled();
    e->setEnabled(!disabled);
    setSkinProperty(e, "readOnly", c.attrBool("readOnly", false));
    e->setAcceptedMouseButtons(c.attrBool("ignorePointers", false) ? Qt::NoButton : Qt::AllButtons);
    // Tab focus needs both canRequestFocus and an enabled field.
    setSkinProperty(e, "activeFocusOnTab", c.attrBool("canRequestFocus", true) && !disabled);
    setSkinProperty(e, "selectByMouse", c.attrBool("enableInteractiveSelection", true));

    // Text style: "textStyle", then "textSize" and the colour ("focusedColor" while focused).
    TextStyle style = parseTextStyle(&t, c, "textStyle").value_or(TextStyle{});
    if (auto size = c.attrDouble("textSize"))
        style.fontSize = *size;
    const auto color = parseColor(&t, c, "color");
    const auto focusedColor = parseColor(&t, c, "focusedColor");
    // focusedColor wins only while focused, otherwise color; with neither, the theme's onSurface
    // is used below.
    if (m_focused && focusedColor)
        style.color = focusedColor;
    else if (color)
        style.color = color;
    ThemeObject* to = themeObject();
    const QFont font = fontOf(to->textStyle(TextStyleRole::bodyLarge)->font(), style);
    setSkinProperty(e, "font", font);
    const Color onSurface = themeRole(*this, ColorRole::onSurface);
    Color textColor = style.color.value_or(onSurface);
    // Disabled text keeps its colour at 38% opacity.
    if (disabled)
        textColor = textColor.withOpacity(0.38);
    setSkinProperty(e, "color", toQColor(textColor));
    const bool rtl = rightToLeft(c);
    setSkinProperty(e, "horizontalAlignment", horizontalAlignmentOf(parseTextAlign(attributeText(c, "textAlign"), TextAlign::start), rtl));

    // Password: obscured unless revealed ("obscuringCharacter", a bullet by default).
    const bool password = c.attrBool("password", false) && !m_multiLine;
    if (!m_multiLine) {
        // Revealing switches a password field to normal echo.
        setSkinProperty(e, "echoMode", password && !m_revealed ? kEchoPassword : kEchoNormal);
        const std::string obscuring = c.attrString("obscuringCharacter", kDefaultObscuring);
        // Only the first QString character of obscuringCharacter is used, and an empty value falls
        // back to the bullet.
        setSkinProperty(e, "passwordCharacter", QString::fromStdString(obscuring.empty() ? kDefaultObscuring : obscuring).left(1));
    }

    // The caret and the selection.
    setSkinProperty(e, "caretShown", c.attrBool("showCursor", true));
    setSkinProperty(e, "caretWidth", c.attrDouble("cursorWidth", kDefaultCaretWidth));
    setSkinProperty(e, "caretHeight", c.attrDouble("cursorHeight", 0));
    setSkinProperty(e, "caretRadius", c.attrDouble("cursorRadius", defaultCaretRadius()));
    const bool error = inError(c);
    // The caret takes the error colours while the subclass reports an error, otherwise cursorColor
    // or the theme's primary.
    const Color caret = error ? parseColor(&t, c, "cursorErrorColor").value_or(themeRole(*this, ColorRole::error))
                                : parseColor(&t, c, "cursorColor").value_or(themeRole(*this, ColorRole::primary));
    setSkinProperty(e, "caretColor", toQColor(caret));
    // A custom selection colour keeps the selected text in the field's text colour; otherwise the
    // theme's primary and onPrimary are used.
    if (auto selection = parseColor(&t, c, "selectionColor")) {
        setSkinProperty(e, "selectionColor", toQColor(*selection));
        setSkinProperty(e, "selectedTextColor", toQColor(textColor));
    } else {
        setSkinProperty(e, "selectionColor", to->primary());
        setSkinProperty(e, "selectedTextColor", to->onPrimary());
    }

    // Lines: "minLines" (1) and "maxLines" (1 single-line, no limit multi-line); "fitParentSize"
    // drops both.
    if (m_multiLine) {
        // Heights are whole lines of the editor font. minLines 3 with 20 px spacing gives a 60 px
        // minimum, and minLines is never below 1. A maxLines below minLines is raised to it, while
        // a missing or non-positive maxLines, or fitParentSize, leaves a 1e9 cap.
        const double line = QFontMetricsF(font).lineSpacing();
        const bool fit = c.attrBool("fitParentSize", false);
        const long long minLines = std::max<long long>(1, c.attrInt("minLines", 1));
        const auto maxLines = c.attrInt("maxLines");
        setSkinProperty(m_editorRoot, "minHeight", fit ? line : double(minLines) * line);
        setSkinProperty(m_editorRoot, "maxHeight", !fit && maxLines && *maxLines > 0 ? double(std::max(*maxLines, minLines)) * line : 1e9);
    }

    // Input method and edit rules.
    setSkinProperty(e, "inputMethodHints", int(inputHintsFor(c, m_multiLine, password, capitalizationOf(c))));
    EditRules rules;
    rules.filter = parseInputFilter(c);
    rules.capitalization = capitalizationOf(c);
    if (auto max = c.attrInt("maxLength"); max && *max > 0)
        rules.maxLength = *max;
    // The rules are kept for the multi-line path, which has no validator; the validator's previous
    // text is reset so the new rules judge the next edit from the current text.
    m_rules = rules;
    if (m_validator) {
        m_validator->setRules(std::move(rules));
        m_validator->setPrevious(text());
    }

    // Autofill: no system service on this platform; the hints are checked and logged once per value.
    if (const std::string* hints = c.attr("autofillHints"); hints && *hints != m_autofillLogged) {
        m_autofillLogged = *hints;
        std::string line = "autofill hints of " + id() + " (no system autofill here):";
        for (const std::string& hint : parseAutofillHints(c))
            line += " " + hint;
        log::debug(line);
    }
    setSkinProperty(e, "accessibleName", QString::fromStdString(accessibleNameOf(c)));
}

void TextInputBase::editorTextChanged()
{
    // Writes from code and a missing editor report nothing.
    if (m_settingText || !m_editor)
        return;
    QString now = text();
    // A multi-line editor has no validator: the rules apply after the change.
    if (!m_validator && !m_rules.empty() && now != m_shownText) {
        const int cursor = m_editor->property("cursorPosition").toInt();
        // applyEditRules gets the previous text, the new text and the caret; a changed result is
        // written back under m_settingText so this handler does not run again for it.
        const EditOutcome outcome = applyEditRules(m_shownText, now, cursor, m_rules);
        if (outcome.text != now) {
            m_settingText = true;
            setSkinProperty(m_editor, "text", outcome.text);
            setSkinProperty(m_editor, "cursorPosition", outcome.cursor);
            m_settingText = false;
            now = outcome.text;
        }
    }
    m_shownText = now;
    if (m_validator)
        m_validator->setPrevious(now);
    std::string value = now.toStdString();
    // A text equal to the last synced value sends nothing, for example when a rules correction
    // restores it.
    if (value == m_lastSynced)
        return;
    m_lastSynced = value;
    // The new value is written before the event leaves, so the Python side reads it in its handler.
    if (writesValue()) {
        // "change" is sent only when "onChange" is set, but the value is written whenever the
        // control writes its value.
        backend().updateControlState(id(), {{"value", value}});
        if (control() && control()->attrBool("onChange", false))
            sendEvent("change", value);
    }
    // The hook gets every new text, even when this control does not write its value.
    textEdited(now);
    if (control())
        showFrame(*control());
}

bool TextInputBase::handleKey(QKeyEvent* event)
{
    if (editorKey(event))
        return true;
    // With shiftEnter, plain Enter submits with no data and is swallowed. Otherwise a multi-line
    // editor keeps Enter for a line break, and a single-line one submits with its text.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !control())
        return false;
    if (control()->attrBool("shiftEnter", false)) {
        // Enter submits; Shift+Enter goes on to the editor, which breaks the line.
        if (event->modifiers() & Qt::ShiftModifier)
            return false;
        sendEvent("submit");
        return true;
    }
    if (m_multiLine)
        return false;
    sendEvent("submit", text().toStdString());
    return true;
}

void TextInputBase::focusChanged(bool focused)
{
    m_focused = focused;
    sendEvent(focused ? "focus" : "blur");
    // The focus state drives the watch, focusedColor and the frame's focused look, so all are
    // redone on every change.
    watchOutsideTaps();
    if (control() && m_editor) {
        configureEditor(*control());
        showFrame(*control());
    }
    focusMoved(focused);
}

void TextInputBase::applyBlurRequest(const Control& c)
{
    const std::string* blur = c.attr("blur");
    // Each new "blur" value blurs once; seeing the same value again does nothing, so the request
    // acts on change, not on every apply.
    if (!blur || (m_lastBlurRequest && *m_lastBlurRequest == *blur))
        return;
    m_lastBlurRequest = *blur;
    if (m_editor && m_editor->hasActiveFocus())
        m_editor->setFocus(false);
}

void TextInputBase::watchOutsideTaps()
{
    // The watch is wanted only while focused, with onTapOutside set and the frame in a window;
    // otherwise it is dropped, which removes its window filter.
    const bool wanted = m_focused && control() && control()->attrBool("onTapOutside", false) && m_frame &&
                        m_frame->window();
    if (!wanted) {
        m_outside.reset();
        return;
    }
    // An existing watch is kept, so repeated passes do not reinstall it.
    if (!m_outside)
        m_outside = std::make_unique<OutsideWatch>(m_frame->window(), m_frame, [this] { sendEvent("tapOutside"); });
}

bool TextInputBase::showsRevealIcon() const
{
    // The eye shows only for a single-line password field with canRevealPassword.
    return control() && !m_multiLine && control()->attrBool("password", false) &&
           control()->attrBool("canRevealPassword", false);
}

void TextInputBase::toggleReveal()
{
    // The flip takes effect through configureEditor's echo mode and showFrame's glyph.
    m_revealed = !m_revealed;
    if (control() && m_editor) {
        configureEditor(*control());
        showFrame(*control());
    }
}

} // namespace kelvane::ui
