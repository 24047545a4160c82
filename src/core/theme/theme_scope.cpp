#include "theme/theme_scope.h"

#include "control.h"

namespace kelvane {

PageThemes parsePageThemes(const Control& page)
{
    const bool hasDarkTheme = page.attrs.findLowered("darkTheme") != nullptr;
    return {
        parseTheme(page, "theme", Brightness::light),
        parseTheme(page, hasDarkTheme ? "darkTheme" : "theme", Brightness::dark),
    };
}

std::optional<ThemePtr> parseControlTheme(const Control& control, const Theme& surrounding, Brightness platformBrightness)
{
    const auto* modeText = control.attrs.findLowered("themeMode");
    const auto mode = modeText ? parseThemeMode(*modeText) : std::nullopt;
    const bool hasTheme = control.attrs.findLowered("theme") || control.attrs.findLowered("darkTheme");
    if (control.id == "page" || (!hasTheme && !mode))
        return std::nullopt;

    Brightness brightness = surrounding.brightness;
    if (mode == ThemeMode::light)
        brightness = Brightness::light;
    else if (mode == ThemeMode::dark)
        brightness = Brightness::dark;
    else if (mode == ThemeMode::system)
        brightness = platformBrightness;
    const Theme* parent = mode ? nullptr : &surrounding;
    return parseTheme(control, brightness == Brightness::dark ? "darkTheme" : "theme", brightness, parent);
}

} // namespace kelvane
