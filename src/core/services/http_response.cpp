/*
 * Parses an HTTP/1.x answer incrementally and builds the head of an upload request. feed appends
 * each piece of bytes to m_pending and advances a phase machine until it needs more bytes or the
 * answer is whole. The phases are the status line, the fields, then a body read by Content-Length,
 * in chunks, or until the peer closes; finish is called when the connection closes. State stays
 * reading until it becomes complete or malformed, and later feed and finish calls return either
 * one unchanged. Field names are stored lower-cased with repeats kept, and header() relies on
 * that.
 */
#include "core/services/http_response.h"

#include "core/util/text.h"

#include <algorithm>
#include <charconv>

namespace kelvane {
namespace {

// Each line counts with two bytes for its end, even a bare LF, and an interim answer resets the
// count.
constexpr std::size_t kMaxHeadBytes = 64 * 1024; // status line and fields of one answer
constexpr std::size_t kMaxChunkLine = 1024;      // a chunk's size line with its extensions

// These are the token characters of HTTP, so a space or a colon is rejected.
bool isTokenChar(char c)
{
    static constexpr std::string_view kPunctuation = "!#$%&'*+-.^_`|~";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kPunctuation.find(c) != std::string_view::npos;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A decimal length of digits only; nullopt when it is not one or does not fit.
std::optional<std::int64_t> decimalLength(std::string_view s)
{
    // The digit check comes first because from_chars would accept a leading minus. A value beyond
    // the int64 range makes from_chars fail and gives nullopt.
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

} // namespace

bool isHttpToken(std::string_view method)
{
    return !method.empty() && std::all_of(method.begin(), method.end(), isTokenChar);
}

// An empty target becomes "/". Connection: close lets an answer framed by the close be read to its
// end. No argument is checked here; isHttpToken is the check for a method.
std::string httpRequestHead(std::string_view method, std::string_view target, std::string_view host,
                            std::int64_t contentLength)
{
    std::string head;
    head.reserve(160 + target.size() + host.size());
    head.append(method).append(" ").append(target.empty() ? std::string_view("/") : target).append(" HTTP/1.1\r\n");
    head.append("Host: ").append(host).append("\r\n");
    head.append("Content-Length: ").append(std::to_string(contentLength)).append("\r\n");
    head.append("Content-Type: application/octet-stream\r\n");
    head.append("Connection: close\r\n\r\n");
    return head;
}

// Matching ignores case because both sides are lower-cased, and with repeated fields the first one
// wins.
std::optional<std::string> HttpResponseReader::header(std::string_view name) const
{
    const std::string wanted = text::toLower(name);
    for (const auto& [field, value] : m_fields)
        if (field == wanted)
            return value;
    return std::nullopt;
}

// Drops the pending bytes and ends the phase machine, so no later call parses again. It returns
// malformed so callers can return the result directly.
HttpResponseReader::State HttpResponseReader::fail(std::string why)
{
    m_error = std::move(why);
    m_phase = Phase::done;
    m_pending.clear();
    return m_state = State::malformed;
}

// Takes one line (without its end: CRLF, or a bare LF) from the pending bytes; false until one is whole.
bool HttpResponseReader::readLine(std::string& line)
{
    // Bytes already searched are not searched again, so a line that comes byte by byte costs O(length).
    const auto end = m_pending.find('\n', m_searched);
    if (end == std::string::npos) {
        m_searched = m_pending.size();
        return false;
    }
    line.assign(m_pending, 0, end);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    m_pending.erase(0, end + 1);
    m_searched = 0;
    return true;
}

bool HttpResponseReader::parseStatusLine(const std::string& line)
{
    // "HTTP/1.1 201 Created": the version, a space, three digits, and a reason that may be empty.
    if (!(line.starts_with("HTTP/1.1 ") || line.starts_with("HTTP/1.0 ")) || line.size() < 12)
        return false;
    // "HTTP/1.1 404" with no reason passes, "HTTP/1.1 404Found" fails because its thirteenth
    // character is not a space, and a code below 100 is rejected.
    const std::string_view code = std::string_view(line).substr(9, 3);
    if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (line.size() > 12 && line[12] != ' '))
        return false;
    m_status = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    return m_status >= 100;
}

bool HttpResponseReader::parseField(const std::string& line)
{
    // A space before the colon, or a continuation line that starts with a space, fails the token
    // check. The value loses surrounding spaces and tabs and may be empty.
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::string_view name = std::string_view(line).substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), isTokenChar))
        return false;
    m_fields.emplace_back(text::toLower(name), std::string(trimmed(std::string_view(line).substr(colon + 1))));
    return true;
}

