/*
 * Cuts a byte stream into length-prefixed frames and builds such frames. readFrames keeps a
 * partial header or payload in the FrameBuffer across calls. When a length is out of range, it
 * resyncs one byte at a time until a header whose payload opens with '{' appears. encodeFrame puts
 * the four-byte big-endian length before the text, and frameText makes a frame valid UTF-8.
 */
#include "net/frame_reader.h"

#include <simdjson.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kelvane::net {

std::vector<std::string> readFrames(FrameBuffer& buffer, std::string_view chunk)
{
    std::vector<std::string> frames;
    std::size_t p = 0;
    while (p < chunk.size()) {
        if (buffer.expected == 0) {
            // Header: take just enough bytes to complete four; while skipping, also the first byte
            // of what it announces, which must open a JSON object for the header to count.
            const std::size_t want = kFrameHeaderSize + (buffer.skipping ? 1 : 0);
            const std::size_t take = std::min(chunk.size() - p, want - buffer.pending.size());
            buffer.pending.append(chunk.substr(p, take));
            p += take;
            // Not enough bytes yet. p has reached the end of the chunk, so the loop ends and the
            // next call continues from pending.
            if (buffer.pending.size() < want)
                continue;
            const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(buffer.pending[i])); };
            // Big-endian: the bytes 00 00 01 02 give 258.
            const std::uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
            const bool isHeader = length <= kMaxFrameSize && (!buffer.skipping || (length > 0 && buffer.pending[4] == '{'));
            if (!isHeader) {
                if (!buffer.skipping)
                    ++buffer.badHeaders;
                buffer.skipping = true;
                // Drops one byte and tries a header starting one byte later. Only the first bad
                // header of a run is counted.
                buffer.pending.erase(0, 1);
                continue;
            }
            buffer.expected = length;
            buffer.pending.erase(0, kFrameHeaderSize); // keeps the payload's first byte when skipping
            buffer.skipping = false;
            if (buffer.expected == 0)
                continue; // an empty frame carries nothing
        }
        const std::size_t take = std::min<std::size_t>(chunk.size() - p, buffer.expected - buffer.pending.size());
        buffer.pending.append(chunk.substr(p, take));
        p += take;
        if (buffer.pending.size() == buffer.expected) {
            frames.push_back(std::move(buffer.pending));
            // Reset after the move, since a moved-from string's contents are unspecified.
            buffer.pending = std::string();
            buffer.expected = 0;
        }
    }
    return frames;
}

std::string int32BigEndianBytes(std::uint32_t value)
{
    return {static_cast<char>(value >> 24 & 0xFF), static_cast<char>(value >> 16 & 0xFF),
            static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

std::string encodeFrame(std::string_view text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("message too long for one frame");
    std::string frame = int32BigEndianBytes(static_cast<std::uint32_t>(text.size()));
    frame.append(text);
    return frame;
}

std::string frameText(std::string frame)
{
    // Invalid UTF-8 is read as Latin-1. Each byte 0x80..0xFF becomes two bytes (for example, 0xE9
    // becomes C3 A9), so the result is always valid.
    if (simdjson::validate_utf8(frame.data(), frame.size()))
        return frame;
    std::string text;
    text.reserve(frame.size() * 2);
    for (unsigned char byte : frame) {
        if (byte < 0x80) {
            text.push_back(static_cast<char>(byte));
        } else {
            text.push_back(static_cast<char>(0xC0 | byte >> 6));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

} // namespace kelvane::net
