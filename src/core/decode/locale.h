#pragma once
// Locales and the page's locale configuration.

#include "core/decode/json.h"
#include "core/value/locale.h"

#include <optional>

namespace kelvane {

class Control;

// "language_code" (absent or empty: "und"), "country_code", "script_code" (absent or empty: none).
[[nodiscard]] std::optional<Locale> localeFromJson(json::Element value);

// "supported_locales" (absent or empty: en_US) and "current_locale".
[[nodiscard]] LocaleConfiguration localeConfigurationFromJson(json::Element value);
// Reads "localeConfiguration"; absent gives the configuration of an empty object.
[[nodiscard]] LocaleConfiguration parseLocaleConfiguration(const Control& control);

} // namespace kelvane
