#pragma once
// Settings fixed when the program is built (CMake cache variables), kept as texts the way the
// packer writes them and read case-insensitively: "true" is true, any other text false.

#include <QString>

namespace kelvane::boot {

#ifndef KELVANE_SHOW_APP_BOOT_SCREEN
#define KELVANE_SHOW_APP_BOOT_SCREEN "False"
#endif
#ifndef KELVANE_SHOW_APP_STARTUP_SCREEN
#define KELVANE_SHOW_APP_STARTUP_SCREEN "False"
#endif

// BootScreen instead of BlankScreen while the app is being prepared.
inline constexpr auto kShowAppBootScreenSetting = KELVANE_SHOW_APP_BOOT_SCREEN;
// The app shell's loading page while it connects.
inline constexpr auto kShowAppStartupScreenSetting = KELVANE_SHOW_APP_STARTUP_SCREEN;

[[nodiscard]] inline bool parseBuildFlag(const QString& text)
{
    return text.compare(u"true", Qt::CaseInsensitive) == 0;
}

} // namespace kelvane::boot
