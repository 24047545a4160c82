#pragma once
// The auto-complete field's suggestions: the "suggestions" JSON list of {"key", "value"} objects
// (a missing key takes the value and a missing value the key; an entry with neither is dropped)
// and the ones offered for a typed text.

#include "core/control.h"

#include <string>
#include <vector>

namespace kelvane::ui {

struct AutoCompleteSuggestion {
    std::string key;   // what the text is matched against, and what is shown
    std::string value;
    std::size_t index; // its position in the "suggestions" list as sent
    friend bool operator==(const AutoCompleteSuggestion&, const AutoCompleteSuggestion&) = default;
};

// "suggestions" of `control`; a value that is not a JSON list is reported once and reads as none.
// Entries that are not objects are dropped with the empty ones. O(entries).
[[nodiscard]] std::vector<AutoCompleteSuggestion> parseSuggestions(const Control& control);

// Those whose key, lower-cased, contains `typed` lower-cased, in list order; none for an empty
// text. O(entries × length).
[[nodiscard]] std::vector<AutoCompleteSuggestion> matchingSuggestions(const std::vector<AutoCompleteSuggestion>& all,
                                                                      const std::string& typed);

// {"key": …, "value": …}, the "select" event's data.
[[nodiscard]] std::string suggestionJson(const AutoCompleteSuggestion& suggestion);

} // namespace kelvane::ui
