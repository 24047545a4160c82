#pragma once
// Reports key presses in the page's window as "keyboard_event": the key's label and the held
// modifiers. Modifier keys alone report nothing, repeats of a held key neither; the key always
// goes on to the focused control.

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <optional>
#include <string>

class QKeyEvent;

namespace kelvane::ui {

// {"key": label, "shift", "ctrl", "alt", "meta"} for a key press; nullopt for what is not reported.
[[nodiscard]] std::optional<std::string> keyboardEventData(const QKeyEvent& event);

class KeyReporter : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<void(const std::string& data)>;
    KeyReporter(QWindow* window, Sender send);
    ~KeyReporter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
    Sender m_send;
};

} // namespace kelvane::ui
