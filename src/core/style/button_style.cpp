/*
 * Decodes a button style object, and separately a menu style object, into per-state style values.
 * Each member is looked up by key and passed to the matching state decoder in state_parsers; for
 * buttons, the button kind's defaults go along as fallbacks. The theme pointer reaches every
 * colour, border-side and text-style decoder, and a side that names no colour takes
 * defaultSideColor. A member missing from the object leaves its field unset. parseButtonStyle and
 * parseMenuStyle only fetch the control's attribute through json::fromAttribute and hand the
 * element to the JSON decoders.
 */
#include "core/style/button_style.h"

#include "core/decode/geometry.h"

namespace kelvane {
namespace {

// Last resort of defaultSideColor: used when there is no theme, or when the theme gives neither an
// outline nor an on-surface colour.
constexpr Color kBlack = Color::fromArgb(0xFF000000u);

// The member `key` decoded by `decode`, or nullopt when absent or null.
template <class Decode>
auto memberWith(json::Object object, std::string_view key, Decode&& decode) -> decltype(decode(std::declval<json::Element>()))
{
    // The return type is whatever `decode` returns, so every lambda passed here must return an
    // optional-like type that std::nullopt converts to, or this function will not compile.
    if (const auto value = json::member(object, key))
        return decode(*value);
    return std::nullopt;
}

} // namespace

Color defaultSideColor(const ThemeLookup* theme)
{
    // A null theme is accepted and skips both role lookups.
    if (!theme)
        return kBlack;
    if (const auto outline = theme->color(ColorRole::outline))
        return *outline;
    return theme->color(ColorRole::onSurface).value_or(kBlack);
}

std::optional<ButtonStyle> buttonStyleFromJson(const ThemeLookup* theme, json::Element value, const ButtonStyleDefaults& d)
{
    if (value.is_null())
        return std::nullopt;
    const json::Object o = json::requireObject(value, "button style");
    // Binds the object and the theme so that each colour member below supplies only its key and
    // its fallback from the defaults.
    auto color = [&](std::string_view key, std::optional<Color> fallback) {
        return memberWith(o, key, [&](json::Element e) { return stateColorFromJson(theme, e, fallback); });
    };
    ButtonStyle s;
    s.foregroundColor = color("color", d.foregroundColor);
    s.backgroundColor = color("bgcolor", d.backgroundColor);
    s.overlayColor = color("overlay_color", d.overlayColor);
    s.shadowColor = color("shadow_color", d.shadowColor);
    s.surfaceTintColor = color("surface_tint_color", d.surfaceTintColor);
    // ButtonStyleDefaults has no icon colour of its own, so icon_color falls back on the
    // foreground default.
    s.iconColor = color("icon_color", d.foregroundColor);
    // Passing 0.0 as the missing-number value makes an elevation item that is not a number decode
    // as 0.0 rather than as nothing.
    s.elevation = memberWith(o, "elevation", [&](json::Element e) { return stateDoubleFromJson(e, 0.0, d.elevation); });
    s.iconSize = memberWith(o, "icon_size", [](json::Element e) { return stateDoubleFromJson(e); });
    s.padding = memberWith(o, "padding", [&](json::Element e) { return stateInsetsFromJson(e, d.padding); });
    // The default side colour is looked up in the theme only when a "side" member is present.
    s.side = memberWith(o, "side", [&](json::Element e) { return stateBorderSideFromJson(theme, e, defaultSideColor(theme), d.side); });
    s.shape = memberWith(o, "shape", [&](json::Element e) { return stateShapeFromJson(e, d.shape); });
    s.textStyle = memberWith(o, "text_style", [&](json::Element e) { return stateTextStyleFromJson(theme, e); });
    s.mouseCursor = memberWith(o, "mouse_cursor", [](json::Element e) { return stateCursorFromJson(e); });
    // animation_duration is a plain number, not a per-state value; if json::toInt cannot read it,
    // animationDurationMs stays unset.
    if (const auto ms = json::member(o, "animation_duration"))
        if (const auto n = json::toInt(*ms))
            s.animationDurationMs = int(*n);
    s.alignment = memberWith(o, "alignment", [](json::Element e) { return alignmentFromJson(e); });
    s.enableFeedback = json::boolAt(o, "enable_feedback");
    s.visualDensity = parseVisualDensity(json::stringAt(o, "visual_density"));
    // fixedSize, minimumSize and maximumSize are never set by this function.
    return s;
}

// The "style" attribute name is fixed here. The defaults are captured by reference and forwarded
// unchanged to buttonStyleFromJson.
std::optional<ButtonStyle> parseButtonStyle(const ThemeLookup* theme, const Control& control, const ButtonStyleDefaults& defaults)
{
    return json::fromAttribute(control, "style",
                               [&](json::Element value) { return buttonStyleFromJson(theme, value, defaults); });
}

// Follows the same pattern as the button style, but with no per-kind defaults, so no member has a
// fallback.
std::optional<MenuStyle> menuStyleFromJson(const ThemeLookup* theme, json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    const json::Object o = json::requireObject(value, "menu style");
    auto color = [&](std::string_view key) {
        return memberWith(o, key, [&](json::Element e) { return stateColorFromJson(theme, e); });
    };
    MenuStyle s;
    s.backgroundColor = color("bgcolor");
    s.shadowColor = color("shadow_color");
    s.surfaceTintColor = color("surface_tint_color");
    // As for buttons, an elevation item that is not a number reads as 0.0.
    s.elevation = memberWith(o, "elevation", [](json::Element e) { return stateDoubleFromJson(e, 0.0); });
    s.padding = memberWith(o, "padding", [](json::Element e) { return stateInsetsFromJson(e); });
    // The default side colour still comes from the theme, but no fallback side is passed.
    s.side = memberWith(o, "side", [&](json::Element e) { return stateBorderSideFromJson(theme, e, defaultSideColor(theme)); });
    s.shape = memberWith(o, "shape", [](json::Element e) { return stateShapeFromJson(e); });
    s.mouseCursor = memberWith(o, "mouse_cursor", [](json::Element e) { return stateCursorFromJson(e); });
    s.alignment = memberWith(o, "alignment", [](json::Element e) { return alignmentFromJson(e); });
    return s;
}

// Unlike parseButtonStyle, the caller chooses the attribute, since menus and dropdowns may keep
// their menu style under different names.
std::optional<MenuStyle> parseMenuStyle(const ThemeLookup* theme, const Control& control, std::string_view attribute)
{
    return json::fromAttribute(control, attribute, [theme](json::Element value) { return menuStyleFromJson(theme, value); });
}

} // namespace kelvane
