/*
 * Turns what the bootstrap script sent into a decision: end the process with that code, or, for
 * the uncaught-exception code, show the error screen with the console log.
 */
#include "host/exit_decision.h"

#include <QFile>

namespace kelvane::host {

int parseExitCode(QByteArrayView received)
{
    bool ok = false;
    const int code = QString::fromLatin1(received).trimmed().toInt(&ok, 10);
    // Text that is empty or not a number gives 0: " 3\n" gives 3, but "abc" gives 0.
    return ok ? code : 0;
}

ExitDecision decideOnExit(QByteArrayView received, const QString& consoleLogPath)
{
    const int code = parseExitCode(received);
    if (code != kUncaughtExceptionExitCode)
        return EndProcess{code};
    QFile log(consoleLogPath);
    if (!log.open(QIODevice::ReadOnly))
        return ShowErrorScreen{};
    return ShowErrorScreen{QString::fromUtf8(log.readAll())};
}

} // namespace kelvane::host
