#pragma once
// Whether the main window is shown when it is ready, read from the process environment. Only the
// presence of a variable matters; an empty value counts as present.

namespace kelvane::host {

enum class WindowStart {
    Show,       // show the window, then give it the focus
    StayHidden, // TROSK_HIDE_WINDOW_ON_START: leave it hidden; the Python program may show it later
    HideApp,    // TROSK_HIDE_APP_ON_START: leave it hidden and keep the app out of the task bar
};

// Debug-logs both variables ("null" when absent). TROSK_HIDE_APP_ON_START wins over the other.
[[nodiscard]] WindowStart windowStartFromEnvironment();

} // namespace kelvane::host
