/*
 * Wires the exit-code listener and the embedded interpreter together. start opens the listener on
 * a pid-named socket, then gives the interpreter the bootstrap script and passes the socket name
 * through the environment.
 */
#include "host/python_app_runner.h"

#include "core/util/log.h"
#include "host/bootstrap_script.h"
#include "host/python_host.h"

#include <QDir>

namespace kelvane::host {
namespace {

std::vector<std::string> utf8Texts(const QStringList& texts)
{
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(texts.size()));
    for (const auto& text : texts)
        result.push_back(text.toStdString());
    return result;
}

} // namespace

QString exitCodeSocketName(qint64 pid) { return "stdout_" + QString::number(pid) + ".sock"; }

PythonAppRunner::PythonAppRunner(ExitCodeListener::DecisionHandler onDecision) : m_onDecision(std::move(onDecision)) {}

std::optional<QString> PythonAppRunner::start(const PythonAppLaunch& launch, qint64 pid)
{
    // A runner starts at most one program. A second call fails before touching the listener.
    if (m_listener)
        return QStringLiteral("the Python program was already started");
    const std::string script = buildBootstrapScript(launch.consoleLogPath.toStdString(), utf8Texts(launch.arguments));

    const QString socketName = exitCodeSocketName(pid);
    // Listening begins before the program starts, so a bootstrap that reports its code immediately
    // still finds the socket.
    m_listener.emplace(launch.consoleLogPath, m_onDecision);
    if (auto error = m_listener->listen(socketName))
        return error;
    log::debug("Python output Socket Server is listening on " + socketName.toStdString());

    PythonProgram program;
    program.appPath = QDir(launch.appDirectory).filePath(QStringLiteral("main.pyc"));
    program.environment = launch.environment;
    program.environment.push_back({QStringLiteral("TROSK_PYTHON_CALLBACK_SOCKET_ADDR"), socketName});
    program.script = script;
    if (auto error = startPythonProgram(std::move(program))) {
        // Closed again when the interpreter cannot start, since no code will ever arrive.
        m_listener->close();
        return error;
    }
    return std::nullopt;
}

} // namespace kelvane::host
