#include "inbound.h"

#include "protocol/messages.h"
#include "store/actions.h"
#include "util/log.h"

namespace kelvane::net {

bool dispatchMessageText(Store& store, std::string_view text)
{
    std::optional<Action> action;
    try {
        action = actionFromMessage(protocol::decodeMessage(text));
    } catch (const std::exception& e) {
        log::error(std::string("Dropped a message that does not decode (") + e.what() + "): " + log::excerpt(text));
        return false;
    }
    if (!action)
        return false;
    // The store logs and contains failures of the reducer itself.
    store.dispatch(std::move(*action));
    return true;
}

} // namespace kelvane::net
