/*
 * Provides lookups into a Theme's keyed component and button styles, and the theme's equality.
 */
#include "core/theme/theme.h"

namespace kelvane {

const ComponentTheme* Theme::component(std::string_view key) const
{
    // The transparent comparator lets a string_view search the map without building a std::string;
    // the pointer returned lives as long as the theme.
    const auto it = componentThemes.find(key);
    return it == componentThemes.end() ? nullptr : &it->second;
}

const ButtonStyle* Theme::buttonTheme(std::string_view key) const
{
    const auto it = buttonThemes.find(key);
    return it == buttonThemes.end() ? nullptr : &it->second;
}

bool operator==(const Theme& a, const Theme& b)
{
    // Compares every data member by name, so a field added to Theme must also be added here, or
    // two themes differing only in it compare equal.
    return a.brightness == b.brightness && a.useMaterial3 == b.useMaterial3 && a.fontFamily == b.fontFamily &&
           a.colorScheme == b.colorScheme && a.colors == b.colors && a.textTheme == b.textTheme &&
           a.primaryTextTheme == b.primaryTextTheme && a.visualDensity == b.visualDensity &&
           a.pageTransitions == b.pageTransitions && a.systemOverlayStyle == b.systemOverlayStyle &&
           a.componentThemes == b.componentThemes && a.buttonThemes == b.buttonThemes && a.cupertino == b.cupertino;
}

} // namespace kelvane
