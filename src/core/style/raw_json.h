#pragma once
// A JSON value kept as its compact text, for value kinds (insets, shapes, border sides,
// constraints, decorations …) that their own decoders read where they are drawn.

#include "decode/json.h"

#include <string>

namespace kelvane {

struct RawJson {
    std::string text;
    friend bool operator==(const RawJson&, const RawJson&) = default;
};

// The compact text of `value`; JSON null gives nullopt.
[[nodiscard]] std::optional<RawJson> rawJson(json::Element value);

} // namespace kelvane
