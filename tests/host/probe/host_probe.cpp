// Boots a packaged app the way the application does, minus the window: parses the command line,
// prepares the packaged app (bundle from $KELVANE_PROBE_ASSETS, user directories from the usual
// XDG variables), runs the Python program and acts on its exit code. Instead of showing a screen
// it prints what it would show:
//   "decision: exit <code>"        then ends the process with that code;
//   "decision: error-screen"       then the console log, and exits with 0;
//   "start-failed: <error>"        and exits with 0.
#include "core/util/log.h"
#include "host/launch_arguments.h"
#include "host/packaged_app.h"
#include "host/process_exit.h"
#include "host/python_app_runner.h"

#include <QCoreApplication>

#include <cstdio>
#include <variant>

using namespace kelvane::host;

namespace {

void print(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    kelvane::log::setDebugEnabled(parseLaunchArguments(arguments).debug);
    const qint64 pid = QCoreApplication::applicationPid();

    PythonAppRunner runner([](const ExitDecision& decision) {
        if (const auto* shown = std::get_if<ShowErrorScreen>(&decision)) {
            print("decision: error-screen\n" + shown->consoleLog);
            QCoreApplication::exit(0);
        } else {
            const int code = std::get<EndProcess>(decision).exitCode;
            print("decision: exit " + QString::number(code) + "\n");
            QCoreApplication::exit(code);
        }
    });

    const auto locations = standardPackagedLocations(qEnvironmentVariable("KELVANE_PROBE_ASSETS"));
    preparePackagedAppAsync(locations, pid, &app, [&](const Result<PackagedApp>& prepared) {
        if (!prepared.ok()) {
            print("start-failed: " + prepared.error() + "\n");
            QCoreApplication::exit(0);
            return;
        }
        const PackagedApp& packaged = prepared.value();
        if (auto error = runner.start({packaged.appDirectory, packaged.consoleLogPath, arguments, packaged.environment}, pid)) {
            print("start-failed: " + *error + "\n");
            QCoreApplication::exit(0);
        }
    });

    const int code = app.exec();
    endProcessNow(code);
}
