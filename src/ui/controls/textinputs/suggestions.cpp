/*
 * Reads the "suggestions" attribute into key/value entries tagged with their list position,
 * filters them case-insensitively against typed text, and writes one back as JSON for the "select"
 * event. Parsing goes through the shared attribute reader, which yields nothing for an unreadable
 * value.
 */
#include "ui/controls/textinputs/suggestions.h"

#include "core/decode/json.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace kelvane::ui {

std::vector<AutoCompleteSuggestion> parseSuggestions(const Control& control)
{
    auto read = json::fromAttribute(control, "suggestions", [](json::Element value) -> std::optional<std::vector<AutoCompleteSuggestion>> {
        std::vector<AutoCompleteSuggestion> out;
        std::size_t index = 0;
        for (json::Element entry : json::requireArray(value, "suggestions")) {
            // The position counts every entry, dropped ones included, so an index points into the
            // list as sent: in [1, {"key":"a"}] the kept entry has index 1.
            const std::size_t at = index++;
            if (!entry.is_object())
                continue;
            const json::Object o = entry.get_object();
            const auto key = json::stringAt(o, "key");
            const auto text = json::stringAt(o, "value");
            if (!key && !text)
                continue;
            out.push_back({key.value_or(*text), text.value_or(*key), at});
        }
        return out;
    });
    // Nothing read gives an empty list, so callers never see a missing value.
    return read.value_or(std::vector<AutoCompleteSuggestion>{});
}

std::vector<AutoCompleteSuggestion> matchingSuggestions(const std::vector<AutoCompleteSuggestion>& all,
                                                        const std::string& typed)
{
    std::vector<AutoCompleteSuggestion> out;
    if (typed.empty())
        return out;
    // Both sides are lower-cased as QStrings before the substring test, so typed "Ap" matches the
    // key "GRAPE" anywhere in it.
    const QString needle = QString::fromStdString(typed).toLower();
    for (const AutoCompleteSuggestion& s : all)
        if (QString::fromStdString(s.key).toLower().contains(needle))
            out.push_back(s);
    return out;
}

std::string suggestionJson(const AutoCompleteSuggestion& suggestion)
{
    // Only key and value go out, compactly dumped; the list position stays internal.
    return nlohmann::json{{"key", suggestion.key}, {"value", suggestion.value}}.dump();
}

} // namespace kelvane::ui
