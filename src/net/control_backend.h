#pragma once
// What a control may ask of its session: send an event, change its own attributes (locally, on
// the Python side, or both), and answer methods the Python side invokes on it.

#include "core/store/effects.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvane::net {

// Attribute name → new text, in the order the control wrote them.
using ControlProps = std::vector<std::pair<std::string, std::string>>;

class ControlBackend {
public:
    virtual ~ControlBackend() = default;

    // Sends "pageEventFromWeb" with the control as the target; no data travels as JSON null.
    virtual void triggerControlEvent(const std::string& controlId, const std::string& eventName,
                                     const std::optional<std::string>& eventData = std::nullopt) = 0;
    // Writes attributes (names lower-cased): to the local store when `client`, to the Python side
    // when `server`. The local change is dispatched first.
    virtual void updateControlState(const std::string& controlId, const ControlProps& props, bool client = true,
                                    bool server = true) = 0;
    // Registers the control's handler for "invokeMethod" messages addressed to it, replacing an earlier one.
    virtual void subscribeMethods(const std::string& controlId, MethodHandler handler) = 0;
    virtual void unsubscribeMethods(const std::string& controlId) = 0;
};

} // namespace kelvane::net
