/*
 * Collects spans and thread names into one process-wide buffer behind a mutex, then serializes
 * them once as Chrome trace-event JSON. start() stores the target path and then raises the global
 * flag that enabled() reads. While that flag is up, complete() and nameThread() append under the
 * mutex. finish() lowers the flag, swaps the buffers out under the lock, and formats and writes
 * them without it, adding lines copied from a second events file. Thread ids come from gettid,
 * cached per thread, and every event carries the getpid process id.
 */
#include "core/util/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

#include <unistd.h>

namespace kelvane::trace {
namespace {

// One complete span. name and category are borrowed pointers, so they must stay valid until
// finish() formats them.
struct Event {
    const char* name;
    const char* category;
    std::int64_t startNs;
    std::int64_t durationNs;
    std::int64_t threadId;
    Args args;
};

struct ThreadName {
    std::int64_t threadId;
    std::string name;
};

// Spans are few per message and per frame; a reserve keeps the first seconds free of regrowth.
constexpr std::size_t kReservedEvents = 1 << 14;

// Everything here is guarded by mutex. It is a function-local static, so it is built on first use
// by whichever thread reaches it first.
struct Recording {
    std::mutex mutex;
    std::string path;
    std::vector<Event> events;
    std::vector<ThreadName> threadNames;
};

Recording& recording()
{
    static Recording instance;
    return instance;
}

std::int64_t currentThreadId()
{
    // thread_local caches the kernel thread id, so gettid is called once per thread rather than
    // once per span.
    thread_local const std::int64_t id = static_cast<std::int64_t>(::gettid());
    return id;
}

void appendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
}

// Microseconds with the nanoseconds as three decimals, as the format's "ts" and "dur" take them.
void appendMicros(std::string& out, std::int64_t ns)
{
    char text[32];
    // For example, 1234567 ns gives "1234.567".
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(ns / 1000), static_cast<long long>(ns % 1000));
    out += text;
}

void appendEvent(std::string& out, const Event& event, std::int64_t processId)
{
    out += "{\"name\":\"";
    appendEscaped(out, event.name);
    out += "\",\"cat\":\"";
    appendEscaped(out, event.category);
    // Phase X is a complete event: the start and the duration sit in one object.
    out += "\",\"ph\":\"X\",\"ts\":";
    appendMicros(out, event.startNs);
    out += ",\"dur\":";
    appendMicros(out, event.durationNs);
    out += ",\"pid\":" + std::to_string(processId) + ",\"tid\":" + std::to_string(event.threadId);
    bool first = true;
    for (const Arg& arg : event.args) {
        // Unset slots (null name) are skipped. The args object opens at the first named slot and
        // is closed below only if one was written, e.g. {{"bytes",512},{},{}} gives
        // ,"args":{"bytes":512}.
        if (!arg.name)
            continue;
        out += first ? ",\"args\":{\"" : ",\"";
        first = false;
        appendEscaped(out, arg.name);
        out += "\":" + std::to_string(arg.value);
    }
    if (!first)
        out += '}';
    out += '}';
}

void appendMetadata(std::string& out, const char* what, std::int64_t processId, std::int64_t threadId,
                    std::string_view name)
{
    out += "{\"name\":\"";
    out += what;
    // Phase M marks a metadata event, which names a process or thread rather than spanning time.
    out += "\",\"ph\":\"M\",\"pid\":" + std::to_string(processId) + ",\"tid\":" + std::to_string(threadId) +
           ",\"args\":{\"name\":\"";
    appendEscaped(out, name);
    out += "\"}}";
}

// The extra events file's complete lines, each "{…}," — the last one may be torn by a writer that
// was stopped mid-line, and is dropped.
std::vector<std::string> readEventLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // getline sets eof only when the text ran out before a newline, so this is a final line
        // without its terminator.
        if (in.eof())
            break; // no newline after it: torn
        // Strips the trailing comma and any spaces or carriage return so each kept line is a bare
        // object. Lines not wrapped in braces, blank ones included, are skipped, and a missing
        // file yields no lines.
        while (!line.empty() && (line.back() == ',' || line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (line.size() >= 2 && line.front() == '{' && line.back() == '}')
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::int64_t nowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 2 s and 500 ns gives 2000000500.
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void start(std::string path)
{
    Recording& r = recording();
    {
        std::lock_guard lock(r.mutex);
        r.path = std::move(path);
        // Only reserves. Calling start again leaves the events already recorded in place.
        r.events.reserve(kReservedEvents);
    }
    // The flag goes up only after the path is stored, so probes begin once the destination is
    // known.
    detail::g_recording.store(true, std::memory_order_relaxed);
}

std::string path()
{
    Recording& r = recording();
    std::lock_guard lock(r.mutex);
    return r.path;
}

void nameThread(std::string_view name)
{
    if (!enabled())
        return;
    Recording& r = recording();
    std::lock_guard lock(r.mutex);
    // Each call appends, so naming a thread twice emits two metadata entries for it.
    r.threadNames.push_back({currentThreadId(), std::string(name)});
}

void complete(const char* name, const char* category, std::int64_t startNs, std::int64_t endNs, const Args& args)
{
    if (!enabled())
        return;
    // Read before taking the lock, keeping the critical section to the push.
    const std::int64_t threadId = currentThreadId();
    Recording& r = recording();
    std::lock_guard lock(r.mutex);
    // A span whose end is not after its start gets duration 0.
    r.events.push_back({name, category, startNs, endNs > startNs ? endNs - startNs : 0, threadId, args});
}

std::string finish(const std::string& extraEventsPath)
{
    // Lowered first so probes stop before the buffers are taken.
    detail::g_recording.store(false, std::memory_order_relaxed);
    Recording& r = recording();
    std::vector<Event> events;
    std::vector<ThreadName> threadNames;
    std::string path;
    {
        std::lock_guard lock(r.mutex);
        // Swapping leaves the shared buffers empty and lets formatting and file I/O run without
        // holding the mutex.
        events.swap(r.events);
        threadNames.swap(r.threadNames);
        path = r.path;
    }
    // Without a path, the swapped-out events are dropped and nothing is written.
    if (path.empty())
        return "no trace was started";

    const std::int64_t processId = ::getpid();
    std::string out = "{\"displayTimeUnit\":\"ms\",\"traceEvents\":[\n";
    // The process name comes first with thread id 0. Every later entry is preceded by ",\n", so
    // the array never ends in a comma.
    appendMetadata(out, "process_name", processId, 0, "kelvane");
    for (const ThreadName& thread : threadNames) {
        out += ",\n";
        appendMetadata(out, "thread_name", processId, thread.threadId, thread.name);
    }
    for (const Event& event : events) {
        out += ",\n";
        appendEvent(out, event, processId);
    }
    if (!extraEventsPath.empty()) {
        for (const std::string& line : readEventLines(extraEventsPath)) {
            out += ",\n";
            out += line;
        }
        // The extra file is deleted once read, whether or not the trace file below is written.
        std::remove(extraEventsPath.c_str());
    }
    out += "\n]}\n";

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return "cannot write " + path + ": " + std::strerror(errno);
    // Both the write and the close are checked, since buffered data may fail only when fclose
    // flushes it.
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        return "cannot write " + path + ": " + std::strerror(errno);
    return {};
}

} // namespace kelvane::trace
