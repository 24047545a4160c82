#pragma once
// The bootstrap script handed to the embedded interpreter: the fixed template with the console log
// path, the module name and sys.argv filled in.

#include <string>
#include <string_view>
#include <vector>

namespace kelvane::host {

inline constexpr std::string_view kAppModuleName = "main";

// The template's text before filling (kept in bootstrap_template.py).
[[nodiscard]] std::string_view bootstrapTemplate();

// Fills the placeholders in one pass, each with a Python literal, so no value can change the code
// around it nor be taken for another placeholder. `arguments` are the process's own command-line
// arguments (without the program name); none gives sys.argv == [""]. All texts are UTF-8. O(size).
[[nodiscard]] std::string buildBootstrapScript(std::string_view consoleLogPath, const std::vector<std::string>& arguments);

} // namespace kelvane::host
