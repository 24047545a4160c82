/*
 * Turns UTF-8 bytes into pure-ASCII Python string and list literals. pythonStringLiteral decodes
 * one sequence at a time with decodeUtf8, escapes each code point with appendEscaped, and maps
 * each undecodable byte to a lone surrogate. pythonArgvLiteral joins such literals into a list.
 */
#include "host/python_literal.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace kelvane::host {
namespace {

// Byte 0x80 maps to U+DC80 and byte 0xFF to U+DCFF. Bytes below 0x80 always decode, so only this
// range ever occurs.
constexpr char32_t kSurrogateEscapeBase = 0xDC00;

struct DecodedChar {
    char32_t codePoint;
    std::size_t length;
};

// One well-formed UTF-8 sequence at the start of `text`, or nothing (overlong forms, surrogates
// and code points above U+10FFFF are not well-formed).
std::optional<DecodedChar> decodeUtf8(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
        return DecodedChar{lead, 1};
    // The lead bits pick the length and the smallest code point that needs it. For example, C0 80
    // decodes to 0, which is below 0x80, so it is rejected as overlong. Leads 0x80..0xBF and 0xF8
    // and above fail here.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off at the end of the input fails here, and each of its bytes then becomes
    // its own escape.
    if (text.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return DecodedChar{codePoint, length};
}

void appendEscaped(std::string& out, char32_t c)
{
    char buffer[12];
    switch (c) {
    case '\\': out += "\\\\"; return;
    case '"': out += "\\\""; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
    } else if (c < 0x100) {
        std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(c));
        out += buffer;
    } else if (c < 0x10000) {
        std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
        out += buffer;
    } else {
        std::snprintf(buffer, sizeof buffer, "\\U%08x", static_cast<unsigned>(c));
        out += buffer;
    }
}

} // namespace

std::string pythonStringLiteral(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    while (!utf8.empty()) {
        if (const auto decoded = decodeUtf8(utf8)) {
            appendEscaped(out, decoded->codePoint);
            utf8.remove_prefix(decoded->length);
        } else {
            // Only the first byte is consumed on failure, so a valid sequence right after a bad
            // byte still decodes.
            appendEscaped(out, kSurrogateEscapeBase + static_cast<std::uint8_t>(utf8.front()));
            utf8.remove_prefix(1);
        }
    }
    out += '"';
    return out;
}

std::string pythonArgvLiteral(const std::vector<std::string>& items)
{
    if (items.empty())
        return "[\"\"]";
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        out += pythonStringLiteral(items[i]);
    }
    out += ']';
    return out;
}

} // namespace kelvane::host
