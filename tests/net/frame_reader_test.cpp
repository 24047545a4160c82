#include "net/frame_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane::net {
namespace {

std::string frame(const std::string& payload) { return encodeFrame(payload); }

// Feeds `wire` in chunks of the given sizes (the last size repeats) and collects every frame.
std::vector<std::string> readInChunks(const std::string& wire, std::vector<std::size_t> sizes, FrameBuffer& buffer)
{
    std::vector<std::string> frames;
    std::size_t p = 0, k = 0;
    while (p < wire.size()) {
        const std::size_t size = sizes[std::min(k++, sizes.size() - 1)];
        for (auto& f : readFrames(buffer, std::string_view(wire).substr(p, size)))
            frames.push_back(std::move(f));
        p += size;
    }
    return frames;
}

struct ChunkingCase {
    const char* name;
    std::vector<std::string> payloads;
    std::vector<std::size_t> chunkSizes;
};

void PrintTo(const ChunkingCase& c, std::ostream* os) { *os << c.name; }

class FrameReaderChunking : public ::testing::TestWithParam<ChunkingCase> {};

TEST_P(FrameReaderChunking, DeliversEveryMessageWholeAndInOrder)
{
    const auto& c = GetParam();
    std::string wire;
    for (const auto& p : c.payloads)
        wire += frame(p);
    FrameBuffer buffer;
    EXPECT_EQ(readInChunks(wire, c.chunkSizes, buffer), c.payloads);
    EXPECT_TRUE(buffer.pending.empty());
    EXPECT_EQ(buffer.expected, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameReaderChunking,
    ::testing::Values(
        // 10 bytes on the wire: a 4-byte header and a 6-byte message.
        ChunkingCase{"TenBytesInOneByteChunks", {"abcdef"}, {1}},
        ChunkingCase{"TenBytesInThreeByteChunks", {"abcdef"}, {3}},
        ChunkingCase{"TenBytesInOneChunk", {"abcdef"}, {10}},
        ChunkingCase{"TwoFramesInOneChunk", {"first", "second"}, {1000}},
        ChunkingCase{"HeaderSplitTwoAndTwo", {"payload"}, {2, 2, 100}},
        ChunkingCase{"ChunkEndsRightAfterHeader", {"xyz", "next"}, {4, 3, 4, 4}},
        ChunkingCase{"FrameBoundaryInsideChunk", {"aa", "bbbbbbbb", "c"}, {5, 7, 100}},
        ChunkingCase{"LargeFrameInSmallChunks", {std::string(70000, 'q'), "tail"}, {4096}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameReader, SkipsAZeroLengthFrameAndReadsTheNextNormally)
{
    const std::string wire = std::string(4, '\0') + frame("after") + std::string(4, '\0');
    for (std::size_t chunk : {1u, 3u, 100u}) {
        FrameBuffer buffer;
        EXPECT_EQ(readInChunks(wire, {chunk}, buffer), std::vector<std::string>{"after"}) << "chunk " << chunk;
        EXPECT_EQ(buffer.expected, 0u);
    }
}

TEST(FrameReader, KeepsAnIncompleteFrameForTheNextChunk)
{
    const std::string wire = frame("hello") + frame("world");
    FrameBuffer buffer;
    EXPECT_EQ(readFrames(buffer, std::string_view(wire).substr(0, 12)), std::vector<std::string>{"hello"});
    EXPECT_EQ(buffer.expected, 0u);
    EXPECT_EQ(buffer.pending.size(), 3u); // three of the second header's bytes
    EXPECT_EQ(readFrames(buffer, std::string_view(wire).substr(12)), std::vector<std::string>{"world"});
}

TEST(FrameReader, AHugeLengthHeaderDoesNotAllocateAheadOfTheData)
{
    FrameBuffer buffer;
    EXPECT_TRUE(readFrames(buffer, std::string("\xFF\xFF\xFF\xFF", 4) + "abc").empty());
    EXPECT_EQ(buffer.expected, 0xFFFFFFFFu);
    EXPECT_LT(buffer.pending.capacity(), 1u << 20);
}

TEST(FrameEncoding, CountsUtf8BytesBigEndian)
{
    const std::string text = "h\xC3\xA9llo \xE2\x9C\x93"; // "héllo ✓": 7 characters, 10 bytes
    const std::string wire = encodeFrame(text);
    EXPECT_EQ(wire.substr(0, 4), std::string("\0\0\0\x0A", 4));
    EXPECT_EQ(wire.substr(4), text);
    EXPECT_EQ(int32BigEndianBytes(0x01020304), "\x01\x02\x03\x04");
    EXPECT_EQ(int32BigEndianBytes(0xFF000080), std::string("\xFF\x00\x00\x80", 4));
}

TEST(FrameText, KeepsValidUtf8AndReadsAnythingElseAsLatin1)
{
    struct Case {
        std::string frame;
        std::string text;
    };
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"}, // raw UTF-8 arrives intact
        {"\xE9", "\xC3\xA9"},                                           // a lone 0xE9 is é
        {"caf\xE9 \xFF", "caf\xC3\xA9 \xC3\xBF"},                       // mixed bytes, not UTF-8
        {"\xC3", "\xC3\x83"},                                           // a truncated sequence
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frameText(c.frame), c.text) << c.frame;
}

} // namespace
} // namespace kelvane::net
