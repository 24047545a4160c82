#include "core/theme/theme_scope.h"

#include "core/control.h"
#include "core/decode/attribute.h"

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
    const std::string* modeText = control.attrs.findLowered("themeMode");
    const std::optional<ThemeMode> mode = parseThemeMode(modeText ? std::optional<std::string_view>(*modeText) : std::nullopt);
    const bool hasTheme = control.attrs.findLowered("theme") || control.attrs.findLowered("darkTheme");
    if (control.id == "page" || (!hasTheme && !mode))
        return std::nullopt;

    // A control that sets its own mode starts from the default theme of that mode's brightness.
    Brightness brightness = surrounding.brightness;
    const Theme* parent = &surrounding;
    if (mode) {
        parent = nullptr;
        switch (*mode) {
        case ThemeMode::light: brightness = Brightness::light; break;
        case ThemeMode::dark: brightness = Brightness::dark; break;
        case ThemeMode::system: brightness = platformBrightness; break;
        }
    }
    // A theme that does not decode sets none: the control draws with the surrounding one.
    const std::string_view attribute = brightness == Brightness::dark ? "darkTheme" : "theme";
    return readAttributeIsolated(control, attribute, [&] {
        return std::optional<ThemePtr>(parseTheme(control, attribute, brightness, parent));
    });
}

} // namespace kelvane
