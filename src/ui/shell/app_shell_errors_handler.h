#pragma once
// Told by a session when reconnecting has not succeeded in time; whoever listens passes the
// error on to a Python program.

#include <QObject>

#include <optional>
#include <string>

namespace kelvane::ui {

// The text the errors handler sets when reconnecting gave up.
inline constexpr const char* kTimelyConnectionError = "Error connecting to a Trosk service in a timely manner.";

class AppShellErrorsHandler final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // None until onError ran; then it stays set.
    [[nodiscard]] const std::optional<std::string>& error() const { return m_error; }

    // Sets the error and notifies the listeners.
    void onError()
    {
        m_error = kTimelyConnectionError;
        emit changed();
    }

signals:
    void changed();

private:
    std::optional<std::string> m_error;
};

} // namespace kelvane::ui
