#pragma once
// Reading one attribute for a decoder: its text, or its parsed JSON, each read isolated from the
// others. A malformed value spoils only its own attribute: it is reported once (control id,
// attribute, an excerpt of the text) and reads as absent, so the attribute takes its default and
// the rest of the control still applies.

#include "core/control.h"
#include "core/decode/decode_error.h"

#include <optional>
#include <string_view>

namespace kelvane {

// The attribute's text (name matched lower-cased), or nullopt when absent. Valid while `control` lives.
[[nodiscard]] inline std::optional<std::string_view> attributeText(const Control& control, std::string_view name)
{
    const std::string* value = control.attr(name);
    return value ? std::optional<std::string_view>(*value) : std::nullopt;
}

// Logs that `attribute` of `control` could not be read (`why`), once per control, attribute and
// text: a control rebuilt with the same bad value does not fill the log. O(length of the text).
void reportMalformedAttribute(const Control& control, std::string_view attribute, std::string_view why);

// Runs `read` (the decode of one attribute); a DecodeError is reported and gives the value-initialised
// result (nullopt, nullptr): the attribute's default. Other exceptions pass.
template <class Read>
auto readAttributeIsolated(const Control& control, std::string_view attribute, Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const DecodeError& e) {
        reportMalformedAttribute(control, attribute, e.what());
        return decltype(read()){};
    }
}

} // namespace kelvane
