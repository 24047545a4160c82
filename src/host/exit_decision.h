#pragma once
// What the client does once the Python program has reported its exit code.

#include <QByteArrayView>
#include <QString>

#include <variant>

namespace kelvane::host {

// The bootstrap reports this code when the app raised an uncaught exception.
inline constexpr int kUncaughtExceptionExitCode = 100;

// Code 100: show the error screen ("Error running app") with the console log's text.
struct ShowErrorScreen {
    QString consoleLog;
    friend bool operator==(const ShowErrorScreen&, const ShowErrorScreen&) = default;
};
// Any other code: end the whole process with it.
struct EndProcess {
    int exitCode = 0;
    friend bool operator==(const EndProcess&, const EndProcess&) = default;
};
using ExitDecision = std::variant<ShowErrorScreen, EndProcess>;

// The received bytes (one character each), trimmed, as a decimal integer; 0 when they are not one.
[[nodiscard]] int parseExitCode(QByteArrayView received);

// Reads the console log (as UTF-8; "" when it does not exist) only for code 100. O(log size).
[[nodiscard]] ExitDecision decideOnExit(QByteArrayView received, const QString& consoleLogPath);

} // namespace kelvane::host
