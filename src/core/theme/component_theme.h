#pragma once
// Component themes: the settings one kind of component (app bar, chip, slider …) takes from the
// theme. Each is a set of decoded members keyed by their JSON name; a table lists, per theme,
// which members exist and how each is decoded, so the whole vocabulary reads at a glance.

#include "core/decode/json.h"
#include "core/style/button_style.h"
#include "core/style/state_parsers.h"
#include "core/style/visual_density.h"
#include "core/theme/color_scheme.h"
#include "core/value/animation.h"
#include "core/value/decoration.h"
#include "core/value/icon.h"
#include "core/value/locale.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvane {

// How a member is decoded, and so which type it holds.
enum class ThemeValueKind {
    color, number, flag, name, density, cursor, icon,
    insets, shape, borderRadius, constraints, size, alignment, offset, decoration, shadows, locale, duration,
    textStyle, borderSide,
    stateColor, stateNumber, stateFlag, stateCursor, stateIcon,
    stateTextStyle, stateShape, stateInsets, stateBorderSide, stateSize,
    buttonStyle, menuStyle, colorScheme,
};

// The tab selection indicator drawn as an underline.
struct UnderlineTabIndicator {
    BorderRadius borderRadius;
    BorderSide borderSide;
    EdgeInsets insets;
    friend bool operator==(const UnderlineTabIndicator&, const UnderlineTabIndicator&) = default;
};

// A `std::string` holds an enumeration value as written (clip behaviour, label behaviour …); its
// element reads it with that enumeration's parser.
using ThemeValue = std::variant<Color, double, bool, std::string, VisualDensity, MouseCursor, IconGlyph, EdgeInsets,
                                OutlinedBorderShape, BorderRadius, BoxConstraints, Size, Alignment, Offset,
                                BoxDecoration, std::vector<BoxShadow>, Locale, Duration, TextStyle, BorderSide,
                                StateColor, StateDouble, StateBool, StateCursor, StateIcon, StateTextStyle, StateShape,
                                StateInsets, StateBorderSide, StateSize, ButtonStyle, MenuStyle, ColorScheme,
                                UnderlineTabIndicator>;

class ComponentTheme {
public:
    // The member's value when it is set and of type T, else null. O(log members).
    template <class T>
    [[nodiscard]] const T* get(std::string_view key) const
    {
        const auto it = m_members.find(key);
        return it == m_members.end() ? nullptr : std::get_if<T>(&it->second);
    }
    [[nodiscard]] bool has(std::string_view key) const { return m_members.find(key) != m_members.end(); }
    void set(std::string key, ThemeValue value) { m_members.insert_or_assign(std::move(key), std::move(value)); }
    void erase(std::string_view key)
    {
        if (const auto it = m_members.find(key); it != m_members.end())
            m_members.erase(it);
    }
    [[nodiscard]] bool empty() const { return m_members.empty(); }
    [[nodiscard]] std::size_t size() const { return m_members.size(); }

    friend bool operator==(const ComponentTheme&, const ComponentTheme&) = default;

private:
    std::map<std::string, ThemeValue, std::less<>> m_members;
};

struct ThemeMemberSpec {
    std::string_view key;
    ThemeValueKind kind;
};

struct ComponentThemeSpec {
    std::string_view key; // "appbar_theme"
    std::span<const ThemeMemberSpec> members;
};

// Every component theme the theme JSON can carry, in a fixed order.
[[nodiscard]] std::span<const ComponentThemeSpec> componentThemeSpecs();
[[nodiscard]] const ComponentThemeSpec* findComponentThemeSpec(std::string_view key);
// The four button kinds and the icon button, whose themes are complete button styles.
[[nodiscard]] bool isButtonKindTheme(std::string_view key);

// `base` with the members present in `value` replaced (a non-object raises DecodeError). Colours
// resolve against `theme`. Unknown keys are ignored. In "tabs_theme", a given indicator radius,
// side or padding makes the member "indicator" an UnderlineTabIndicator.
[[nodiscard]] ComponentTheme parseComponentTheme(const ComponentThemeSpec& spec, const ThemeLookup* theme,
                                                 const ComponentTheme& base, json::Element value);

// A button-kind theme: a complete style from its keys, in the manner of the kind's
// style-from-colours constructor (foreground and disabled foreground become one state colour,
// the overlay derives from the foreground …). Members it leaves unset take the kind's defaults.
[[nodiscard]] ButtonStyle buttonThemeStyleFromJson(std::string_view key, const ThemeLookup* theme, json::Element value);

} // namespace kelvane
