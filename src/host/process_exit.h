#pragma once
// Ending the process once the Python program has reported an exit code other than 100.

namespace kelvane::host {

// Flushes the standard streams and ends the process with `code` at once. Neither the Python thread
// (which may still be running the program, as reporting a code does not stop it) nor static
// destructors are waited for, so nothing can hang or race at shutdown. Call it after the
// application's own objects are gone (preferences written), for example right after the event
// loop returned.
[[noreturn]] void endProcessNow(int code);

} // namespace kelvane::host
