/*
 * Builds a per-state value for each property kind by passing getStateProperty a decoder for a
 * single item. Border sides are the exception: a lone side object is recognised before that step.
 * Decoders that need the theme capture the pointer by value and pass it to the colour, border-side
 * or text-style decoder. The parseState* functions read one control attribute through
 * json::fromAttribute and hand the element to these decoders. Some take the attribute name from
 * the caller; the last four fix it.
 */
#include "core/style/state_parsers.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/decode/icons.h"
#include "core/decode/text_style.h"

namespace kelvane {

std::optional<StateColor> stateColorFromJson(const ThemeLookup* theme, json::Element value, std::optional<Color> fallback)
{
    // The caller's fallback colour is forwarded unchanged to getStateProperty.
    return getStateProperty<Color>(value, [theme](json::Element item) { return colorFromJson(theme, item); }, fallback);
}

std::optional<StateDouble> stateDoubleFromJson(json::Element value, std::optional<double> missingNumber, std::optional<double> fallback)
{
    return getStateProperty<double>(
        value,
        [missingNumber](json::Element item) -> std::optional<double> {
            const auto number = json::toDouble(item);
            return number ? number : missingNumber;
        },
        fallback);
}

std::optional<StateBool> stateBoolFromJson(json::Element value)
{
    return getStateProperty<bool>(value, [](json::Element item) { return json::toBool(item); });
}

std::optional<StateCursor> stateCursorFromJson(json::Element value)
{
    return getStateProperty<MouseCursor>(value, [](json::Element item) -> std::optional<MouseCursor> {
        // A null item is answered before any text conversion. Otherwise parseMouseCursor runs with
        // no default, so an unknown name also gives nullopt.
        if (item.is_null())
            return std::nullopt;
        return parseMouseCursor(json::toText(item));
    });
}

std::optional<StateIcon> stateIconFromJson(json::Element value)
{
    return getStateProperty<IconGlyph>(value, [](json::Element item) -> std::optional<IconGlyph> {
        // A null item gives nullopt without calling parseIcon.
        if (item.is_null())
            return std::nullopt;
        return parseIcon(json::toText(item));
    });
}

std::optional<StateInsets> stateInsetsFromJson(json::Element value, std::optional<EdgeInsets> fallback)
{
    return getStateProperty<EdgeInsets>(value, [](json::Element item) { return edgeInsetsFromJson(item); }, fallback);
}

std::optional<StateShape> stateShapeFromJson(json::Element value, std::optional<OutlinedBorderShape> fallback)
{
    return getStateProperty<OutlinedBorderShape>(value, [](json::Element item) { return outlinedBorderFromJson(item); },
                                                 fallback);
}

std::optional<StateTextStyle> stateTextStyleFromJson(const ThemeLookup* theme, json::Element value)
{
    return getStateProperty<TextStyle>(value, [theme](json::Element item) { return textStyleFromJson(theme, item); });
}

std::optional<StateSize> stateSizeFromJson(json::Element value)
{
    return getStateProperty<Size>(value, [](json::Element item) { return sizeFromJson(item); });
}

std::optional<StateBorderSide> stateBorderSideFromJson(const ThemeLookup* theme, json::Element value, Color defaultColor,
                                                       std::optional<BorderSide> fallback)
{
    // A null value gives nullopt outright; the fallback is not applied in this case.
    if (value.is_null())
        return std::nullopt;
    auto decodeSide = [theme, defaultColor](json::Element side) { return borderSideFromJson(theme, side, defaultColor); };
    if (value.is_object()) {
        const json::Object object(value);
        // An object with a "w" or "c" member is read as a single side wrapped by
        // StateBorderSide::all, not as a map of states. For example, {"w": 2} decodes as one side
        // with the default colour.
        if (json::member(object, "w") || json::member(object, "c")) {
            StateBorderSide single = StateBorderSide::all(decodeSide(value));
            // The fallback is copied onto the single-side result here, so this path carries it
            // just as the getStateProperty path below does.
            single.fallback = fallback;
            return single;
        }
    }
    // Every other value, including an object with neither "w" nor "c", is decoded per state using
    // the same side decoder.
    return getStateProperty<BorderSide>(value, decodeSide, fallback);
}

namespace {

using json::fromAttribute;

} // namespace

std::optional<StateColor> parseStateColor(const ThemeLookup* theme, const Control& control, std::string_view attribute)
{
    return fromAttribute(control, attribute, [theme](json::Element v) { return stateColorFromJson(theme, v); });
}

std::optional<StateDouble> parseStateDouble(const Control& control, std::string_view attribute)
{
    return fromAttribute(control, attribute, [](json::Element v) { return stateDoubleFromJson(v); });
}

std::optional<StateTextStyle> parseStateTextStyle(const ThemeLookup* theme, const Control& control, std::string_view attribute)
{
    return fromAttribute(control, attribute, [theme](json::Element v) { return stateTextStyleFromJson(theme, v); });
}

std::optional<StateBorderSide> parseStateBorderSide(const ThemeLookup* theme, const Control& control, std::string_view attribute)
{
    return fromAttribute(control, attribute, [theme](json::Element v) { return stateBorderSideFromJson(theme, v); });
}

// This function and the three below it read a fixed attribute name instead of taking one from the
// caller.
std::optional<StateShape> parseStateOutlinedBorder(const Control& control)
{
    return fromAttribute(control, "barShape", [](json::Element v) { return stateShapeFromJson(v); });
}

std::optional<StateInsets> parseStateEdgeInsets(const Control& control)
{
    return fromAttribute(control, "barPadding", [](json::Element v) { return stateInsetsFromJson(v); });
}

std::optional<StateCursor> parseStateMouseCursor(const Control& control)
{
    return fromAttribute(control, "mouseCursor", [](json::Element v) { return stateCursorFromJson(v); });
}

std::optional<StateIcon> parseStateIcon(const Control& control)
{
    return fromAttribute(control, "thumbIcon", [](json::Element v) { return stateIconFromJson(v); });
}

} // namespace kelvane
