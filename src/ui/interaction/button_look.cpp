/*
 * Turns a button kind's Material 3 defaults and an optional per-state button style into one
 * ButtonLook for a skin's current states, and hands that look to the skin. statesOf reads the
 * states off a skin's properties, and watchStates connects the matching change signals so the
 * caller can resolve the look again. resolveButtonLook works in two passes: first the kind's
 * defaults, adjusted for disabled and the state layer, then each style key resolved for the
 * states. applyContainerLook then writes the container part as skin properties. mergeStyles and
 * styleDefaultsOf prepare the style inputs, and tintedSurface and radiusOf turn elevation and
 * shape into a colour and a radius.
 */
#include "ui/interaction/button_look.h"

#include "ui/element/control_element.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

#include <cmath>

namespace kelvane::ui {
namespace {

constexpr Color kBlack = Color::fromArgb(0xFF000000u);
constexpr Color kTransparent = Color::fromArgb(0x00000000u);

// A theme colour for the role, or `fallback` (black unless one is given) when the theme leaves the
// role unset.
Color role(const Theme& theme, ColorRole r, Color fallback = kBlack) { return theme.color(r).value_or(fallback); }

// The state layer's opacity: pressed, then focused, then hovered, as Material 3 orders them.
double stateLayerOpacity(ControlStates s)
{
    // Disabled comes before every other state, so a disabled control shows no state layer even
    // while pressed or hovered. Otherwise the first state found in this order gives the opacity,
    // so a pressed and hovered control takes the pressed figure.
    if (s.has(ControlState::disabled))
        return 0;
    if (s.has(ControlState::pressed))
        return m3::kPressedStateLayerOpacity;
    if (s.has(ControlState::focused))
        return m3::kFocusStateLayerOpacity;
    if (s.has(ControlState::hovered))
        return m3::kHoverStateLayerOpacity;
    return 0;
}

template <class T>
std::optional<T> resolved(const std::optional<StateValue<T>>& value, ControlStates states)
{
    // An absent key stays absent, and a present key may still resolve to nothing for these states;
    // in both cases the caller keeps its own default.
    return value ? value->resolve(states) : std::nullopt;
}

} // namespace

Color themeRole(const ControlElement& element, ColorRole role)
{
    // Prefers the element theme's own colour, and falls back to the theme object's role colour,
    // converted from its rgba, only when there is none.
    if (auto own = element.theme().color(role))
        return *own;
    return Color::fromArgb(element.themeObject()->role(role).rgba());
}

ControlStates statesOf(const QQuickItem* skin)
{
    ControlStates s;
    // A null skin gives the empty set, which resolves like an enabled, idle control.
    if (!skin)
        return s;
    if (skin->property("hovered").toBool())
        s = s.with(ControlState::hovered);
    // Either property counts as pressed, since a skin may expose one or the other; a property the
    // skin lacks reads as an invalid variant, whose toBool is false.
    if (skin->property("down").toBool() || skin->property("pressed").toBool())
        s = s.with(ControlState::pressed);
    if (skin->property("visualFocus").toBool())
        s = s.with(ControlState::focused);
    if (skin->property("checked").toBool())
        s = s.with(ControlState::selected);
    if (!skin->isEnabled())
        s = s.with(ControlState::disabled);
    return s;
}

void applyContainerLook(QQuickItem* skin, const ButtonLook& look)
{
    // Every container field is written on each call, so the skin always receives the whole look
    // even when only one state changed.
    setSkinProperty(skin, "fillColor", look.background);
    setSkinProperty(skin, "overlayColor", look.overlay);
    setSkinProperty(skin, "rippleColor", look.ripple);
    setSkinProperty(skin, "shadowColor", look.shadow);
    setSkinProperty(skin, "elevation", look.elevation);
    setSkinProperty(skin, "borderWidth", look.borderWidth);
    setSkinProperty(skin, "borderColor", look.borderColor);
    setSkinProperty(skin, "shapeRadius", look.radius);
    setSkinProperty(skin, "leftPadding", look.padding.left);
    setSkinProperty(skin, "topPadding", look.padding.top);
    setSkinProperty(skin, "rightPadding", look.padding.right);
    setSkinProperty(skin, "bottomPadding", look.padding.bottom);
}

void watchStates(QQuickItem* skin, const std::function<void()>& changed)
{
    // Only signals the skin's meta-object declares are connected, so a skin without, say,
    // pressedChanged is simply skipped for that signal.
    for (const char* signal : {"hoveredChanged()", "downChanged()", "pressedChanged()", "visualFocusChanged()",
                               "checkedChanged()", "enabledChanged()"})
        if (skin->metaObject()->indexOfSignal(signal) >= 0)
            SignalRelay::connect(skin, signal, changed);
}

std::optional<ButtonStyle> mergeStyles(const std::optional<ButtonStyle>& over, const std::optional<ButtonStyle>& under)
{
    // With only one side present, that side is returned as it is; with neither, nullopt.
    if (!over || !under)
        return over ? over : under;
    ButtonStyle out = *over;
    // Fills a member only when `over` leaves it unset, so `over` wins key by key; an `over` key
    // that is set but resolves to nothing for some state still hides `under`'s.
    auto take = [](auto& into, const auto& from) {
        if (!into)
            into = from;
    };
    take(out.foregroundColor, under->foregroundColor);
    take(out.backgroundColor, under->backgroundColor);
    take(out.overlayColor, under->overlayColor);
    take(out.shadowColor, under->shadowColor);
    take(out.surfaceTintColor, under->surfaceTintColor);
    take(out.iconColor, under->iconColor);
    take(out.elevation, under->elevation);
    take(out.iconSize, under->iconSize);
    take(out.padding, under->padding);
    take(out.side, under->side);
    take(out.shape, under->shape);
    take(out.textStyle, under->textStyle);
    take(out.mouseCursor, under->mouseCursor);
    take(out.animationDurationMs, under->animationDurationMs);
    take(out.alignment, under->alignment);
    return out;
}

ButtonStyleDefaults styleDefaultsOf(const Theme& theme, const ButtonKindLook& kind)
{
    ButtonStyleDefaults d;
    d.foregroundColor = kind.foreground;
    d.backgroundColor = kind.background;
    // The default overlay is the kind's foreground at the hover state-layer opacity (8 %).
    d.overlayColor = kind.foreground.withOpacity(m3::kHoverStateLayerOpacity);
    d.shadowColor = role(theme, ColorRole::shadow);
    // The tint falls back to the primary colour, and that to black, when the theme sets neither.
    d.surfaceTintColor = role(theme, ColorRole::surfaceTint, role(theme, ColorRole::primary));
    d.elevation = kind.elevation;
    d.padding = kind.padding;
    d.side = kind.side;
    d.shape = kind.shape;
    return d;
}

Color tintedSurface(Color surface, std::optional<Color> tint, double elevation)
{
    // The tint's opacity at each elevation level's dp, linear in between.
    constexpr std::pair<double, double> kTintAt[] = {{0, 0}, {1, 0.05}, {3, 0.08}, {6, 0.11}, {8, 0.12}, {12, 0.14}};
    // Without a tint, at an elevation of zero or below, or with a fully transparent tint, the
    // surface comes back unchanged.
    if (!tint || elevation <= 0 || tint->alpha() == 0)
        return surface;
    // Elevations above the last entry (12) keep its opacity of 0.14.
    double opacity = kTintAt[std::size(kTintAt) - 1].second;
    // Finds the first level at or above the elevation and interpolates from the level before it:
    // elevation 2 lies between (1, 0.05) and (3, 0.08), giving 0.05 + 0.03 × 1 / 2 = 0.065.
    for (std::size_t i = 1; i < std::size(kTintAt); ++i)
        if (elevation <= kTintAt[i].first) {
            const auto [e0, o0] = kTintAt[i - 1];
            const auto [e1, o1] = kTintAt[i];
            opacity = o0 + (o1 - o0) * (elevation - e0) / (e1 - e0);
            break;
        }
    // The tint's own alpha scales the opacity: a tint at alpha 128 at elevation 3 gives 0.08 × 128
    // / 255 ≈ 0.040.
    opacity *= tint->alpha() / 255.0;
    auto mix = [opacity](std::uint8_t under, std::uint8_t over) {
        // A linear blend per channel, rounded: at opacity 0.065, surface 200 and tint 100 give 200
        // − 6.5 = 193.5, which lround makes 194.
        return std::uint8_t(std::lround(under + (over - under) * opacity));
    };
    // Takes one byte of the ARGB word: shift 16 is red, 8 green and 0 blue; the result keeps the
    // surface's alpha.
    const auto channel = [](Color c, int shift) { return std::uint8_t(c.argb >> shift); };
    return Color::fromRgba(mix(channel(surface, 16), channel(*tint, 16)), mix(channel(surface, 8), channel(*tint, 8)),
                           mix(channel(surface, 0), channel(*tint, 0)), surface.alpha());
}

double radiusOf(const OutlinedBorderShape& shape)
{
    switch (shape.kind) {
    case OutlinedBorderShape::Kind::stadium:
    case OutlinedBorderShape::Kind::circle:
        // -1 tells the skin to use half the height, for stadiums and circles alike.
        return -1;
    default:
        // Every other shape takes the top-left corner's horizontal radius for all four corners.
        return shape.radius.topLeft.x;
    }
}

ButtonLook resolveButtonLook(const Theme& theme, const ButtonKindLook& kind, const std::optional<ButtonStyle>& style,
                             ControlStates states)
{
    const bool disabled = states.has(ControlState::disabled);
    // On-surface (black if unset) is the base of each disabled colour below: content at 38 %
    // unless the kind names its own disabled colour, containers and borders at 12 %.
    const Color onSurface = role(theme, ColorRole::onSurface);

    // Pass 1: the kind's Material 3 look in these states.
    Color foreground =
        disabled ? kind.disabledForeground.value_or(onSurface.withOpacity(m3::kDisabledContentOpacity)) : kind.foreground;
    Color background = kind.background;
    // A flat kind's transparent background stays transparent when disabled; a filled kind's turns
    // on-surface at 12 %.
    if (disabled && background.alpha() != 0)
        background = onSurface.withOpacity(m3::kDisabledContainerOpacity);
    double elevation = disabled ? 0 : kind.elevation;
    // The hover elevation holds only while hovered and not pressed, so a press drops the button
    // back to its resting elevation.
    if (!disabled && states.has(ControlState::hovered) && !states.has(ControlState::pressed))
        elevation = kind.hoverElevation;
    // The state layer starts from the kind's own foreground, not the disabled one; its opacity is
    // 0 when idle or disabled.
    Color overlay = kind.foreground.withOpacity(stateLayerOpacity(states));
    std::optional<BorderSide> side = kind.side;
    if (side && disabled)
        side->color = onSurface.withOpacity(m3::kDisabledContainerOpacity);
    EdgeInsets padding = kind.padding;
    OutlinedBorderShape shape = kind.shape;
    Color shadow = role(theme, ColorRole::shadow);
    Color icon = foreground;
    std::optional<Color> surfaceTint;

    // Pass 2: what the style sets, key by key for these states. An overlay colour from the style
    // is drawn as given in the interactive states.
    ButtonLook look;
    if (style) {
        if (auto c = resolved(style->foregroundColor, states))
            foreground = *c;
        // Set whenever a style is present, so the icon follows a styled foreground even when
        // iconColor is unset.
        icon = resolved(style->iconColor, states).value_or(foreground);
        if (auto c = resolved(style->backgroundColor, states))
            background = *c;
        // A tint the style names rises with the elevation the look ends with (below).
        if (auto c = resolved(style->surfaceTintColor, states))
            surfaceTint = *c;
        if (style->overlayColor) {
            const bool interactive = states.has(ControlState::hovered) || states.has(ControlState::pressed) ||
                                     states.has(ControlState::focused);
            // A style's overlay replaces the kind's state layer outright: it is transparent
            // outside hover, press and focus, and inside them it is used at the style's colour
            // with no state-layer opacity applied.
            overlay = interactive ? style->overlayColor->resolve(states).value_or(kTransparent) : kTransparent;
        }
        if (auto c = resolved(style->shadowColor, states))
            shadow = *c;
        if (auto e = resolved(style->elevation, states))
            elevation = *e;
        if (auto p = resolved(style->padding, states))
            padding = *p;
        // A style's border replaces the kind's, and may resolve to no border at all for these
        // states.
        if (style->side)
            side = style->side->resolve(states);
        if (auto s = resolved(style->shape, states))
            shape = *s;
        look.textStyle = resolved(style->textStyle, states);
        look.iconSize = resolved(style->iconSize, states);
        // Animation duration and alignment are copied as they are, not resolved per state.
        look.animationMs = style->animationDurationMs;
        look.alignment = style->alignment;
    }
    look.foreground = toQColor(foreground);
    look.icon = toQColor(icon);
    // The tint rises with the final elevation, but a disabled control is never tinted, and without
    // a style tint the background stays as resolved.
    look.background = toQColor(tintedSurface(background, surfaceTint, disabled ? 0 : elevation));
    look.overlay = toQColor(overlay);
    // The ripple is the kind's splash first, else the style's overlay as it resolves for a
    // pressed-only state, else the foreground at the pressed opacity (12 %).
    if (kind.splash)
        look.ripple = toQColor(*kind.splash);
    else if (style && style->overlayColor)
        look.ripple = toQColor(style->overlayColor->resolve(ControlStates{ControlState::pressed}).value_or(kTransparent));
    else
        look.ripple = toQColor(foreground.withOpacity(m3::kPressedStateLayerOpacity));
    look.shadow = toQColor(shadow);
    look.elevation = elevation;
    look.padding = padding;
    // Without a border side, the width is 0 and the colour transparent.
    look.borderWidth = side ? side->width : 0;
    look.borderColor = side ? toQColor(side->color) : QColor(Qt::transparent);
    look.radius = radiusOf(shape);
    return look;
}

} // namespace kelvane::ui
