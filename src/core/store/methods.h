#pragma once
// Answers an "invokeMethod" from the Python side: page-level methods, client storage, and the
// handlers controls registered for their ids. Replies go out as "invoke_method_result" page events.

#include "core/protocol/messages.h"
#include "core/store/effects.h"

#include <stdexcept>

namespace kelvane {

// A method call lacked a required argument; nothing is sent.
class MethodError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws MethodError for a missing required argument.
void runInvokeMethod(EffectContext& context, const protocol::InvokeMethodPayload& payload);

} // namespace kelvane
