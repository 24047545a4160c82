#pragma once
// Running the packaged Python program: the exit-code listener, the bootstrap script and the
// embedded interpreter, put together. The decision on the reported code comes back as a callback
// on the UI thread; the boot sequence shows the error screen or ends the process.

#include "host/environment.h"
#include "host/exit_code_listener.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvane::host {

struct PythonAppLaunch {
    QString appDirectory;             // the unpacked app, already the current directory
    QString consoleLogPath;
    QStringList arguments;            // as the process received them (program name excluded), "--debug" included
    EnvironmentVariables environment; // from the packaged preparation
};

// "stdout_<pid>.sock": where the bootstrap reports the exit code, relative to the app directory.
[[nodiscard]] QString exitCodeSocketName(qint64 pid);

class PythonAppRunner {
public:
    explicit PythonAppRunner(ExitCodeListener::DecisionHandler onDecision);

    // Starts listening for the exit code, then the program, and returns at once. Returns the error
    // text when either could not start (no decision will come then).
    [[nodiscard]] std::optional<QString> start(const PythonAppLaunch& launch, qint64 pid);

private:
    ExitCodeListener::DecisionHandler m_onDecision;
    std::optional<ExitCodeListener> m_listener;
};

} // namespace kelvane::host
