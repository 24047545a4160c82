#pragma once
// The look of a pressable control in its current interaction state: the kind's Material 3
// defaults (disabled content and container opacities, the state layer's opacity per state, the
// raised elevation while hovered) with the control's button style ("style", decoded by
// parseButtonStyle) resolved over them, key by key in the style's order.
//
// Every control that takes a button style uses it: the buttons, and later segments, chips, tiles,
// dialog actions. The element resolves the look whenever its skin's state changes (StateWatcher)
// and hands the result to the skin, which only draws it.

#include "core/style/button_style.h"
#include "core/theme/theme.h"

#include <QColor>
#include <QQuickItem>

#include <functional>
#include <optional>

namespace kelvane::ui {

class ControlElement;

// What a kind looks like before any style: its colours and numbers in the enabled, idle state.
struct ButtonKindLook {
    Color foreground;
    Color background; // transparent for the flat kinds
    std::optional<Color> disabledForeground; // Material's on-surface at 38 % when unset
    double elevation = 0;
    double hoverElevation = 0; // the raised kinds lift by one level under the pointer
    EdgeInsets padding;
    std::optional<BorderSide> side;
    OutlinedBorderShape shape{OutlinedBorderShape::Kind::stadium, {}};
    std::optional<Color> splash; // the press splash, when the kind names one apart from the state layer
};

// One state's look, ready for a skin.
struct ButtonLook {
    QColor foreground;
    QColor icon;
    QColor background;
    QColor overlay; // the state layer, its opacity included (transparent when idle)
    QColor ripple;  // the press splash
    QColor shadow;
    double elevation = 0;
    EdgeInsets padding;
    double borderWidth = 0;
    QColor borderColor;
    double radius = -1; // -1: a stadium (half the height)
    std::optional<TextStyle> textStyle;
    std::optional<double> iconSize;
    std::optional<int> animationMs;
    std::optional<Alignment> alignment; // of the content in the button; centred when unset
};

// The interaction states of a skin rooted in a QtQuick.Templates control: hovered, pressed
// ("down"), focused ("visualFocus"), selected ("checked"), disabled (not "enabled").
[[nodiscard]] ControlStates statesOf(const QQuickItem* skin);

// The look for `states`: the kind's defaults with Material 3's disabled and state-layer rules,
// then each member the style sets, resolved for `states`. O(number of style keys).
[[nodiscard]] ButtonLook resolveButtonLook(const Theme& theme, const ButtonKindLook& kind,
                                           const std::optional<ButtonStyle>& style, ControlStates states);

// The per-kind defaults handed to parseButtonStyle, from a kind's look.
[[nodiscard]] ButtonStyleDefaults styleDefaultsOf(const Theme& theme, const ButtonKindLook& kind);

// A surface of colour `surface` raised to `elevation` under a surface tint: Material 3 lays the
// tint over the surface at an opacity that grows with the elevation (5 % at level 1 to 14 % at
// level 5). Without a tint, or at elevation 0, the surface as it is. O(1).
[[nodiscard]] Color tintedSurface(Color surface, std::optional<Color> tint, double elevation);

// The corner radius a skin draws for `shape` at the given height (-1 for a stadium).
[[nodiscard]] double radiusOf(const OutlinedBorderShape& shape);

// A state-dependent value built by a kind from its own attributes (an icon button's "hoverColor",
// a floating button's "hoverElevation"): the entries given, tried in order, then `fallback`.
template <class T>
[[nodiscard]] std::optional<StateValue<T>> perState(std::initializer_list<std::pair<ControlState, std::optional<T>>> entries,
                                                    std::optional<T> fallback = std::nullopt)
{
    StateValue<T> out;
    for (const auto& [state, value] : entries)
        if (value)
            out.entries.push_back({"state", state, value});
    out.fallback = std::move(fallback);
    if (out.entries.empty() && !out.fallback)
        return std::nullopt;
    return out;
}

// `over` (the "style" attribute) with each member it leaves open taken from `under` (what the
// kind's own attributes say). O(1).
[[nodiscard]] std::optional<ButtonStyle> mergeStyles(const std::optional<ButtonStyle>& over,
                                                     const std::optional<ButtonStyle>& under);

// The colour `role` has in the theme in force at `element`: the theme's own (where a colour
// transition is heading, not where it is now, since the element reads it once per apply), else the
// theme object's stand-in for a role the scheme leaves open.
[[nodiscard]] Color themeRole(const ControlElement& element, ColorRole role);

// Calls `changed` whenever one of the skin's interaction states changes (the signals behind
// statesOf). The connections live as long as the skin.
void watchStates(QQuickItem* skin, const std::function<void()>& changed);

// Hands a resolved look's container to a pressable skin: fill, state layer and ripple colours,
// shadow and elevation, border, corner radius and padding (the label and icon colours are the
// kind's to set). O(1).
void applyContainerLook(QQuickItem* skin, const ButtonLook& look);

} // namespace kelvane::ui
