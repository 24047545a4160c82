#pragma once
// The command line of the program: "--debug" anywhere turns the debug log on, "--trace FILE" (or
// "--trace=FILE") records the timeline trace into FILE; any other argument means developer mode,
// where the Python program runs elsewhere and nothing is unpacked.

#include "host/result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvane::host {

inline constexpr auto kDebugArgument = "--debug";
inline constexpr auto kTraceArgument = "--trace";

struct LaunchArguments {
    bool debug = false;
    // "--trace" given: the file to write (empty when the argument had none).
    std::optional<QString> tracePath;
    QStringList programArguments; // the arguments without "--debug" and "--trace FILE"
    [[nodiscard]] bool developerMode() const { return !programArguments.isEmpty(); }
};

// `arguments` as the process received them, without the program name.
[[nodiscard]] LaunchArguments parseLaunchArguments(const QStringList& arguments);

// Developer mode: [address, PID file, assets directory], the last two optional.
struct DeveloperModeSettings {
    QString pageAddress;
    std::optional<QString> pidFilePath;
    std::optional<QString> assetsDirectory;
};

// Reads the settings and, when a PID file is named, writes `pid` into it as decimal text and
// nothing else. Fails with the error text when the PID file cannot be written.
[[nodiscard]] Result<DeveloperModeSettings> prepareDeveloperMode(const LaunchArguments& arguments, qint64 pid);

} // namespace kelvane::host
