#pragma once
// The stream transport's framing: every message travels as a 4-byte big-endian byte count
// followed by that many bytes of UTF-8 text. Qt-free, so it can be fuzzed without a socket.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::net {

inline constexpr std::size_t kFrameHeaderSize = 4;

// What is left of a partly received frame between two chunks.
struct FrameBuffer {
    std::string pending;         // header bytes while `expected` is 0, else payload bytes
    std::uint32_t expected = 0;  // payload length of the frame being read; 0 while reading a header
};

// Splits one received chunk into the complete frames it finishes, in arrival order; whatever is
// incomplete stays in `buffer` for the next chunk. A frame whose header says 0 is skipped.
// O(chunk size). Memory grows only with bytes actually received, never with a header's claim.
[[nodiscard]] std::vector<std::string> readFrames(FrameBuffer& buffer, std::string_view chunk);

// The frame for one message text: the 4-byte big-endian byte count, then the bytes.
// Throws std::length_error for a text longer than a 32-bit count can say.
[[nodiscard]] std::string encodeFrame(std::string_view text);

// The four bytes of `value` as a 32-bit big-endian integer.
[[nodiscard]] std::string int32BigEndianBytes(std::uint32_t value);

// A received frame as UTF-8 text: valid UTF-8 is kept as it is; anything else is read as one
// character per byte (Latin-1), so a stray byte never makes the message undecodable. O(size).
[[nodiscard]] std::string frameText(std::string frame);

} // namespace kelvane::net
