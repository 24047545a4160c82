#include "core/util/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace kelvane::log {
namespace {
std::atomic<bool> g_debugEnabled{false};
// The Python host thread may log too; one line must never interleave with another.
std::mutex g_writeMutex;

void writeLine(const char* prefix, std::string_view line)
{
    std::lock_guard lock(g_writeMutex);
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

void error(std::string_view line) { writeLine("[kelvane:error] ", line); }

std::string excerpt(std::string_view text, std::size_t maxLength)
{
    if (text.size() <= maxLength)
        return std::string(text);
    return std::string(text.substr(0, maxLength)) + "… (" + std::to_string(text.size()) + " bytes)";
}

} // namespace kelvane::log