// Decides how the body is framed, once the head was read; false when the framing is contradictory.
bool HttpResponseReader::startBody()
{
    // Pass 1: answers that have no body by definition.
    if (m_status == 204 || m_status == 304) {
        m_phase = Phase::done;
        return true;
    }
    // Pass 2: a transfer coding ending in "chunked" frames the body in chunks; any other runs it to the end.
    if (const auto coding = header("transfer-encoding")) {
        // Only the first Transfer-Encoding field is read, and it wins over any Content-Length.
        // "gzip, chunked" ends in chunked, while "chunked, gzip" is read until the close.
        const std::string codings = text::toLower(*coding);
        const auto last = codings.rfind(',');
        if (trimmed(last == std::string::npos ? std::string_view(codings) : std::string_view(codings).substr(last + 1)) ==
            "chunked") {
            m_phase = Phase::chunkSize;
        } else {
            m_toEndOfStream = true;
            m_phase = Phase::body;
        }
        return true;
    }
    // Pass 3: a length, which must be the same in every field that gives one.
    std::optional<std::int64_t> length;
    for (const auto& [field, value] : m_fields) {
        if (field != "content-length")
            continue;
        // A list such as "5, 5" in one field is not digits only and fails. Two fields 5 and 5
        // agree; 5 and 6 do not.
        const auto parsed = decimalLength(value);
        if (!parsed || (length && *length != *parsed))
            return false;
        length = parsed;
    }
    if (length) {
        m_left = *length;
        m_phase = *length == 0 ? Phase::done : Phase::body;
        return true;
    }
    // Pass 4: neither: the body is whatever comes before the peer closes.
    m_toEndOfStream = true;
    m_phase = Phase::body;
    return true;
}

HttpResponseReader::State HttpResponseReader::feed(std::string_view bytes)
{
    // Once the state is complete or malformed, new bytes are ignored.
    if (m_state != State::reading)
        return m_state;
    m_pending.append(bytes);
    std::string line;
    while (m_phase != Phase::done) {
        switch (m_phase) {
        case Phase::statusLine:
        case Phase::fields: {
            const bool whole = readLine(line);
            // For an incomplete line the waiting bytes count too, so a head that never sends a
            // line end stops at kMaxHeadBytes instead of growing m_pending.
            m_headBytes += whole ? line.size() + 2 : 0;
            if (m_headBytes > kMaxHeadBytes || (!whole && m_headBytes + m_pending.size() > kMaxHeadBytes))
                return fail("the answer's head is too long");
            if (!whole)
                return m_state;
            if (m_phase == Phase::statusLine) {
                if (!parseStatusLine(line))
                    return fail("not an HTTP answer: " + line.substr(0, 80));
                m_phase = Phase::fields;
            } else if (!line.empty()) {
                if (!parseField(line))
                    return fail("a malformed header field: " + line.substr(0, 80));
            } else if (m_status < 200 && m_status != 101) {
                // An interim answer (100 Continue, 103 Early Hints): the final one follows.
                m_fields.clear();
                // The head limit restarts for the final answer. A 101 is not interim and goes on
                // to startBody.
                m_headBytes = 0;
                m_phase = Phase::statusLine;
            } else if (!startBody()) {
                return fail("contradictory Content-Length fields");
            }
            break;
        }
        case Phase::body: {
            if (m_pending.empty())
                return m_state;
            // A body read to the close takes everything, while a sized body takes at most m_left
            // and leaves later bytes pending.
            const std::size_t take = m_toEndOfStream ? m_pending.size()
                                                     : std::min<std::size_t>(m_pending.size(), std::size_t(m_left));
            m_body.append(m_pending, 0, take);
            m_pending.erase(0, take);
            if (!m_toEndOfStream && (m_left -= std::int64_t(take)) == 0)
                m_phase = Phase::done;
            break;
        }
        case Phase::chunkSize: {
            if (!readLine(line))
                return m_pending.size() > kMaxChunkLine ? fail("a chunk's size line is too long") : m_state;
            // Chunk extensions after ';' are ignored and the size is hex, so "1a;x=y" gives 26.
            // The cap keeps the value positive once it is stored in m_left.
            const std::string_view size = trimmed(std::string_view(line).substr(0, line.find(';')));
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), value, 16);
            if (size.empty() || error != std::errc() || end != size.data() + size.size() || value > (1ULL << 62))
                return fail("a malformed chunk size: " + line.substr(0, 80));
            m_left = std::int64_t(value);
            m_phase = value == 0 ? Phase::trailer : Phase::chunkData;
            break;
        }
        case Phase::chunkData: {
            if (m_pending.empty())
                return m_state;
            const std::size_t take = std::min<std::size_t>(m_pending.size(), std::size_t(m_left));
            m_body.append(m_pending, 0, take);
            m_pending.erase(0, take);
            if ((m_left -= std::int64_t(take)) == 0)
                m_phase = Phase::chunkDataEnd;
            break;
        }
        case Phase::chunkDataEnd:
            if (!readLine(line))
                return m_pending.size() > 2 ? fail("a chunk runs past its size") : m_state;
            if (!line.empty())
                return fail("a chunk runs past its size");
            m_phase = Phase::chunkSize;
            break;
        case Phase::trailer:
            // Trailer fields say nothing an upload needs; the empty line ends the answer.
            if (!readLine(line))
                return m_pending.size() > kMaxHeadBytes ? fail("the answer's trailer is too long") : m_state;
            if (line.empty())
                m_phase = Phase::done;
            break;
        case Phase::done:
            break;
        }
    }
    // Bytes after the end of the answer are dropped.
    m_pending.clear();
    return m_state = State::complete;
}

// Only a body read to the close can end this way. A sized or chunked body that is still open, or
// an unfinished head, is malformed, and the message separates a peer that sent nothing from one
// that stopped partway.
HttpResponseReader::State HttpResponseReader::finish()
{
    if (m_state != State::reading)
        return m_state;
    if (m_phase == Phase::body && m_toEndOfStream)
        return m_state = State::complete;
    return fail(m_phase == Phase::statusLine && m_status == 0 && m_pending.empty()
                    ? "the connection closed without an answer"
                    : "the connection closed in the middle of the answer");
}

} // namespace kelvane
