#pragma once
// Reading one attribute for a decoder: its text, or its parsed JSON.

#include "core/control.h"

#include <optional>
#include <string_view>

namespace kelvane {

// The attribute's text (name matched lower-cased), or nullopt when absent. Valid while `control` lives.
[[nodiscard]] inline std::optional<std::string_view> attributeText(const Control& control, std::string_view name)
{
    const std::string* value = control.attr(name);
    return value ? std::optional<std::string_view>(*value) : std::nullopt;
}

} // namespace kelvane
