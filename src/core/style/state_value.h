#pragma once
// A value that depends on the control's interaction state, sent either as one value for every
// state or as an object from state names to values ({"hovered": "red", "": "blue"}).

#include "core/decode/json.h"
#include "core/style/control_state.h"
#include "core/util/text.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {

inline constexpr std::string_view kDefaultStateKey = "default";

template <class T>
struct StateValue {
    struct Entry {
        std::string key;                  // trimmed, lower-cased; "default" for all other states
        std::optional<ControlState> state; // the state the key names; none for "default" and unknown keys
        std::optional<T> value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    std::vector<Entry> entries; // in the order the keys were written
    std::optional<T> fallback;  // the caller's default when no key matches and there is no "default"

    // Resolution order: the first key naming one of `states`, in the order written; else the
    // "default" value when it is set; else the fallback. O(number of keys).
    [[nodiscard]] std::optional<T> resolve(ControlStates states) const
    {
        for (const Entry& e : entries)
            if (e.state && states.has(*e.state))
                return e.value;
        for (const Entry& e : entries)
            if (e.key == kDefaultStateKey && e.value)
                return e.value;
        return fallback;
    }

    // The same value for every state.
    [[nodiscard]] static StateValue all(std::optional<T> value)
    {
        return StateValue{{Entry{std::string(kDefaultStateKey), std::nullopt, std::move(value)}}, std::nullopt};
    }

    friend bool operator==(const StateValue&, const StateValue&) = default;
};

// JSON null gives nullopt. A value that is not an object stands for {"default": value}. Keys are
// trimmed and lower-cased, the empty key becomes "default", and each value goes through
// `decodeItem` (json::Element → std::optional<T>), which may raise DecodeError.
template <class T, class Decoder>
[[nodiscard]] std::optional<StateValue<T>> getStateProperty(json::Element value, Decoder&& decodeItem,
                                                            std::optional<T> fallback = std::nullopt)
{
    if (value.is_null())
        return std::nullopt;
    StateValue<T> out;
    out.fallback = std::move(fallback);
    if (!value.is_object()) {
        out.entries.push_back({std::string(kDefaultStateKey), std::nullopt, decodeItem(value)});
        return out;
    }
    for (auto field : json::Object(value)) {
        std::string key = text::toLower(text::trim(field.key));
        if (key.empty())
            key = kDefaultStateKey;
        auto state = controlStateFromKey(key);
        out.entries.push_back({std::move(key), state, decodeItem(field.value)});
    }
    return out;
}

} // namespace kelvane
