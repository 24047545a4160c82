/*
 * Reads a system overlay style from a JSON object: colour keys resolve through the theme lookup
 * and stay unset when absent, and brightness names default from the given brightness.
 */
#include "core/theme/overlay_style.h"

#include "core/decode/colors.h"
#include "core/util/text.h"

namespace kelvane {

Brightness parseBrightness(std::optional<std::string_view> name, Brightness defaultBrightness)
{
    if (!name)
        return defaultBrightness;
    // Matching ignores case, so "Dark" and "DARK" both count; any other name falls back to the
    // default.
    const std::string lowered = text::toLower(*name);
    if (lowered == "light")
        return Brightness::light;
    if (lowered == "dark")
        return Brightness::dark;
    return defaultBrightness;
}

SystemOverlayStyle overlayStyleFromJson(const ThemeLookup* theme, json::Element value, Brightness brightness)
{
    const json::Object o = json::requireObject(value, "system_overlay_style");
    auto color = [&](std::string_view key) -> std::optional<Color> {
        const auto member = json::member(o, key);
        return member ? colorFromJson(theme, *member) : std::nullopt;
    };
    // Icons default to the opposite brightness so they contrast with the bar: a light style gets
    // dark icons unless the JSON says otherwise.
    const Brightness opposite = brightness == Brightness::light ? Brightness::dark : Brightness::light;
    SystemOverlayStyle s;
    s.statusBarColor = color("status_bar_color");
    s.systemNavigationBarColor = color("system_navigation_bar_color");
    s.systemNavigationBarDividerColor = color("system_navigation_bar_divider_color");
    s.enforceSystemStatusBarContrast = json::boolAt(o, "enforce_system_status_bar_contrast");
    s.enforceSystemNavigationBarContrast = json::boolAt(o, "enforce_system_navigation_bar_contrast");
    // The bar's own brightness defaults to the given brightness, unlike the icon keys below.
    s.statusBarBrightness = parseBrightness(json::stringAt(o, "status_bar_brightness"), brightness);
    s.statusBarIconBrightness = parseBrightness(json::stringAt(o, "status_bar_icon_brightness"), opposite);
    s.systemNavigationBarIconBrightness = parseBrightness(json::stringAt(o, "system_navigation_bar_icon_brightness"), opposite);
    return s;
}

} // namespace kelvane
