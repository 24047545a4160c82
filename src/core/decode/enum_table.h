#pragma once
// Case-insensitive name → enumeration value look-up over a small fixed table.

#include "core/util/text.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace kelvane {

template <class E>
using EnumNames = std::span<const std::pair<std::string_view, E>>;

// The value whose name equals `text` ignoring case; nullopt for none or no match. O(table size).
template <class E>
[[nodiscard]] std::optional<E> enumFromName(EnumNames<E> names, std::optional<std::string_view> text)
{
    if (!text)
        return std::nullopt;
    for (const auto& [name, value] : names)
        if (text::equalsIgnoreCase(name, *text))
            return value;
    return std::nullopt;
}

} // namespace kelvane
