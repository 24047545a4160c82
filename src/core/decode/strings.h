#pragma once
// Small string decoders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class Control;

// "allowedExtensions" as a JSON list of strings; nullopt when absent.
[[nodiscard]] std::optional<std::vector<std::string>> parseStringList(const Control& control);

// One leading "/" removed, then one trailing "/".
[[nodiscard]] std::string_view trimStart(std::string_view text);
[[nodiscard]] std::string_view trimEnd(std::string_view text);
[[nodiscard]] std::string_view trimSlashes(std::string_view text);

} // namespace kelvane
