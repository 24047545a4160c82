#pragma once
// The process-wide logs. The debug log is silent unless switched on ("--debug");
// the error log always writes to standard error.

#include <string>
#include <string_view>

namespace kelvane::log {

void setDebugEnabled(bool enabled);
[[nodiscard]] bool debugEnabled();

// O(1) when the debug log is off: callers that build expensive texts check debugEnabled() first.
void debug(std::string_view line);
void error(std::string_view line);

// Shortens untrusted input for a log line ("… (1234 bytes)").
[[nodiscard]] std::string excerpt(std::string_view text, std::size_t maxLength = 160);

} // namespace kelvane::log
