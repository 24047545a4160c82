#pragma once
// Strict Base64 (RFC 4648) decoding of picture bytes sent as text.

#include <optional>
#include <string_view>
#include <vector>

namespace kelvane {

// The bytes, or nullopt when `text` is not Base64: characters of the standard or the URL-safe
// alphabet, "=" padding only at the end, and no length that leaves a lone character. O(length).
[[nodiscard]] std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text);

} // namespace kelvane
