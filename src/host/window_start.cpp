/*
 * Maps two environment variables to how the main window starts, debug-logging each one's value.
 */
#include "host/window_start.h"

#include "core/util/log.h"

#include <QByteArray>
#include <QtGlobal>

#include <string>

namespace kelvane::host {
namespace {

bool presentLogged(const char* variable, const char* logName)
{
    const bool present = qEnvironmentVariableIsSet(variable);
    log::debug(std::string(logName) + ": " + (present ? qgetenv(variable).toStdString() : std::string("null")));
    return present;
}

} // namespace

WindowStart windowStartFromEnvironment()
{
    const bool hideWindow = presentLogged("TROSK_HIDE_WINDOW_ON_START", "hideWindowOnStart");
    const bool hideApp = presentLogged("TROSK_HIDE_APP_ON_START", "hideAppOnStart");
    // Checked only after both variables are read, so both are always logged. When both are set,
    // HideApp is returned.
    if (hideApp)
        return WindowStart::HideApp;
    return hideWindow ? WindowStart::StayHidden : WindowStart::Show;
}

} // namespace kelvane::host
