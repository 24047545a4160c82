#pragma once
// The stream transport's framing: every message travels as a 4-byte big-endian byte count
// followed by that many bytes of UTF-8 text. Qt-free, so it can be fuzzed without a socket.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::net {

inline constexpr std::size_t kFrameHeaderSize = 4;

// The longest message a frame may carry: 128 MiB, far above any page's tree. It is also below
// 0x09000000, the smallest value four bytes of JSON text can read as (JSON text holds no byte
// below 0x09), so bytes of a message are never taken for a header.
inline constexpr std::uint32_t kMaxFrameSize = 128u << 20;

// What is left of a partly received frame between two chunks.
struct FrameBuffer {
    std::string pending;         // header bytes while `expected` is 0, else payload bytes
    std::uint32_t expected = 0;  // payload length of the frame being read; 0 while reading a header
    bool skipping = false;        // looking for the next header after one that was no header
    std::uint64_t badHeaders = 0; // runs of skipped bytes so far, each begun by a bad header
};

// Splits one received chunk into the complete frames it finishes, in arrival order; whatever is
// incomplete stays in `buffer` for the next chunk. A frame whose header says 0 is skipped.
// A header announcing more than kMaxFrameSize (a sender that lost count, or a peer that does not
// speak the protocol) is no header: the reader drops a byte at a time until four bytes announce a
// frame that opens a JSON object ("{"), as every message does, and reads on from there, so the
// frames after it still arrive; `badHeaders` counts such runs. O(chunk size). Memory grows only
// with bytes actually received, never with a header's claim.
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
