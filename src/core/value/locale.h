#pragma once
// Locales as the Python side names them ("language_code", "country_code", "script_code").

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

struct Locale {
    std::string languageCode = "und";
    std::optional<std::string> countryCode;
    std::optional<std::string> scriptCode;
    friend bool operator==(const Locale&, const Locale&) = default;
};

struct LocaleConfiguration {
    std::vector<Locale> supportedLocales; // never empty once decoded
    std::optional<Locale> currentLocale;
    friend bool operator==(const LocaleConfiguration&, const LocaleConfiguration&) = default;
};

} // namespace kelvane
