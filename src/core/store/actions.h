/*
 * Declares one plain struct per kind of state change and gathers them in the Action variant. The
 * message-driven actions wrap a protocol payload whole, or just its props list; the others carry
 * values from outside the protocol, such as a page address, a size or a reconnect delay.
 * actionFromMessage builds the first kind from a received message.
 */
#pragma once
// Every change to the application state is one of these actions. The session, the page's
// observers and the shell dispatch them; appReducer has one overload per action.

#include "core/app_state.h"
#include "core/protocol/messages.h"

#include <optional>
#include <string>
#include <variant>

namespace kelvane {

struct PageLoadAction {
    std::string pageUri;
    std::string assetsDir;
};
struct SetPageRouteAction {
    std::string route;
};
struct PageSizeChangeAction {
    SizeF size;
    // Optional, so a size change can come without new window media.
    std::optional<WindowMediaData> windowMedia;
};
struct PageBrightnessChangeAction {
    Brightness brightness;
};
struct PageMediaChangeAction {
    PageMediaData media;
};
struct WindowEventAction {
    std::string eventName;
    WindowMediaData windowMedia;
};
struct PageReconnectingAction {
    long long delayMs = 0;
};
struct RegisterWebClientAction {
    // The whole registration answer, unlike the props-only actions below.
    protocol::RegisterWebClientResponse response;
};
struct AddPageControlsAction {
    protocol::AddPageControlsPayload payload;
};
struct ReplacePageControlsAction {
    protocol::ReplacePageControlsPayload payload;
};
struct PageControlsBatchAction {
    protocol::PageControlsBatchPayload payload;
};
struct UpdateControlPropsAction {
    // Only the props list of the message is kept (see actionFromMessage).
    protocol::PropsList props;
};
struct AppendControlPropsAction {
    protocol::PropsList props;
};
struct CleanControlAction {
    protocol::CleanControlPayload payload;
};
struct RemoveControlAction {
    protocol::RemoveControlPayload payload;
};
struct InvokeMethodAction {
    protocol::InvokeMethodPayload payload;
};
struct SessionCrashedAction {
    protocol::SessionCrashedPayload payload;
};
// Tag actions with no data: the type alone says what changed.
struct AppBecomeActiveAction {};
struct AppBecomeInactiveAction {};

using Action = std::variant<PageLoadAction, SetPageRouteAction, PageSizeChangeAction, PageBrightnessChangeAction,
                            PageMediaChangeAction, WindowEventAction, PageReconnectingAction, RegisterWebClientAction,
                            AddPageControlsAction, ReplacePageControlsAction, PageControlsBatchAction,
                            UpdateControlPropsAction, AppendControlPropsAction, CleanControlAction,
                            RemoveControlAction, InvokeMethodAction, SessionCrashedAction, AppBecomeActiveAction,
                            AppBecomeInactiveAction>;

// The action a received message turns into; nullopt for messages the client ignores.
[[nodiscard]] std::optional<Action> actionFromMessage(protocol::IncomingMessage message);

} // namespace kelvane
