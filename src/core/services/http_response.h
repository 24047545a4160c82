#pragma once
// The two ends of an HTTP/1.1 upload that need no socket: the request head written before a body
// of known length, and an incremental reader of the answer (status line, header fields, and a body
// framed by Content-Length, by chunks, or by the end of the connection). Interim answers (1xx) are
// passed over. Nothing here trusts the peer: lengths are checked, and a malformed answer stops
// the reading with a reason.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

// Whether `method` can stand in a request line: an HTTP token (letters, digits and
// "!#$%&'*+-.^_`|~"), so that no text from outside can add a header or a second request. O(length).
[[nodiscard]] bool isHttpToken(std::string_view method);

// The head of a request whose body is `contentLength` bytes: request line, Host, Content-Length,
// Content-Type, Connection: close. `target` is the encoded path and query ("/" when empty), `host`
// the Host field's value (host, and ":port" when not the scheme's own). The caller has checked
// `method` with isHttpToken and that `target` and `host` hold no spaces or control characters. O(length).
[[nodiscard]] std::string httpRequestHead(std::string_view method, std::string_view target, std::string_view host,
                                          std::int64_t contentLength);

class HttpResponseReader {
public:
    enum class State { reading, complete, malformed };

    // Reads the next bytes received. Bytes after a complete answer are ignored. O(bytes).
    State feed(std::string_view bytes);
    // The peer closed the connection: an answer whose body runs to the end is complete now; one that
    // is still short is malformed. O(1).
    State finish();

    [[nodiscard]] State state() const { return m_state; }
    // Once the status line was read: its code.
    [[nodiscard]] int status() const { return m_status; }
    // The value of the first header field called `name` (any case), once the head was read. O(fields).
    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
    [[nodiscard]] const std::string& body() const { return m_body; }
    // Why the answer is malformed.
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    enum class Phase { statusLine, fields, body, chunkSize, chunkData, chunkDataEnd, trailer, done };

    bool readLine(std::string& line);
    bool parseStatusLine(const std::string& line);
    bool parseField(const std::string& line);
    bool startBody();
    State fail(std::string why);

    State m_state = State::reading;
    Phase m_phase = Phase::statusLine;
    std::string m_pending;      // received bytes not yet taken apart
    std::size_t m_searched = 0; // of them, those known to hold no line end
    int m_status = 0;
    std::vector<std::pair<std::string, std::string>> m_fields;
    std::string m_body;
    std::int64_t m_left = 0;       // body or chunk bytes still to come
    bool m_toEndOfStream = false;  // the body runs until the peer closes
    std::size_t m_headBytes = 0;   // bytes of the current head, which is limited
    std::string m_error;
};

} // namespace kelvane
