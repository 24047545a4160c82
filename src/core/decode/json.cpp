/*
 * Implements attribute JSON reading on the simdjson DOM. parse turns text into an element from a
 * per-thread parser. The require* functions enforce a JSON kind and throw DecodeError with an
 * excerpt of the value. The to* functions convert leniently, falling back to the value's text
 * form. The *At helpers combine member lookup with those conversions, so absent, null or
 * unconvertible members all end up as the default. The shared thread_local parser means a caller
 * must finish with one parsed element before the same thread parses again.
 */
#include "core/decode/json.h"

#include "core/control.h"
#include "core/util/log.h"
#include "core/util/text.h"

#include <limits>

namespace kelvane::json {

Element parse(std::string_view text)
{
    // One parser per thread is reused across calls, so threads never share its buffers.
    thread_local simdjson::dom::parser parser;
    Element root;
    // get(root) returns an error code; any non-zero code throws, with up to 80 characters of the
    // input in the message.
    if (auto error = parser.parse(text.data(), text.size()).get(root))
        throw DecodeError(std::string("invalid JSON (") + simdjson::error_message(error) + "): " + log::excerpt(text, 80));
    return root;
}

std::optional<Element> parseAttribute(const Control& control, std::string_view attribute)
{
    // A null pointer means the attribute is absent. A present attribute is always parsed, so
    // malformed text throws.
    const std::string* value = control.attr(attribute);
    if (!value)
        return std::nullopt;
    return parse(*value);
}

std::optional<Element> member(Object object, std::string_view key)
{
    Element value;
    // A missing key and an explicit null both give nullopt, so callers treat {"a":null} the same
    // as {}.
    if (object.at_key(key).get(value) != simdjson::SUCCESS || value.is_null())
        return std::nullopt;
    return value;
}

namespace {
std::string kindError(Element e, std::string_view what, std::string_view expected)
{
    // The value is minified and cut to 60 characters, for example "blur: expected an object, got
    // [1,2]".
    return std::string(what) + ": expected " + std::string(expected) + ", got " + log::excerpt(simdjson::minify(e), 60);
}
} // namespace

Object requireObject(Element e, std::string_view what)
{
    Object object;
    if (e.get(object) != simdjson::SUCCESS)
        throw DecodeError(kindError(e, what, "an object"));
    return object;
}

Array requireArray(Element e, std::string_view what)
{
    Array array;
    if (e.get(array) != simdjson::SUCCESS)
        throw DecodeError(kindError(e, what, "a list"));
    return array;
}

std::string_view requireString(Element e, std::string_view what)
{
    std::string_view s;
    if (e.get(s) != simdjson::SUCCESS)
        throw DecodeError(kindError(e, what, "a string"));
    return s;
}

std::string toText(Element e)
{
    std::string_view s;
    // A string comes back without quotes; anything else is minified, so 12 gives "12" and {"a":1}
    // gives {"a":1}.
    if (e.get(s) == simdjson::SUCCESS)
        return std::string(s);
    return simdjson::minify(e);
}

std::optional<double> toDouble(Element e)
{
    // The three numeric kinds convert directly; a UINT64 above 2^53 loses precision in the double.
    switch (e.type()) {
    case simdjson::dom::element_type::DOUBLE: return double(e.get_double());
    case simdjson::dom::element_type::INT64: return double(int64_t(e.get_int64()));
    case simdjson::dom::element_type::UINT64: return double(uint64_t(e.get_uint64()));
    case simdjson::dom::element_type::NULL_VALUE: return std::nullopt;
    default: break;
    }
    const std::string asText = toText(e);
    // "inf" is handled before parseDouble. Any other string, boolean, list or object is read as
    // its text form.
    if (text::equalsIgnoreCase(asText, "inf"))
        return std::numeric_limits<double>::infinity();
    return text::parseDouble(asText);
}

double toDouble(Element e, double defaultValue) { return toDouble(e).value_or(defaultValue); }

std::optional<long long> toInt(Element e)
{
    switch (e.type()) {
    // Only INT64 is taken directly. A JSON double or a UINT64 goes through its minified text to
    // text::parseInt, so the outcome follows that function.
    case simdjson::dom::element_type::INT64: return int64_t(e.get_int64());
    case simdjson::dom::element_type::NULL_VALUE: return std::nullopt;
    default: return text::parseInt(toText(e));
    }
}

long long toInt(Element e, long long defaultValue) { return toInt(e).value_or(defaultValue); }

std::optional<bool> toBool(Element e)
{
    // Only null gives nullopt. Any other value is true exactly when its text equals "true"
    // ignoring case: the string "TRUE" is true, while the number 1 (text "1") and "yes" are false.
    bool b = false;
    if (e.get(b) == simdjson::SUCCESS)
        return b;
    if (e.is_null())
        return std::nullopt;
    return text::equalsIgnoreCase(toText(e), "true");
}

bool toBool(Element e, bool defaultValue) { return toBool(e).value_or(defaultValue); }

double doubleAt(Object o, std::string_view key, double defaultValue)
{
    auto value = member(o, key);
    return value ? toDouble(*value, defaultValue) : defaultValue;
}

// nullopt covers all three cases: absent, null, and present but unconvertible.
std::optional<double> doubleAt(Object o, std::string_view key)
{
    auto value = member(o, key);
    return value ? toDouble(*value) : std::nullopt;
}

long long intAt(Object o, std::string_view key, long long defaultValue)
{
    auto value = member(o, key);
    return value ? toInt(*value, defaultValue) : defaultValue;
}

bool boolAt(Object o, std::string_view key, bool defaultValue)
{
    auto value = member(o, key);
    return value ? toBool(*value, defaultValue) : defaultValue;
}

std::optional<bool> boolAt(Object o, std::string_view key)
{
    auto value = member(o, key);
    return value ? toBool(*value) : std::nullopt;
}

// A number member 5 gives "5"; an empty string stays empty rather than becoming nullopt.
std::optional<std::string> stringAt(Object o, std::string_view key)
{
    auto value = member(o, key);
    return value ? std::optional<std::string>(toText(*value)) : std::nullopt;
}

} // namespace kelvane::json
