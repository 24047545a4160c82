/*
 * Decodes a component theme's JSON object into a ComponentTheme, and a button-kind theme's object
 * into a ButtonStyle. parseComponentTheme walks the spec's member list. It decodes each present
 * member by its kind through decodeMember and stores it over a copy of the base theme. For the
 * tabs theme it then derives an underline indicator from the merged members.
 * buttonThemeStyleFromJson reads named keys directly. It pairs enabled and disabled values into
 * state values and derives the overlay from per-state colours, an overlay colour or the
 * foreground.
 */
#include "core/theme/component_theme.h"

#include "core/decode/animation.h"
#include "core/decode/borders.h"
#include "core/decode/box.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/decode/icons.h"
#include "core/decode/locale.h"
#include "core/decode/text_style.h"

namespace kelvane {
namespace {

using K = ThemeValueKind;
// Overlay opacities of a button's foreground colour while pressed, hovered and focused.
constexpr double kPressedOverlayOpacity = 0.1;
constexpr double kHoveredOverlayOpacity = 0.08;
constexpr double kFocusedOverlayOpacity = 0.1;

// The tab indicator as an underline, when none of its parts is given: 2 px, rounded top corners.
constexpr double kUnderlineWidth = 2.0;
constexpr double kUnderlineTopRadius = 2.0;

// Decodes one member by its kind into the matching ThemeValue alternative, or gives nullopt when
// the decoder yields nothing. Colours and styles that name theme colours resolve against `theme`,
// which may be null.
std::optional<ThemeValue> decodeMember(ThemeValueKind kind, const ThemeLookup* theme, json::Element v)
{
    // Wraps an optional decoder result: an empty result becomes nullopt, and a present one is
    // moved into the variant.
    auto some = [](auto&& value) -> std::optional<ThemeValue> {
        if (!value)
            return std::nullopt;
        return ThemeValue(std::move(*value));
    };
    switch (kind) {
    case K::color: return some(colorFromJson(theme, v));
    case K::number: return some(json::toDouble(v));
    case K::flag: return some(json::toBool(v));
    // Names always give a value, because the text is stored as written, so even an unusable string
    // sets the member.
    case K::name: return ThemeValue(json::toText(v));
    case K::density: return some(parseVisualDensity(json::toText(v)));
    case K::cursor: return some(parseMouseCursor(json::toText(v)));
    case K::icon: return some(parseIcon(json::toText(v)));
    case K::insets: return some(edgeInsetsFromJson(v));
    case K::shape: return some(outlinedBorderFromJson(v));
    case K::borderRadius: return some(borderRadiusFromJson(v));
    case K::constraints: return some(boxConstraintsFromJson(v));
    case K::size: return some(sizeFromJson(v));
    case K::alignment: return some(alignmentFromJson(v));
    case K::offset: return some(offsetFromJson(v));
    case K::decoration: return some(boxDecorationFromJson(theme, v, nullptr));
    case K::shadows: return some(boxShadowsFromJson(theme, v));
    case K::locale: return some(localeFromJson(v));
    case K::duration: return some(durationFromJson(v));
    case K::textStyle: return some(textStyleFromJson(theme, v));
    case K::borderSide: return some(borderSideFromJson(theme, v));
    case K::stateColor: return some(stateColorFromJson(theme, v));
    case K::stateNumber: return some(stateDoubleFromJson(v));
    case K::stateFlag: return some(stateBoolFromJson(v));
    case K::stateCursor: return some(stateCursorFromJson(v));
    case K::stateIcon: return some(stateIconFromJson(v));
    case K::stateBorderSide: return some(stateBorderSideFromJson(theme, v));
    case K::stateTextStyle: return some(stateTextStyleFromJson(theme, v));
    case K::stateShape: return some(stateShapeFromJson(v));
    case K::stateInsets: return some(stateInsetsFromJson(v));
    case K::stateSize: return some(stateSizeFromJson(v));
    case K::buttonStyle: return some(buttonStyleFromJson(theme, v));
    case K::menuStyle: return some(menuStyleFromJson(theme, v));
    case K::colorScheme:
        // A nested colour scheme starts from every role the theme already sets, or from an empty
        // scheme when there is no theme. The JSON then replaces only the roles it names.
        return ThemeValue(parseColorScheme(theme, theme ? colorSchemeOf(*theme) : ColorScheme{}, v));
    }
    // Reached only for a kind value outside the enumerators handled by the switch.
    return std::nullopt;
}

// When any part of the tab indicator is given, the indicator is an underline whose other parts
// take their defaults: rounded top corners, 2 px in the indicator (else the primary) colour.
void deriveTabIndicator(ComponentTheme& tabs, const ThemeLookup* theme)
{
    // Reads the merged theme, so parts inherited from the base count as given just as parts from
    // this JSON do.
    const BorderRadius* radius = tabs.get<BorderRadius>("indicator_border_radius");
    const BorderSide* side = tabs.get<BorderSide>("indicator_border_side");
    const EdgeInsets* insets = tabs.get<EdgeInsets>("indicator_padding");
    if (!radius && !side && !insets)
        return;
    UnderlineTabIndicator underline;
    // Without a given radius, the first two corners are circular with radius 2 and the last two
    // are zero.
    underline.borderRadius = radius ? *radius
                                    : BorderRadius{Radius::circular(kUnderlineTopRadius), Radius::circular(kUnderlineTopRadius),
                                                   Radius{}, Radius{}};
    if (side) {
        underline.borderSide = *side;
    } else {
        // The colour comes from the tabs theme's own indicator colour, else the primary role of
        // `theme`, else a default-constructed Color when neither exists.
        const Color* indicator = tabs.get<Color>("indicator_color");
        underline.borderSide.color =
            indicator ? *indicator : (theme ? theme->color(ColorRole::primary) : std::nullopt).value_or(Color{});
        underline.borderSide.width = kUnderlineWidth;
    }
    // A missing padding becomes default EdgeInsets, and insert_or_assign then replaces any
    // "indicator" member already held.
    underline.insets = insets ? *insets : EdgeInsets{};
    tabs.set("indicator", underline);
}

// A colour member resolved against `theme`: nullopt when the key is absent, otherwise whatever
// colorFromJson gives.
std::optional<Color> colorAt(json::Object o, std::string_view key, const ThemeLookup* theme)
{
    const auto value = json::member(o, key);
    return value ? colorFromJson(theme, *value) : std::nullopt;
}

// The member `key` decoded by `decode`, or nullopt when absent or null.
template <class Decode>
auto decodeAt(json::Object object, std::string_view key, Decode&& decode) -> decltype(decode(std::declval<json::Element>()))
{
    if (const auto value = json::member(object, key))
        return decode(*value);
    return std::nullopt;
}

// `disabled` while disabled and `enabled` otherwise; either may be unset, and then the button
// kind's default applies in those states. None when both are unset.
template <class T>
std::optional<StateValue<T>> enabledDisabled(std::optional<T> enabled, std::optional<T> disabled)
{
    // Both absent leaves the style field unset. One present still builds both entries, with the
    // other holding nullopt.
    if (!enabled && !disabled)
        return std::nullopt;
    StateValue<T> out;
    // The disabled entry is pushed before the default-key entry.
    out.entries.push_back({"disabled", ControlState::disabled, disabled});
    out.entries.push_back({std::string(kDefaultStateKey), std::nullopt, enabled});
    return out;
}

// One entry per interactive state, in the order pressed, hovered, focused. A state whose colour is
// nullopt stays in the list unset.
StateColor overlayFrom(std::optional<Color> pressed, std::optional<Color> hovered, std::optional<Color> focused)
{
    StateColor out;
    out.entries.push_back({"pressed", ControlState::pressed, pressed});
    out.entries.push_back({"hovered", ControlState::hovered, hovered});
    out.entries.push_back({"focused", ControlState::focused, focused});
    return out;
}

} // namespace

// Starts from a copy of `base` and replaces only members that are present and decode. A member
// absent from the JSON, or one whose decoder yields nothing, keeps the base value.
ComponentTheme parseComponentTheme(const ComponentThemeSpec& spec, const ThemeLookup* theme, const ComponentTheme& base,
                                   json::Element value)
{
    // A non-object value stops here, with spec.key passed along for the error.
    const json::Object object = json::requireObject(value, spec.key);
    ComponentTheme out = base;
    for (const ThemeMemberSpec& member : spec.members) {
        const auto element = json::member(object, member.key);
        if (!element)
            continue;
        if (auto decoded = decodeMember(member.kind, theme, *element))
            out.set(std::string(member.key), std::move(*decoded));
    }
    // Runs after every member is merged, so the derived indicator sees both base and JSON parts.
    if (spec.key == "tabs_theme")
        deriveTabIndicator(out, theme);
    return out;
}

// Builds a fresh style rather than merging into a base, so every field whose key is absent stays
// unset.
ButtonStyle buttonThemeStyleFromJson(std::string_view key, const ThemeLookup* theme, json::Element value)
{
    const json::Object o = json::requireObject(value, key);
    ButtonStyle s;
    // Kept in a local because the overlay fallback below reuses the enabled foreground.
    const auto foreground = colorAt(o, "foreground_color", theme);
    s.foregroundColor = enabledDisabled(foreground, colorAt(o, "disabled_foreground_color", theme));
    s.backgroundColor = enabledDisabled(colorAt(o, "bgcolor", theme), colorAt(o, "disabled_bgcolor", theme));
    s.iconColor = enabledDisabled(colorAt(o, "icon_color", theme), colorAt(o, "disabled_icon_color", theme));
    // A single colour applies to every state.
    if (const auto shadow = colorAt(o, "shadow_color", theme))
        s.shadowColor = StateColor::all(shadow);
    if (const auto tint = colorAt(o, "surface_tint_color", theme))
        s.surfaceTintColor = StateColor::all(tint);

    // The overlay: the icon button names each state's colour; the others derive it from one colour.
    const auto overlay = colorAt(o, "overlay_color", theme);
    const auto highlight = colorAt(o, "highlight_color", theme);
    const auto hover = colorAt(o, "hover_color", theme);
    const auto focus = colorAt(o, "focus_color", theme);
    // Per-state colours win. If any of the three is given, each missing one stays unset and
    // overlay_color is ignored.
    if (highlight || hover || focus) {
        s.overlayColor = overlayFrom(highlight, hover, focus);
    } else if (overlay && overlay->alpha() == 0) {
        s.overlayColor = StateColor::all(overlay);
    } else if (const auto base = overlay ? overlay : foreground) {
        s.overlayColor = overlayFrom(base->withOpacity(kPressedOverlayOpacity), base->withOpacity(kHoveredOverlayOpacity),
                                     base->withOpacity(kFocusedOverlayOpacity));
    }

    if (const auto elevation = json::doubleAt(o, "elevation"))
        s.elevation = StateDouble::all(elevation);
    if (const auto iconSize = json::doubleAt(o, "icon_size"))
        s.iconSize = StateDouble::all(iconSize);
    if (auto padding = decodeAt(o, "padding", [](json::Element e) { return edgeInsetsFromJson(e); }))
        s.padding = StateInsets::all(padding);
    if (auto shape = decodeAt(o, "shape", [](json::Element e) { return outlinedBorderFromJson(e); }))
        s.shape = StateShape::all(shape);
    if (auto textStyle = decodeAt(o, "text_style", [theme](json::Element e) { return textStyleFromJson(theme, e); }))
        s.textStyle = StateTextStyle::all(std::move(textStyle));
    if (auto side = decodeAt(o, "border_side", [theme](json::Element e) { return borderSideFromJson(theme, e); }))
        s.side = StateBorderSide::all(side);
    // Cursors use the same enabled/disabled pairing as the colours, with each name read through
    // parseMouseCursor.
    const auto enabledCursor = parseMouseCursor(json::stringAt(o, "enabled_mouse_cursor"));
    const auto disabledCursor = parseMouseCursor(json::stringAt(o, "disabled_mouse_cursor"));
    s.mouseCursor = enabledDisabled(enabledCursor, disabledCursor);
    // duration_cast to milliseconds truncates toward zero before the count is narrowed to int.
    if (const auto duration = decodeAt(o, "animation_duration", [](json::Element e) { return durationFromJson(e); }))
        s.animationDurationMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(*duration).count());
    // These fields take the decoder's optional directly, without a state wrapper, so an absent key
    // leaves them unset.
    s.alignment = decodeAt(o, "alignment", [](json::Element e) { return alignmentFromJson(e); });
    s.enableFeedback = json::boolAt(o, "enable_feedback");
    s.visualDensity = parseVisualDensity(json::stringAt(o, "visual_density"));
    // One decoder is shared by the three size keys.
    auto size = [](json::Element e) { return sizeFromJson(e); };
    s.fixedSize = decodeAt(o, "fixed_size", size);
    s.minimumSize = decodeAt(o, "minimum_size", size);
    s.maximumSize = decodeAt(o, "maximum_size", size);
    return s;
}

} // namespace kelvane
