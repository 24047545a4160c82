// Protocol messages → decode → reduce on a store holding a small page. The input is a sequence of
// message texts separated by newlines (what a session receives, one frame each). After every
// message the tree must still be a tree (treeFault): the root exists, every child a record lists
// exists, names it as its parent and is listed once, and no record is its own ancestor.
// A message that fails must leave the state exactly as it was.

#include "net/inbound.h"

#include "core/store/store.h"
#include "core/store/tree_ops.h"
#include "small_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {
using namespace kelvane;

[[noreturn]] void fail(const std::string& why, std::string_view message)
{
    std::fprintf(stderr, "tree invariant broken after %.*s\n  %s\n", int(message.size()), message.data(), why.c_str());
    std::abort();
}

using Snapshot = std::unordered_map<std::string, ControlPtr>;
Snapshot snapshot(const AppState& state) { return {state.controls.begin(), state.controls.end()}; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const AppState start = fuzz::smallPageState();
    Store store(start);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view message = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

        const Snapshot before = snapshot(store.state());
        const auto failedBefore = store.stats().failedActions;
        const bool dispatched = net::dispatchMessageText(store, message);
        const bool failed = !dispatched || store.stats().failedActions != failedBefore;
        if (failed && snapshot(store.state()) != before)
            fail("a message that failed changed the state", message);
        if (auto fault = treeFault(store.state().controls))
            fail(*fault, message);
    }
    return 0;
}
