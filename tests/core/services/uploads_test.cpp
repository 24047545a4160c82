// The file picker's upload bookkeeping: reading the "upload" list, finding files, resolving
// targets, the progress steps and the event records.

#include "core/decode/decode_error.h"
#include "core/services/uploads.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace kelvane {
namespace {

TEST(UploadList, ReadsEntriesAndLeavesOutThoseWithoutAnAddress)
{
    const auto entries = parseUploadList(
        R"([{"id": 1, "name": "b.txt", "upload_url": "http://h/u", "method": "POST"},
            {"name": "a.txt", "upload_url": "/up"},
            {"id": "2", "name": "c.txt", "upload_url": "/c", "method": "PUT"},
            {"id": 3, "name": "lost"}, {"id": 4, "upload_url": 7}, 5, null])",
        "fp");
    // Three of seven survive: the entry without upload_url, the one whose upload_url is a number,
    // and the two non-object elements are dropped without an error.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (UploadEntry{1, "b.txt", "http://h/u", "POST"}));
    // A missing id reads as -1 and a missing method as PUT.
    EXPECT_EQ(entries[1], (UploadEntry{-1, "a.txt", "/up", "PUT"}));
    EXPECT_EQ(entries[2].id, -1) << "an id that is no integer is missing";
}

// Anything that is not a JSON array throws DecodeError: empty text, bad JSON, an object, a string
// holding brackets and a truncated array.
TEST(UploadList, MalformedListsAreDecodeErrors)
{
    for (const char* text : {"", "not json", "{\"upload_url\": \"/x\"}", "\"[]\"", "[1,"})
        EXPECT_THROW((void)parseUploadList(text, "fp"), DecodeError) << text;
}

// A file whose id matches wins; otherwise the name decides; with neither match the result is
// nullopt.
TEST(UploadList, FindsFilesByIdThenByName)
{
    const std::vector<PickedFile> files = {{0, "a.txt", "/d/a.txt", 1}, {2, "c.txt", "/d/c.txt", 3}};
    struct Case {
        int id;
        const char* name;
        std::optional<std::size_t> found;
    };
    // Traces: {0, "c.txt"} gives index 0 because id 0 matches a.txt before the name is tried; {1,
    // "c.txt"} finds no id 1, so the name picks index 1; {-1, ""} finds nothing.
    for (const Case& c : {Case{2, "", 1}, Case{0, "c.txt", 0}, Case{1, "c.txt", 1}, Case{-1, "a.txt", 0},
                          Case{1, "b.txt", std::nullopt}, Case{-1, "", std::nullopt}})
        EXPECT_EQ(findUploadFile(files, UploadEntry{c.id, c.name, "/u", "PUT"}), c.found) << c.id << " " << c.name;
}

// Absolute http and https URLs pass through; relative ones are joined to the page URI, keeping its
// scheme, host and port and dropping the fragment; other schemes and relatives without an http
// page are refused.
TEST(UploadTarget, ResolvesAgainstThePageAndRefusesOtherSchemes)
{
    struct Case {
        const char* uploadUrl;
        std::optional<std::string> pageUri;
        const char* url;
        bool refused;
    };
    // The page carries a port, a path and a query; only its scheme, host and port show up in the
    // resolved results below.
    const std::optional<std::string> page = "http://example.org:8550/app/?x=1";
    for (const Case& c : {
             Case{"https://files.example.com/up?k=1", page, "https://files.example.com/up?k=1", false},
             Case{"/upload", page, "http://example.org:8550/upload", false},
             Case{"/upload?sig=abc#frag", page, "http://example.org:8550/upload?sig=abc", false},
             Case{"upload", page, "http://example.org:8550/upload", false},
             Case{"HTTP://Host:81/a", std::nullopt, "HTTP://Host:81/a", false},
             Case{"file:///etc/passwd", page, "file:///etc/passwd", true},
             Case{"unix:/tmp/s.sock", page, "unix:/tmp/s.sock", true},
             Case{"ftp://host/x", page, "ftp://host/x", true},
             Case{"/upload", std::string("tcp://127.0.0.1:8550"), "tcp://127.0.0.1:8550/upload", true},
             Case{"/upload", std::nullopt, "/upload", true},
             Case{"/upload", std::string("/tmp/app.sock"), "/upload", true},
         }) {
        // A refused target still reports a url: the joined text for a tcp page, the raw text when
        // the page is missing or is a bare path.
        const UploadTarget target = resolveUploadTarget(c.uploadUrl, c.pageUri);
        EXPECT_EQ(target.url, c.url) << c.uploadUrl;
        // Only whether an error is present is checked, not its wording.
        EXPECT_EQ(target.error.has_value(), c.refused) << c.uploadUrl;
    }
}

// In SmallChunks, 5 and 11 bytes bring no event while 10, 20, 35 and 50 each do; the final chunk
// never reports.
TEST(UploadProgress, OneEventPerTenthAndNoneAtTheEnd)
{
    struct Case {
        const char* name;
        std::int64_t total;
        std::vector<std::int64_t> chunks; // bytes sent after each chunk
        std::vector<double> reported;
    };
    for (const Case& c : {
             Case{"SmallChunks", 100, {1, 5, 10, 11, 20, 35, 50, 99, 100}, {0.01, 0.1, 0.2, 0.35, 0.5, 0.99}},
             Case{"OneChunk", 100, {100}, {}},
             Case{"BigChunksRiseOnceEach", 1000, {500, 900, 950, 1000}, {0.5, 0.9, 0.95}},
             Case{"EmptyFile", 0, {0}, {}},
         }) {
        UploadProgressSteps steps;
        std::vector<double> reported;
        for (std::int64_t sent : c.chunks)
            if (auto f = steps.onChunk(sent, c.total))
                reported.push_back(*f);
        EXPECT_EQ(reported, c.reported) << c.name;
        // lastFraction() ends at 1.0 in every case, even EmptyFile with a total of 0.
        EXPECT_EQ(steps.lastFraction(), 1.0) << c.name;
    }
}

// The records are compact JSON with keys in a fixed order, and absent values are written as null,
// never left out.
TEST(FilePickerRecords, KeysInOrderAndNulls)
{
    EXPECT_EQ(encodePickerResult(std::nullopt, std::nullopt), R"({"path":null,"files":null})");
    EXPECT_EQ(encodePickerResult("/home/u/out.txt", std::nullopt), R"({"path":"/home/u/out.txt","files":null})");
    EXPECT_EQ(encodePickerResult(std::nullopt, std::vector<PickedFile>{{0, "a \"b\".txt", "/d/a \"b\".txt", 12}}),
              R"({"path":null,"files":[{"id":0,"name":"a \"b\".txt","path":"/d/a \"b\".txt","size":12}]})");
    // A progress of 0.0 keeps its decimal point in the output.
    EXPECT_EQ(encodeUploadEvent("a.txt", 0.0, std::nullopt), R"({"file_name":"a.txt","progress":0.0,"error":null})");
    // uploadStatusError puts the status code and the response text into one message.
    EXPECT_EQ(encodeUploadEvent("a.txt", std::nullopt, uploadStatusError(500, "boom")),
              R"({"file_name":"a.txt","progress":null,"error":"Upload endpoint returned code 500: boom"})");
    // Bytes that are not UTF-8 (a file name from an odd file system) still give valid JSON.
    EXPECT_TRUE(nlohmann::json::accept(encodeUploadEvent("\xff\xfe.bin", 1.0, std::nullopt)));
}

} // namespace
} // namespace kelvane
