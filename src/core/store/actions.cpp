/*
 * Maps each received protocol message onto the store action that carries it, moving its payload
 * into the action.
 */
#include "core/store/actions.h"

namespace kelvane {

// The message is taken by value, and its payload is moved into the returned action.
std::optional<Action> actionFromMessage(protocol::IncomingMessage message)
{
    using namespace protocol;
    // std::visit picks the branch by the payload's type at compile time; every branch returns an
    // optional<Action>.
    return std::visit(
        [](auto&& payload) -> std::optional<Action> {
            using T = std::decay_t<decltype(payload)>;
            // A page event from the web is dropped (nullopt); update and append messages keep only
            // their props; the two app-state messages become empty actions. The final else takes
            // every type not named above, so a new message type added to IncomingMessage becomes a
            // RemoveControlAction, and only compiles if that action can be built from it.
            if constexpr (std::is_same_v<T, RegisterWebClientResponse>)
                return RegisterWebClientAction{std::move(payload)};
            else if constexpr (std::is_same_v<T, PageEventFromWebPayload>)
                return std::nullopt;
            else if constexpr (std::is_same_v<T, UpdateControlPropsPayload>)
                return UpdateControlPropsAction{std::move(payload.props)};
            else if constexpr (std::is_same_v<T, AppBecomeActivePayload>)
                return AppBecomeActiveAction{};
            else if constexpr (std::is_same_v<T, AppBecomeInactivePayload>)
                return AppBecomeInactiveAction{};
            else if constexpr (std::is_same_v<T, SessionCrashedPayload>)
                return SessionCrashedAction{std::move(payload)};
            else if constexpr (std::is_same_v<T, InvokeMethodPayload>)
                return InvokeMethodAction{std::move(payload)};
            else if constexpr (std::is_same_v<T, AddPageControlsPayload>)
                return AddPageControlsAction{std::move(payload)};
            else if constexpr (std::is_same_v<T, ReplacePageControlsPayload>)
                return ReplacePageControlsAction{std::move(payload)};
            else if constexpr (std::is_same_v<T, PageControlsBatchPayload>)
                return PageControlsBatchAction{std::move(payload)};
            else if constexpr (std::is_same_v<T, AppendControlPropsPayload>)
                return AppendControlPropsAction{std::move(payload.props)};
            else if constexpr (std::is_same_v<T, CleanControlPayload>)
                return CleanControlAction{std::move(payload)};
            else
                return RemoveControlAction{std::move(payload)};
        },
        std::move(message));
}

} // namespace kelvane
