/*
 * Builds the bootstrap script in a single left-to-right scan of the generated template, replacing
 * each placeholder with a ready-made Python literal.
 */
#include "host/bootstrap_script.h"

#include "host/python_literal.h"

#include "bootstrap_template.h"

#include <array>
#include <utility>

namespace kelvane::host {

std::string_view bootstrapTemplate() { return generated::kBootstrapTemplate; }

std::string buildBootstrapScript(std::string_view consoleLogPath, const std::vector<std::string>& arguments)
{
    const std::array<std::pair<std::string_view, std::string>, 3> replacements{{
        {"{outLogFilename}", pythonStringLiteral(consoleLogPath)},
        {"{module_name}", pythonStringLiteral(kAppModuleName)},
        {"{argv}", pythonArgvLiteral(arguments)},
    }};

    const std::string_view text = bootstrapTemplate();
    std::string script;
    script.reserve(text.size() + 256);
    std::size_t position = 0;
    while (position < text.size()) {
        bool replaced = false;
        // Placeholders are only tried where a '{' appears. The scan then resumes in the template,
        // never in the text just appended, so an argument containing "{argv}" stays literal. An
        // unknown "{x}" is copied one character at a time.
        if (text[position] == '{') {
            for (const auto& [placeholder, literal] : replacements) {
                if (text.substr(position, placeholder.size()) == placeholder) {
                    script += literal;
                    position += placeholder.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            script += text[position++];
    }
    return script;
}

} // namespace kelvane::host
