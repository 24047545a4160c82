#pragma once
// A second destination for the error log, for tests that count what was dropped.

#include <functional>
#include <string_view>

namespace kelvane::log {

// Every error line is also handed to `sink` while one is set; an empty function removes it.
// The sink runs on the logging thread, under the log's lock.
void setErrorSink(std::function<void(std::string_view)> sink);

} // namespace kelvane::log
