#include "net/inbound.h"

#include "core/protocol/messages.h"
#include "core/store/actions.h"
#include "core/util/log.h"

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
