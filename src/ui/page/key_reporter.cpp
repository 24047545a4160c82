/*
 * Builds the "keyboard_event" JSON for a key press and forwards it from a filter installed on the
 * page's window. keyboardEventData drops releases, auto-repeats, lone modifier keys and unknown
 * keys. keyLabel takes the label from the named-key table first, then from the key sequence's
 * portable text, then from the typed text in upper case. KeyReporter installs itself on the window
 * when built and removes itself when destroyed.
 */
#include "ui/page/key_reporter.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace kelvane::ui {
namespace {

// A held modifier is reported only through the flags that come with another key.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// Keys whose label is a name rather than the character they type.
const std::unordered_map<int, const char*>& namedKeys()
{
    // The main Return key and the keypad Enter get different labels. Backtab is reported as "Tab",
    // and the shift flag shows it was held. Space is labelled as a single space character.
    static const std::unordered_map<int, const char*> names = {
        {Qt::Key_Return, "Enter"},        {Qt::Key_Enter, "Numpad Enter"}, {Qt::Key_Escape, "Escape"},
        {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Tab, "Tab"},            {Qt::Key_Backtab, "Tab"},
        {Qt::Key_Space, " "},             {Qt::Key_Delete, "Delete"},      {Qt::Key_Insert, "Insert"},
        {Qt::Key_Home, "Home"},           {Qt::Key_End, "End"},            {Qt::Key_PageUp, "Page Up"},
        {Qt::Key_PageDown, "Page Down"},  {Qt::Key_Left, "Arrow Left"},    {Qt::Key_Right, "Arrow Right"},
        {Qt::Key_Up, "Arrow Up"},         {Qt::Key_Down, "Arrow Down"},    {Qt::Key_CapsLock, "Caps Lock"},
        {Qt::Key_NumLock, "Num Lock"},    {Qt::Key_ScrollLock, "Scroll Lock"}, {Qt::Key_Print, "Print Screen"},
        {Qt::Key_Pause, "Pause"},         {Qt::Key_Menu, "Context Menu"},
    };
    return names;
}

std::string keyLabel(const QKeyEvent& event)
{
    if (auto it = namedKeys().find(event.key()); it != namedKeys().end())
        return it->second;
    // Letters, digits, punctuation and function keys: the key's own name ("A", "1", "/", "F5").
    const QString name = QKeySequence(event.key()).toString(QKeySequence::PortableText);
    // When Qt has no name for the key, the typed text, upper-cased, is the label.
    if (!name.isEmpty())
        return name.toStdString();
    return event.text().toUpper().toStdString();
}

} // namespace

std::optional<std::string> keyboardEventData(const QKeyEvent& event)
{
    // Key code 0 is excluded along with Qt::Key_unknown.
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || isModifierKey(event.key()) ||
        event.key() == Qt::Key_unknown || event.key() == 0)
        return std::nullopt;
    const Qt::KeyboardModifiers m = event.modifiers();
    // ordered_json keeps the order written here. Ctrl+S dumps as
    // {"key":"S","shift":false,"ctrl":true,"alt":false,"meta":false}.
    const nlohmann::ordered_json data = {{"key", keyLabel(event)},
                                         {"shift", m.testFlag(Qt::ShiftModifier)},
                                         {"ctrl", m.testFlag(Qt::ControlModifier)},
                                         {"alt", m.testFlag(Qt::AltModifier)},
                                         {"meta", m.testFlag(Qt::MetaModifier)}};
    return data.dump();
}

KeyReporter::KeyReporter(QWindow* window, Sender send) : m_window(window), m_send(std::move(send))
{
    // With a null window nothing is installed and nothing is ever sent.
    if (window)
        window->installEventFilter(this);
}

KeyReporter::~KeyReporter()
{
    // The QPointer is null once the window is destroyed, and then removal is skipped.
    if (m_window)
        m_window->removeEventFilter(this);
}

bool KeyReporter::eventFilter(QObject* watched, QEvent* event)
{
    // Only events addressed to the window itself are looked at.
    if (watched == m_window && event->type() == QEvent::KeyPress)
        if (auto data = keyboardEventData(*static_cast<QKeyEvent*>(event)))
            m_send(*data);
    return false; // the focused control still gets the key
}

} // namespace kelvane::ui
