// The upload's HTTP ends without a socket: the request head and the answer read piece by piece.

#include "core/services/http_response.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using State = HttpResponseReader::State;

TEST(HttpRequestHead, CarriesTheLengthAndHostAndRefusesMethodsThatAreNotTokens)
{
    // The expected head fixes the field order: Host, then Content-Length from the last argument,
    // an octet-stream Content-Type and Connection: close, ended by an empty line.
    EXPECT_EQ(httpRequestHead("PUT", "/up?k=1", "127.0.0.1:8080", 3000),
              "PUT /up?k=1 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nContent-Length: 3000\r\n"
              "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
    // An empty target is written as "/", and a zero length with a one-letter host still gives a
    // normal request line.
    EXPECT_TRUE(httpRequestHead("POST", "", "h", 0).starts_with("POST / HTTP/1.1\r\n"));
    // "X-Custom!" passes, so the accepted token set takes '-' and '!' as well as letters.
    for (const char* method : {"PUT", "POST", "PATCH", "X-Custom!"})
        EXPECT_TRUE(isHttpToken(method)) << method;
    // Each of these must fail: the empty string, a space, a bare or CR-LF line break, and
    // parentheses.
    for (const char* method : {"", "PUT /evil HTTP/1.1\r\nX: y", "P\nUT", "GET ", "P(T)"})
        EXPECT_FALSE(isHttpToken(method)) << method;
}

// One row of the table: the raw answer bytes, whether finish() follows them, and the expected
// state, status code and body.
struct AnswerCase {
    const char* name;
    std::string bytes;
    bool closeAfter; // the peer closes after sending `bytes`
    State state;
    // Expected status(): 0 where no status line could be read, and the parsed code even when a
    // later part of the answer is malformed.
    int status;
    std::string body;
};

// Each answer is fed whole, then byte by byte: the pieces a socket hands over must not matter.
TEST(HttpResponseReader, ReadsAnswersWhateverTheirFramingAndPieces)
{
    // Complete rows cover Content-Length, no body, HTTP/1.0 with bare LF, chunked with extensions
    // and a trailer, read-to-close, and skipped 1xx answers. In "bytes after the answer"
    // Content-Length is 1, so of "abc" only "a" is the body. "huge chunk size" has 18 hex digits,
    // more than 64 bits can hold.
    const AnswerCase cases[] = {
        {"length", "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok", false, State::complete, 201, "ok"},
        {"no body", "HTTP/1.1 204 No Content\r\n\r\n", false, State::complete, 204, ""},
        {"empty reason, bare LF", "HTTP/1.0 500\nContent-Length: 4\n\ndisk", false, State::complete, 500, "disk"},
        {"chunked", "HTTP/1.1 500 X\r\nTransfer-Encoding: chunked\r\n\r\n4;x=y\r\ndisk\r\n5\r\n full\r\n0\r\nT: v\r\n\r\n",
         false, State::complete, 500, "disk full"},
        {"to the end", "HTTP/1.1 502 Bad Gateway\r\n\r\nproxy down", true, State::complete, 502, "proxy down"},
        {"interim answers first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Hints\r\nLink: x\r\n\r\n"
                                  "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
         false, State::complete, 200, ""},
        {"bytes after the answer", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nabc", false, State::complete, 200, "a"},
        {"same length twice", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\ncontent-length: 1\r\n\r\na", false,
         State::complete, 200, "a"},
        {"short body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, State::malformed, 200, "abc"},
        {"closed before the head ends", "HTTP/1.1 200 OK\r\nContent-", true, State::malformed, 200, ""},
        {"nothing at all", "", true, State::malformed, 0, ""},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n", false, State::malformed, 0, ""},
        {"status not a number", "HTTP/1.1 2x0 OK\r\n\r\n", false, State::malformed, 0, ""},
        {"field without a colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", false, State::malformed, 200, ""},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false,
         State::malformed, 200, ""},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, State::malformed, 200, ""},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, State::malformed, 200,
         ""},
        {"huge chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n", false,
         State::malformed, 200, ""},
        {"chunk longer than said", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n", false,
         State::malformed, 200, "a"},
        {"endless head", "HTTP/1.1 200 OK\r\n" + std::string(70000, 'x'), false, State::malformed, 200, ""},
    };
    for (const AnswerCase& c : cases) {
        // Whole and byte-by-byte feeding must reach the same state, status and body, so a partial
        // line or chunk size has to carry over between feed calls.
        for (const bool bytewise : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bytewise ? ", byte by byte" : ", whole"));
            HttpResponseReader reader;
            if (bytewise)
                for (const char byte : c.bytes)
                    reader.feed(std::string_view(&byte, 1));
            else
                reader.feed(c.bytes);
            // finish() stands for the peer closing: "to the end" needs it to end its body, and
            // "short body" is malformed only once it is called.
            if (c.closeAfter)
                reader.finish();
            EXPECT_EQ(reader.state(), c.state) << reader.error();
            EXPECT_EQ(reader.status(), c.status);
            // Failed rows are checked only for a non-empty error, never for their partial body.
            if (c.state == State::complete)
                EXPECT_EQ(reader.body(), c.body);
            else
                EXPECT_FALSE(reader.error().empty());
        }
    }
}

// After the first complete answer, further feed and finish calls change neither the state nor the
// status, body or headers.
TEST(HttpResponseReader, AnAnswerStaysAsItWasOnceComplete)
{
    HttpResponseReader reader;
    EXPECT_EQ(reader.feed("HTTP/1.1 413 Too Large\r\nContent-Length: 3\r\nX-Why:  size \r\n\r\nbig"), State::complete);
    // Header lookup ignores the name's case, and the value comes back without its surrounding
    // spaces.
    EXPECT_EQ(reader.header("x-why"), "size");
    EXPECT_EQ(reader.header("Content-Length"), "3");
    EXPECT_EQ(reader.feed("HTTP/1.1 200 OK\r\n\r\n"), State::complete);
    EXPECT_EQ(reader.finish(), State::complete);
    EXPECT_EQ(reader.status(), 413);
    EXPECT_EQ(reader.body(), "big");
}

} // namespace
} // namespace kelvane
