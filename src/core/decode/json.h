#pragma once
// Reading attribute JSON with simdjson: parsing an attribute text, the lenient number/bool rules
// every decoder shares, and typed access that raises DecodeError for the wrong JSON kind.

#include "core/decode/attribute.h"
#include "core/decode/decode_error.h"

#include <simdjson.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

class Control;

namespace json {

using Element = simdjson::dom::element;
using Object = simdjson::dom::object;
using Array = simdjson::dom::array;

// Parses `text` with a per-thread parser; the element stays valid until the next parse on this
// thread, so a decoder finishes with it before parsing anything else. Malformed JSON: DecodeError.
[[nodiscard]] Element parse(std::string_view text);

// The attribute's text parsed as JSON, or nullopt when the attribute is absent. Malformed JSON:
// DecodeError; callers read it inside readAttributeIsolated (or use fromAttribute).
[[nodiscard]] std::optional<Element> parseAttribute(const Control& control, std::string_view attribute);

[[nodiscard]] inline bool isNull(Element e) { return e.is_null(); }
[[nodiscard]] inline bool isNumber(Element e) { return e.is_double() || e.is_int64() || e.is_uint64(); }

// The attribute form of a decoder: nullopt when the attribute is absent, else `decode` of its JSON.
// The read is isolated: malformed JSON or a value `decode` rejects is reported once and gives
// nullopt, the attribute's default (core/decode/attribute.h).
template <class Decode>
auto fromAttribute(const Control& control, std::string_view attribute, Decode&& decode)
    -> decltype(decode(std::declval<Element>()))
{
    return readAttributeIsolated(control, attribute, [&]() -> decltype(decode(std::declval<Element>())) {
        auto value = parseAttribute(control, attribute);
        if (!value)
            return std::nullopt;
        return decode(*value);
    });
}

// Object member, or nullopt when absent or JSON null.
[[nodiscard]] std::optional<Element> member(Object object, std::string_view key);
// `e` as an object; any other kind raises DecodeError naming `what`.
[[nodiscard]] Object requireObject(Element e, std::string_view what);
[[nodiscard]] Array requireArray(Element e, std::string_view what);
[[nodiscard]] std::string_view requireString(Element e, std::string_view what);

// A floating-point number as is; a text "inf" (any case) is +infinity; null the default;
// anything else converted to text and parsed, the default when that fails. O(1).
[[nodiscard]] double toDouble(Element e, double defaultValue);
[[nodiscard]] std::optional<double> toDouble(Element e);
// An integer as is; null the default; anything else as text parsed as an integer, else the default.
[[nodiscard]] long long toInt(Element e, long long defaultValue);
[[nodiscard]] std::optional<long long> toInt(Element e);
// A boolean as is; null the default; anything else true exactly when its text, lower-cased, is "true".
[[nodiscard]] bool toBool(Element e, bool defaultValue);
[[nodiscard]] std::optional<bool> toBool(Element e);
// The value as text: a string's contents, otherwise its JSON form ("12", "true").
[[nodiscard]] std::string toText(Element e);

// Member helpers: absent or null members give the default.
[[nodiscard]] double doubleAt(Object o, std::string_view key, double defaultValue);
[[nodiscard]] std::optional<double> doubleAt(Object o, std::string_view key);
[[nodiscard]] long long intAt(Object o, std::string_view key, long long defaultValue);
[[nodiscard]] bool boolAt(Object o, std::string_view key, bool defaultValue);
[[nodiscard]] std::optional<bool> boolAt(Object o, std::string_view key);
// A string member; a member of another kind is its text form.
[[nodiscard]] std::optional<std::string> stringAt(Object o, std::string_view key);

} // namespace json
} // namespace kelvane
