/*
 * Splits the process's arguments into the debug flag, an optional trace path and everything else,
 * then, in developer mode, turns the rest into settings and writes the PID file.
 * prepareDeveloperMode reads only the programArguments that parseLaunchArguments left.
 */
#include "host/launch_arguments.h"

#include "core/util/log.h"

#include <QSaveFile>

namespace kelvane::host {

LaunchArguments parseLaunchArguments(const QStringList& arguments)
{
    LaunchArguments parsed;
    const QString tracePrefix = QLatin1String(kTraceArgument) + QLatin1Char('=');
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A bare "--trace" takes the next argument as its file even when it starts with "--". At
        // the end of the list it leaves tracePath set but empty. A later trace argument replaces
        // an earlier one.
        if (argument == QLatin1String(kDebugArgument))
            parsed.debug = true;
        else if (argument == QLatin1String(kTraceArgument))
            parsed.tracePath = i + 1 < arguments.size() ? arguments[++i] : QString();
        else if (argument.startsWith(tracePrefix))
            parsed.tracePath = argument.mid(tracePrefix.size());
        else
            parsed.programArguments.append(argument);
    }
    return parsed;
}

Result<DeveloperModeSettings> prepareDeveloperMode(const LaunchArguments& arguments, qint64 pid)
{
    const QStringList& args = arguments.programArguments;
    if (args.isEmpty())
        return Result<DeveloperModeSettings>::failure(QStringLiteral("developer mode needs the address to connect to"));
    log::debug("Trosk app is running in Developer mode");

    DeveloperModeSettings settings;
    settings.pageAddress = args[0];
    if (args.size() > 1) {
        settings.pidFilePath = args[1];
        log::debug("Writing the process id to " + args[1].toStdString());
        // Written whole or not at all, so a tool watching for the file never reads half a number.
        QSaveFile pidFile(args[1]);
        // Where no temporary file can be made beside the target, this writes the target directly
        // and gives up the whole-or-nothing guarantee rather than failing.
        pidFile.setDirectWriteFallback(true);
        if (!pidFile.open(QIODevice::WriteOnly) || pidFile.write(QByteArray::number(pid)) < 0 || !pidFile.commit())
            return Result<DeveloperModeSettings>::failure("cannot write the PID file " + args[1] + ": " + pidFile.errorString());
    }
    if (args.size() > 2) {
        settings.assetsDirectory = args[2];
        log::debug("Assets directory: " + args[2].toStdString());
    }
    return settings;
}

} // namespace kelvane::host
