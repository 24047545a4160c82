/*
 * Small ASCII text helpers: case folding, trimming, and strict parsing and formatting of numbers.
 * Both parsers trim the input, accept one leading sign and reject any trailing characters.
 */
#include "core/util/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kelvane::text {

std::string toLower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = toLowerAscii(c);
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (toLowerAscii(a[i]) != toLowerAscii(b[i]))
            return false;
    return true;
}

std::string_view trim(std::string_view s)
{
    // Trims the C whitespace characters; an empty or all-space input gives an empty view.
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    auto last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

// substr clamps to the string's size, so a prefix longer than s simply fails the comparison.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::optional<long long> parseInt(std::string_view s)
{
    s = trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // Hex is used only when at least one character follows the prefix: "0x" alone stays in base 10
    // and fails on the x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Rejects a second sign, as in "--5" or "+-5".
    if (s.empty() || s.front() == '-' || s.front() == '+')
        return std::nullopt;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // A negative magnitude may reach one past the long long maximum: "-9223372036854775808" is
    // accepted, while "9223372036854775808" is not.
    if (magnitude > kMax + (negative ? 1 : 0))
        return std::nullopt;
    if (negative)
        return magnitude == kMax + 1 ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

std::optional<double> parseDouble(std::string_view s)
{
    s = trim(s);
    // from_chars accepts no leading '+', so one is stripped here.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

std::string formatDouble(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Writes the shortest text that reads back to the same double; 64 bytes holds any such text.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, end);
    // Marks a whole number as floating point: 2.0 is written as "2" and becomes "2.0", while 1e+20
    // already has an exponent and stays as it is.
    if (out.find_first_of(".eE") == std::string::npos)
        out += ".0";
    return out;
}

} // namespace kelvane::text
