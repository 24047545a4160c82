#pragma once
// The look of a button per interaction state ("style" attribute of buttons and of the controls
// that take a button style), and the menu style of menus and dropdowns.

#include "core/style/state_parsers.h"
#include "core/style/visual_density.h"

#include <optional>

namespace kelvane {

// What a button kind looks like when the style leaves a member open; each kind supplies its own.
struct ButtonStyleDefaults {
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    std::optional<Color> overlayColor;
    std::optional<Color> shadowColor;
    std::optional<Color> surfaceTintColor;
    std::optional<double> elevation;
    std::optional<EdgeInsets> padding;
    std::optional<BorderSide> side;
    std::optional<OutlinedBorderShape> shape;
};

struct ButtonStyle {
    std::optional<StateColor> foregroundColor; // text and icons
    std::optional<StateColor> backgroundColor;
    std::optional<StateColor> overlayColor;
    std::optional<StateColor> shadowColor;
    std::optional<StateColor> surfaceTintColor;
    std::optional<StateColor> iconColor;
    std::optional<StateDouble> elevation;
    std::optional<StateDouble> iconSize;
    std::optional<StateInsets> padding;
    std::optional<StateBorderSide> side;
    std::optional<StateShape> shape;
    std::optional<StateTextStyle> textStyle;
    std::optional<StateCursor> mouseCursor;
    std::optional<int> animationDurationMs;
    std::optional<Alignment> alignment;
    std::optional<bool> enableFeedback;
    std::optional<VisualDensity> visualDensity;
    // Set only by the button-kind themes.
    std::optional<Size> fixedSize;
    std::optional<Size> minimumSize;
    std::optional<Size> maximumSize;

    friend bool operator==(const ButtonStyle&, const ButtonStyle&) = default;
};

struct MenuStyle {
    std::optional<StateColor> backgroundColor;
    std::optional<StateColor> shadowColor;
    std::optional<StateColor> surfaceTintColor;
    std::optional<StateDouble> elevation;
    std::optional<StateInsets> padding;
    std::optional<StateBorderSide> side;
    std::optional<StateShape> shape;
    std::optional<StateCursor> mouseCursor;
    std::optional<Alignment> alignment; // unset when the object has none

    friend bool operator==(const MenuStyle&, const MenuStyle&) = default;
};

// The colour of a border side that names none: the theme's outline, else its on-surface, else black.
[[nodiscard]] Color defaultSideColor(const ThemeLookup* theme);

// JSON null gives nullopt; another non-object raises DecodeError.
[[nodiscard]] std::optional<ButtonStyle> buttonStyleFromJson(const ThemeLookup* theme, json::Element value,
                                                             const ButtonStyleDefaults& defaults = {});
[[nodiscard]] std::optional<ButtonStyle> parseButtonStyle(const ThemeLookup* theme, const Control& control,
                                                          const ButtonStyleDefaults& defaults = {}); // "style"
[[nodiscard]] std::optional<MenuStyle> menuStyleFromJson(const ThemeLookup* theme, json::Element value);
[[nodiscard]] std::optional<MenuStyle> parseMenuStyle(const ThemeLookup* theme, const Control& control, std::string_view attribute);

} // namespace kelvane
