#pragma once
// Stages two and three of receiving: one message text → decoded message → store action.
// Qt-free, so the fuzz target drives exactly what the session runs.

#include "core/store/store.h"

#include <string_view>

namespace kelvane::net {

// Decodes `text` and dispatches the action it stands for. A text that does not decode is logged
// with an excerpt and dropped; the state stays as it was. Returns whether an action was dispatched
// (messages the client ignores, like a received page event, dispatch nothing).
bool dispatchMessageText(Store& store, std::string_view text);

} // namespace kelvane::net
