/*
 * Checks the length-prefixed framing. encodeFrame writes a 4-byte big-endian byte count before the
 * text. readFrames takes arbitrary chunks into a FrameBuffer and returns each frame it completes,
 * keeping unfinished bytes in pending; expected holds the announced length while a frame is open.
 * The tests feed the same wire through several chunk sizes and require whole, ordered frames and
 * an empty buffer at the end. They also cover empty frames, the skipping of bytes that are no
 * valid header (counted in badHeaders), and how frameText turns frame bytes into UTF-8.
 */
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
        // k counts the chunks handed out, and the last size is reused once k passes the list, so
        // {2, 2, 100} yields 2, 2, 100, 100, and so on.
        const std::size_t size = sizes[std::min(k++, sizes.size() - 1)];
        // substr clamps a size larger than what remains, so the final chunk simply holds the rest
        // of the wire.
        for (auto& f : readFrames(buffer, std::string_view(wire).substr(p, size)))
            frames.push_back(std::move(f));
        // p may step past wire.size() on the last chunk; that only ends the loop.
        p += size;
    }
    return frames;
}

// One row: the name used by PrintTo and as the test name, the payloads framed back to back into
// one wire, and the chunk sizes given to readInChunks.
struct ChunkingCase {
    const char* name;
    std::vector<std::string> payloads;
    std::vector<std::size_t> chunkSizes;
};

// gtest finds this PrintTo next to the type, so failure output shows only the name and never the
// 70000-byte payload.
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
    // Nothing may be left half-read: pending is empty and expected is back at 0 after the last
    // frame.
    EXPECT_TRUE(buffer.pending.empty());
    EXPECT_EQ(buffer.expected, 0u);
}

// Example: ChunkEndsRightAfterHeader splits 7 + 8 bytes as 4, 3, 4, 4, so each chunk is exactly
// one header or one text. LargeFrameInSmallChunks has a 70012-byte wire, which needs 18 chunks of
// 4096; tail's header and text both sit in the last chunk.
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
    // The wire is 17 bytes: an empty frame (4), the 9-byte frame of "after", and another empty
    // frame (4).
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
    // frame("hello") is 9 bytes, so 12 bytes are that frame plus 3 of the next header's 4 bytes. A
    // partial header sets no expected length yet.
    EXPECT_EQ(readFrames(buffer, std::string_view(wire).substr(0, 12)), std::vector<std::string>{"hello"});
    EXPECT_EQ(buffer.expected, 0u);
    EXPECT_EQ(buffer.pending.size(), 3u); // three of the second header's bytes
    EXPECT_EQ(readFrames(buffer, std::string_view(wire).substr(12)), std::vector<std::string>{"world"});
}

TEST(FrameReader, ALongFrameDoesNotAllocateAheadOfTheData)
{
    FrameBuffer buffer;
    // Only the header and 3 bytes arrive. expected takes the full announced length, but pending's
    // capacity stays below 1 MiB, so storage grows with the bytes received, not with the length
    // announced.
    EXPECT_TRUE(readFrames(buffer, int32BigEndianBytes(kMaxFrameSize) + "abc").empty());
    EXPECT_EQ(buffer.expected, kMaxFrameSize);
    EXPECT_LT(buffer.pending.capacity(), 1u << 20);
}

// A header announcing more than a message may have is skipped byte by byte up to the next real
// header, however the bytes are cut into chunks; each such run is counted once.
TEST(FrameReader, SkipsWhatIsNoHeaderUpToTheNextFrame)
{
    const std::string json = R"({"action":"removeControl","payload":{"ids":["_1"]}})";
    const std::string next = R"({"next":1})";
    struct Case {
        const char* name;
        std::string wire;
        std::vector<std::string> frames;
        std::uint64_t badHeaders;
    };
    // In "a length shorter than its text", the first 10 bytes of json come out as a frame. The
    // rest of json does not form a valid header, so it is skipped until frame(next). Each case
    // runs again at every chunk size below.
    const Case cases[] = {
        {"a length beyond the limit, then its text", int32BigEndianBytes(0xFFFFFFFF) + json + frame(next), {next}, 1},
        {"the limit plus one, then its text", int32BigEndianBytes(kMaxFrameSize + 1) + json + frame(next), {next}, 1},
        {"another protocol's request", "GET / HTTP/1.1\r\nHost: x\r\n\r\n" + frame(next), {next}, 1},
        {"a length shorter than its text", int32BigEndianBytes(10) + json + frame(next), {json.substr(0, 10), next}, 1},
        {"a length one short", int32BigEndianBytes(std::uint32_t(json.size() - 1)) + json + frame(next),
         {json.substr(0, json.size() - 1), next}, 1},
        {"empty frames while skipping", "junk" + int32BigEndianBytes(0) + int32BigEndianBytes(0) + frame(next), {next}, 1},
        {"two bad runs", int32BigEndianBytes(0xFFFFFFFF) + frame(next) + "junk text" + frame(json), {next, json}, 2},
    };
    for (const auto& c : cases) {
        for (std::size_t chunk : {1u, 3u, 7u, 1000u}) {
            SCOPED_TRACE(std::string(c.name) + ", chunks of " + std::to_string(chunk));
            FrameBuffer buffer;
            EXPECT_EQ(readInChunks(c.wire, {chunk}, buffer), c.frames);
            EXPECT_EQ(buffer.badHeaders, c.badHeaders);
            // Every case ends on a real frame, so the reader must have left its skip state.
            EXPECT_FALSE(buffer.skipping);
        }
    }
}

TEST(FrameEncoding, CountsUtf8BytesBigEndian)
{
    const std::string text = "h\xC3\xA9llo \xE2\x9C\x93"; // "héllo ✓": 7 characters, 10 bytes
    const std::string wire = encodeFrame(text);
    EXPECT_EQ(wire.substr(0, 4), std::string("\0\0\0\x0A", 4));
    EXPECT_EQ(wire.substr(4), text);
    EXPECT_EQ(int32BigEndianBytes(0x01020304), "\x01\x02\x03\x04");
    // The length-explicit constructor keeps the embedded zero bytes that a plain literal would cut
    // off.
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
    // Valid UTF-8 passes unchanged. Otherwise each byte becomes the UTF-8 form of the code point
    // with the same value, and a NUL byte is kept.
    for (const auto& c : cases)
        EXPECT_EQ(frameText(c.frame), c.text) << c.frame;
}

} // namespace
} // namespace kelvane::net
