#pragma once
// What the pickers take from the locale in force (the page's, Qt's default locale): the order of
// a date's parts and their separator, and whether times are written with 24 hours.

#include "core/calendar/calendar.h"

#include <utility>

namespace kelvane::ui {

// The order of day, month and year in the locale's short date, and the separator it uses. O(1).
[[nodiscard]] std::pair<calendar::DateOrder, char> localeDateOrder();
// The locale writes times with 24 hours (no AM/PM). O(1).
[[nodiscard]] bool localeUses24Hours();

} // namespace kelvane::ui
