#pragma once
// The timeline trace ("--trace FILE"): spans of the work the program does — a message received,
// decoded, reduced and applied to the elements, a frame laid out and swapped — written at the end
// in the Chrome trace-event JSON format, which Perfetto (ui.perfetto.dev) and chrome://tracing open.
//
// Off unless a recording was started; then every probe costs one relaxed atomic load and a branch
// (bench/trace_bench.cpp measures it). While recording, spans go to an in-memory buffer guarded
// by a mutex, so any thread may record; the file is written once, by finish().
//
// Times are microseconds of CLOCK_MONOTONIC, the clock Python's time.monotonic_ns() reads, so the
// Python side's spans (written by the package to a file of their own) line up with ours.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane::trace {

namespace detail {
inline std::atomic<bool> g_recording{false};
} // namespace detail

// Whether a recording is on. O(1): one relaxed load.
[[nodiscard]] inline bool enabled() { return detail::g_recording.load(std::memory_order_relaxed); }

// Nanoseconds of CLOCK_MONOTONIC.
[[nodiscard]] std::int64_t nowNs();

// Starts recording into memory; finish() writes `path`. Starting again replaces the path and keeps
// what was recorded.
void start(std::string path);

// Stops recording and writes the file: our spans, then the events in `extraEventsPath` when that
// file exists (one JSON event object per line, each followed by a comma, as the Python package
// writes them; a torn last line is dropped), which is then removed. Returns an error text, or an
// empty string on success. O(events).
[[nodiscard]] std::string finish(const std::string& extraEventsPath = {});

// Where the Python side of the app writes its spans, beside the trace file (the package reads the
// path from the environment variable kPythonEventsVariable).
inline constexpr auto kPythonEventsSuffix = ".python";
inline constexpr auto kPythonEventsVariable = "KELVANE_TRACE";

// The file the recording goes to ("" when none was started).
[[nodiscard]] std::string path();

// Names the calling thread in the trace (shown beside its spans).
void nameThread(std::string_view name);

// A span's numeric arguments (counts, bytes): names must be string literals.
struct Arg {
    const char* name = nullptr;
    std::int64_t value = 0;
};
inline constexpr std::size_t kMaxArgs = 3;
using Args = std::array<Arg, kMaxArgs>;

// Records a finished span. `name` and `category` must be string literals (they are kept by pointer).
void complete(const char* name, const char* category, std::int64_t startNs, std::int64_t endNs, const Args& args = {});

// Records a span from its construction to its destruction when a recording is on; otherwise it
// does nothing beyond the one check. `name` and `category` must be string literals.
class Span {
public:
    Span(const char* name, const char* category) : m_name(name), m_category(category)
    {
        if (enabled())
            m_startNs = nowNs();
    }
    ~Span()
    {
        if (m_startNs != kOff)
            complete(m_name, m_category, m_startNs, nowNs(), m_args);
    }
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

    [[nodiscard]] bool recording() const { return m_startNs != kOff; }
    // Sets argument `slot` (0 … kMaxArgs - 1); ignored when not recording.
    void setArg(std::size_t slot, const char* name, std::int64_t value)
    {
        if (m_startNs != kOff && slot < kMaxArgs)
            m_args[slot] = {name, value};
    }

private:
    static constexpr std::int64_t kOff = -1;
    const char* m_name;
    const char* m_category;
    std::int64_t m_startNs = kOff;
    Args m_args{};
};

} // namespace kelvane::trace
