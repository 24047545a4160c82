#pragma once
// Small text helpers shared by the record accessors and the decoders.

#include <optional>
#include <string>
#include <string_view>

namespace kelvane::text {

[[nodiscard]] constexpr char toLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
[[nodiscard]] std::string toLower(std::string_view s);
[[nodiscard]] bool equalsIgnoreCase(std::string_view a, std::string_view b);
[[nodiscard]] std::string_view trim(std::string_view s);
[[nodiscard]] bool startsWith(std::string_view s, std::string_view prefix);

// The whole text (surrounding white space ignored) as a decimal integer, or with a "0x" prefix as hexadecimal.
[[nodiscard]] std::optional<long long> parseInt(std::string_view s);
// The whole text (surrounding white space ignored) as a floating-point number.
[[nodiscard]] std::optional<double> parseDouble(std::string_view s);
// Shortest decimal text that reads back to the same double, always with a fraction ("800.0", "12.5").
[[nodiscard]] std::string formatDouble(double value);

} // namespace kelvane::text
