#pragma once
// A backend that drops what elements send: benchmarks measure building and drawing only.
#include "net/control_backend.h"

namespace kelvane::bench {

class NullBackend : public net::ControlBackend {
public:
    void triggerControlEvent(const std::string&, const std::string&, const std::optional<std::string>&) override {}
    void updateControlState(const std::string&, const net::ControlProps&, bool, bool) override {}
    void subscribeMethods(const std::string&, MethodHandler) override {}
    void unsubscribeMethods(const std::string&) override {}
};

} // namespace kelvane::bench
