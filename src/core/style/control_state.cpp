/*
 * Finds the ControlState for a key by a linear scan of a fixed table. Matching is exact, so a
 * mixed-case key or an unknown key gives nullopt.
 */
#include "core/style/control_state.h"

namespace kelvane {

std::optional<ControlState> controlStateFromKey(std::string_view key)
{
    struct Name {
        std::string_view key;
        ControlState state;
    };
    // The key for scrolledUnder is written all in lower case.
    static constexpr Name kNames[] = {
        {"hovered", ControlState::hovered},   {"focused", ControlState::focused},
        {"pressed", ControlState::pressed},   {"dragged", ControlState::dragged},
        {"selected", ControlState::selected}, {"scrolledunder", ControlState::scrolledUnder},
        {"disabled", ControlState::disabled}, {"error", ControlState::error},
    };
    for (const Name& n : kNames)
        if (n.key == key)
            return n.state;
    return std::nullopt;
}

} // namespace kelvane
