/*
 * Maps platform transition names from theme JSON to PageTransition values. parsePageTransitions
 * reads one optional string for each platform key and passes it through parseTransitionsBuilder,
 * which lowercases it and looks it up in a fixed table, falling back to the given default.
 */
#include "core/theme/page_transitions.h"

#include "core/util/text.h"

namespace kelvane {

PageTransition parseTransitionsBuilder(std::optional<std::string_view> name, PageTransition defaultTransition)
{
    // An absent key returns the default without lowercasing anything.
    if (!name)
        return defaultTransition;
    struct Entry {
        std::string_view name;
        PageTransition transition;
    };
    static constexpr Entry kNames[] = {
        {"fadeupwards", PageTransition::fadeUpwards}, {"openupwards", PageTransition::openUpwards},
        {"cupertino", PageTransition::cupertino},     {"zoom", PageTransition::zoom},
        {"none", PageTransition::none},               {"predictive", PageTransition::predictive},
        {"fadeforwards", PageTransition::fadeForwards},
    };
    // The table entries are all lowercase, so lowering the input once makes the match
    // case-insensitive: "FadeUpwards" finds fadeUpwards.
    const std::string lowered = text::toLower(*name);
    for (const Entry& e : kNames)
        if (e.name == lowered)
            return e.transition;
    return defaultTransition;
}

PageTransitions parsePageTransitions(json::Element value, const PageTransitions& defaultTransitions)
{
    if (value.is_null())
        return defaultTransitions;
    const json::Object o = json::requireObject(value, "page_transitions");
    // A missing or unknown platform name falls back to a default-constructed PageTransitions
    // (android fadeUpwards, ios cupertino, the rest zoom), not to defaultTransitions, which is
    // used only when the whole value is null.
    const PageTransitions platformDefaults;
    PageTransitions out;
    out.android = parseTransitionsBuilder(json::stringAt(o, "android"), platformDefaults.android);
    out.ios = parseTransitionsBuilder(json::stringAt(o, "ios"), platformDefaults.ios);
    out.linux = parseTransitionsBuilder(json::stringAt(o, "linux"), platformDefaults.linux);
    out.macos = parseTransitionsBuilder(json::stringAt(o, "macos"), platformDefaults.macos);
    out.windows = parseTransitionsBuilder(json::stringAt(o, "windows"), platformDefaults.windows);
    return out;
}

} // namespace kelvane
