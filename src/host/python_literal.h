#pragma once
// Writing values into Python source text.

#include <string>
#include <string_view>
#include <vector>

namespace kelvane::host {

// A double-quoted Python string literal that reads back as exactly `utf8`. The literal is pure
// ASCII: quotes, backslashes and control characters are escaped, every other non-ASCII character
// becomes a \u or \U escape, and bytes that are not valid UTF-8 become the lone surrogates
// U+DC80..U+DCFF, as Python itself decodes command-line bytes ("surrogateescape"). O(size).
[[nodiscard]] std::string pythonStringLiteral(std::string_view utf8);

// A Python list literal of string literals: ["a","b"]; [""] when `items` is empty.
[[nodiscard]] std::string pythonArgvLiteral(const std::vector<std::string>& items);

} // namespace kelvane::host
