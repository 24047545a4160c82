/*
 * Turns one received text into a store action: it decodes the text inside trace spans, maps the
 * decoded message to an action and dispatches it, returning false when decoding throws or nothing
 * maps.
 */
#include "net/inbound.h"

#include "core/protocol/messages.h"
#include "core/store/actions.h"
#include "core/util/log.h"
#include "core/util/trace.h"

namespace kelvane::net {

bool dispatchMessageText(Store& store, std::string_view text)
{
    trace::Span message("message", "message");
    message.setArg(0, "bytes", static_cast<std::int64_t>(text.size()));
    std::optional<Action> action;
    try {
        trace::Span decoding("decode", "message");
        action = actionFromMessage(protocol::decodeMessage(text));
    } catch (const std::exception& e) {
        log::error(std::string("Dropped a message that does not decode (") + e.what() + "): " + log::excerpt(text));
        return false;
    }
    // A message with no matching action is no error and is not logged.
    if (!action)
        return false;
    // The store logs and contains failures of the reducer itself.
    store.dispatch(std::move(*action));
    return true;
}

} // namespace kelvane::net
