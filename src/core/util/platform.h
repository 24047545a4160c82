#pragma once
#include <string_view>

namespace kelvane {
// The platform the client really runs on, as reported to the Python side: "linux", "macos" or "windows".
[[nodiscard]] constexpr std::string_view hostPlatformName()
{
#if defined(__APPLE__)
    return "macos";
#elif defined(_WIN32)
    return "windows";
#else
    return "linux";
#endif
}
} // namespace kelvane
