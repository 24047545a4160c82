/*
 * Decodes a theme JSON object into a shared, finished Theme in five passes. baseTheme picks the
 * starting point: a copy of the parent, a seed-generated theme or a swatch theme. themeFromJson
 * then overwrites each setting whose key is present, resolving every colour against that unchanged
 * base. The overlay style is read next, and the iOS-style theme is derived last from the final
 * colour scheme. parseTheme and parseCupertinoTheme feed it an attribute's JSON, and
 * parseThemeMode reads a mode name.
 */
#include "core/theme/theme_json.h"

#include "core/decode/colors.h"
#include "core/decode/text_style.h"
#include "core/util/text.h"

namespace kelvane {
namespace {

// The general colours that a top-level key replaces.
struct GeneralColorKey {
    std::string_view key;
    // A pointer to the GeneralColors field that the key writes, so that one loop in themeFromJson
    // handles all 18 keys.
    Color GeneralColors::*member;
};

constexpr GeneralColorKey kGeneralColorKeys[] = {
    {"splash_color", &GeneralColors::splash},
    {"highlight_color", &GeneralColors::highlight},
    {"hover_color", &GeneralColors::hover},
    {"focus_color", &GeneralColors::focus},
    {"unselected_control_color", &GeneralColors::unselectedControl},
    {"disabled_color", &GeneralColors::disabled},
    {"canvas_color", &GeneralColors::canvas},
    {"scaffold_bgcolor", &GeneralColors::scaffoldBackground},
    {"card_color", &GeneralColors::card},
    {"divider_color", &GeneralColors::divider},
    {"dialog_bgcolor", &GeneralColors::dialogBackground},
    {"indicator_color", &GeneralColors::indicator},
    {"hint_color", &GeneralColors::hint},
    {"shadow_color", &GeneralColors::shadow},
    {"secondary_header_color", &GeneralColors::secondaryHeader},
    {"primary_color", &GeneralColors::primary},
    {"primary_color_light", &GeneralColors::primaryLight},
    {"primary_color_dark", &GeneralColors::primaryDark},
};

// Pass 1 and 2: the theme that the keys build upon.
Theme baseTheme(std::optional<json::Object> object, Brightness brightness, const Theme* parent)
{
    // A parent is copied whole: the seed, swatch, font family and Material 3 keys are not read,
    // and the parent's brightness is kept instead of `brightness`.
    if (parent)
        return *parent;
    std::optional<Color> seed;
    std::optional<std::string> swatchName;
    std::optional<std::string> fontFamily;
    std::optional<bool> useMaterial3;
    if (object) {
        // The seed is resolved with no theme to look colours up in, since none exists yet.
        if (const auto value = json::member(*object, "color_scheme_seed"))
            seed = colorFromJson(nullptr, *value);
        swatchName = json::stringAt(*object, "primary_swatch");
        fontFamily = json::stringAt(*object, "font_family");
        useMaterial3 = json::boolAt(*object, "use_material3");
    }
    // A seed wins over a swatch, and with neither the default seed is used. Material 3 defaults to
    // on for seeded themes and to off for swatch themes.
    if (seed || !swatchName)
        return baseThemeFromSeed(seed.value_or(kDefaultSeedColor), brightness, useMaterial3.value_or(true), std::move(fontFamily));
    const MaterialSwatch* swatch = findMaterialSwatch(*swatchName);
    if (!swatch)
        throw DecodeError("primary_swatch is not a Material swatch name: " + *swatchName);
    return baseThemeFromSwatch(*swatch, brightness, useMaterial3.value_or(false), std::move(fontFamily));
}

} // namespace

TextTheme parseTextTheme(const ThemeLookup* theme, const TextTheme& base, json::Element value)
{
    const json::Object object = json::requireObject(value, "text theme");
    TextTheme out = base;
    for (const TextStyleKey& key : textStyleKeys())
        if (const auto style = json::member(object, key.jsonKey))
            out.set(key.role, textStyleFromJson(theme, *style).value_or(TextStyle{}));
    return out;
}

ThemePtr themeFromJson(std::optional<json::Element> value, Brightness brightness, const Theme* parent)
{
    std::optional<json::Object> object;
    // JSON null counts as an absent value: with no object, the base theme is returned unchanged
    // apart from its overlay style.
    if (value && !value->is_null())
        object = json::requireObject(*value, "theme");

    // Colours of every key resolve against the base, not against a half-built result.
    const Theme base = baseTheme(object, brightness, parent);
    auto theme = std::make_shared<Theme>(base);
    if (!object) {
        // Even with a parent, an absent object gives a theme without an overlay style.
        theme->systemOverlayStyle.reset();
        return theme;
    }
    const json::Object& o = *object;

    // Pass 3: each key present replaces its setting.
    theme->visualDensity = parseVisualDensity(json::stringAt(o, "visual_density"), base.visualDensity).value();
    if (const auto transitions = json::member(o, "page_transitions"))
        theme->pageTransitions = parsePageTransitions(*transitions, base.pageTransitions);
    if (const auto scheme = json::member(o, "color_scheme"))
        theme->colorScheme = parseColorScheme(&base, base.colorScheme, *scheme);
    if (const auto textTheme = json::member(o, "text_theme"))
        theme->textTheme = parseTextTheme(&base, base.textTheme, *textTheme);
    if (const auto primaryTextTheme = json::member(o, "primary_text_theme"))
        theme->primaryTextTheme = parseTextTheme(&base, base.primaryTextTheme, *primaryTextTheme);
    for (const GeneralColorKey& key : kGeneralColorKeys)
        if (const auto member = json::member(o, key.key))
            if (const auto color = colorFromJson(&base, *member))
                theme->colors.*key.member = *color;

    for (const ComponentThemeSpec& spec : componentThemeSpecs()) {
        const auto member = json::member(o, spec.key);
        if (!member)
            continue;
        const std::string key(spec.key);
        // Button-kind keys go to buttonThemes and are decoded on their own. Other component keys
        // are merged onto the base's component theme for that key, or onto an empty one when the
        // base has none.
        if (isButtonKindTheme(spec.key)) {
            theme->buttonThemes[key] = buttonThemeStyleFromJson(spec.key, &base, *member);
        } else {
            const ComponentTheme* inherited = base.component(spec.key);
            theme->componentThemes[key] = parseComponentTheme(spec, &base, inherited ? *inherited : ComponentTheme{}, *member);
        }
    }

    // Pass 4: the overlay style lives in the extension slot, present only when given.
    theme->systemOverlayStyle.reset();
    if (const auto overlay = json::member(o, "system_overlay_style"))
        theme->systemOverlayStyle = overlayStyleFromJson(&base, *overlay, theme->brightness);

    // Pass 5: the iOS-style theme follows the final colour scheme.
    theme->cupertino = fixCupertinoTheme(*theme);
    return theme;
}

ThemePtr parseTheme(const Control& control, std::string_view attribute, Brightness brightness, const Theme* parent)
{
    return themeFromJson(json::parseAttribute(control, attribute), brightness, parent);
}

CupertinoTheme parseCupertinoTheme(const Control& control, std::string_view attribute, Brightness brightness)
{
    // Decodes a whole theme without a parent only to derive its iOS-style part.
    return fixCupertinoTheme(*parseTheme(control, attribute, brightness));
}

std::optional<ThemeMode> parseThemeMode(std::optional<std::string_view> value)
{
    if (!value)
        return std::nullopt;
    const std::string lowered = text::toLower(*value);
    if (lowered == "system")
        return ThemeMode::system;
    if (lowered == "light")
        return ThemeMode::light;
    if (lowered == "dark")
        return ThemeMode::dark;
    return std::nullopt;
}

} // namespace kelvane
