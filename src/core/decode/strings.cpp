/*
 * Decodes the "allowedExtensions" attribute as a list of strings, and strips single slashes from
 * either end of a path.
 */
#include "core/decode/strings.h"

#include "core/control.h"
#include "core/decode/json.h"

namespace kelvane {

std::optional<std::vector<std::string>> parseStringList(const Control& control)
{
    return json::fromAttribute(control, "allowedExtensions", [](json::Element value) -> std::optional<std::vector<std::string>> {
        // JSON null counts as absent; any other value goes through json::requireArray and each
        // item through json::requireString.
        if (value.is_null())
            return std::nullopt;
        std::vector<std::string> items;
        for (json::Element item : json::requireArray(value, "allowedExtensions"))
            items.emplace_back(json::requireString(item, "allowedExtensions item"));
        return items;
    });
}

std::string_view trimStart(std::string_view text) { return text.starts_with('/') ? text.substr(1) : text; }
std::string_view trimEnd(std::string_view text) { return text.ends_with('/') ? text.substr(0, text.size() - 1) : text; }
// Only one slash per side is removed: "//a//" becomes "/a/".
std::string_view trimSlashes(std::string_view text) { return trimEnd(trimStart(text)); }

} // namespace kelvane
