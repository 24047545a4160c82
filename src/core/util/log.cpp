/*
 * Process-wide logging to standard error, with a switchable debug log and an optional second sink
 * for errors. Writes and the sink share one mutex, so lines from different threads never
 * interleave and the sink cannot be swapped while it runs.
 */
#include "core/util/log.h"
#include "core/util/log_sink.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace kelvane::log {
namespace {
// Relaxed ordering is enough because the flag guards no other data; another thread may briefly see
// the old value.
std::atomic<bool> g_debugEnabled{false};
// The Python host thread may log too; one line must never interleave with another.
std::mutex g_writeMutex;
std::function<void(std::string_view)> g_errorSink;

void writeLine(const char* prefix, std::string_view line)
{
    std::lock_guard lock(g_writeMutex);
    // %.*s with an explicit length, because a string_view need not end in a null byte.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}
} // namespace

void setDebugEnabled(bool enabled) { g_debugEnabled.store(enabled, std::memory_order_relaxed); }
bool debugEnabled() { return g_debugEnabled.load(std::memory_order_relaxed); }

void debug(std::string_view line)
{
    if (debugEnabled())
        writeLine("[kelvane] ", line);
}

void error(std::string_view line)
{
    writeLine("[kelvane:error] ", line);
    // The sink is called under the same lock as writing, so setErrorSink cannot replace it during
    // the call.
    std::lock_guard lock(g_writeMutex);
    if (g_errorSink)
        g_errorSink(line);
}

void setErrorSink(std::function<void(std::string_view)> sink)
{
    std::lock_guard lock(g_writeMutex);
    g_errorSink = std::move(sink);
}

std::string excerpt(std::string_view text, std::size_t maxLength)
{
    if (text.size() <= maxLength)
        return std::string(text);
    // Cuts the text at maxLength bytes and appends the full size: a 1234-byte text with the
    // default limit keeps 160 bytes followed by "… (1234 bytes)".
    return std::string(text.substr(0, maxLength)) + "… (" + std::to_string(text.size()) + " bytes)";
}

} // namespace kelvane::log
