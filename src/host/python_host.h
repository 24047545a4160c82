#pragma once
// The embedded CPython 3.11 interpreter. It runs on a thread of its own and meets the rest of the
// application only through the environment set before it starts and through local sockets.

#include "host/environment.h"

#include <QString>

#include <optional>
#include <string>

namespace kelvane::host {

struct PythonProgram {
    QString appPath;                  // the program file ("…/main.pyc"); its directory becomes importable
    EnvironmentVariables environment; // set in the process environment, in order, before the interpreter starts
    std::string script;               // UTF-8 source run as the main program (module "__main__")
};

// Sets the environment, then starts the interpreter and the script on a new thread and returns at
// once; the caller never waits for the program. An interpreter can be started once per process,
// so a second call fails, as does an invalid variable name. Returns the error text, if any.
// Failures inside the interpreter go to the error log. The thread is never joined and the
// interpreter never finalised: the process may end at any moment while the program still runs.
[[nodiscard]] std::optional<QString> startPythonProgram(PythonProgram program);

} // namespace kelvane::host
