/*
 * Decodes locale JSON. localeFromJson builds one Locale and treats empty codes as absent.
 * localeConfigurationFromJson collects the supported locales and the current locale, and never
 * returns an empty supported list. parseLocaleConfiguration sends an absent attribute down the
 * same path as a parsed JSON null. A wrong JSON kind throws DecodeError from requireObject or
 * requireArray.
 */
#include "core/decode/locale.h"

#include "core/control.h"

namespace kelvane {
namespace {

// stringAt turns a non-string into its text, so a numeric code 1 becomes "1". An empty string
// counts as absent.
std::optional<std::string> nonEmpty(json::Object o, std::string_view key)
{
    auto s = json::stringAt(o, key);
    if (s && s->empty())
        return std::nullopt;
    return s;
}

Locale englishUnitedStates() { return Locale{"en", "US", std::nullopt}; }

} // namespace

std::optional<Locale> localeFromJson(json::Element value)
{
    // A null gives nullopt, so null items in "supported_locales" are skipped.
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "locale");
    // {"language_code":"fr"} gives language "fr" with no country and no script; an object without
    // a language gives "und".
    return Locale{nonEmpty(o, "language_code").value_or("und"), nonEmpty(o, "country_code"), nonEmpty(o, "script_code")};
}

LocaleConfiguration localeConfigurationFromJson(json::Element value)
{
    LocaleConfiguration configuration;
    if (!value.is_null()) {
        auto o = json::requireObject(value, "locale configuration");
        // member returns nullopt for an absent or null list. A value that is not a list throws.
        if (auto list = json::member(o, "supported_locales"))
            for (json::Element item : json::requireArray(*list, "supported_locales"))
                if (auto locale = localeFromJson(item))
                    configuration.supportedLocales.push_back(std::move(*locale));
        // An absent or null "current_locale" is left as the default-constructed value.
        if (auto current = json::member(o, "current_locale"))
            configuration.currentLocale = localeFromJson(*current);
    }
    // This also covers a list that was given but was empty or held only nulls.
    if (configuration.supportedLocales.empty())
        configuration.supportedLocales.push_back(englishUnitedStates());
    return configuration;
}

LocaleConfiguration parseLocaleConfiguration(const Control& control)
{
    auto value = json::parseAttribute(control, "localeConfiguration");
    // Only one branch of the conditional runs, so parsing "null" never replaces the attribute's
    // element on this thread's parser.
    return value ? localeConfigurationFromJson(*value) : localeConfigurationFromJson(json::parse("null"));
}

} // namespace kelvane
