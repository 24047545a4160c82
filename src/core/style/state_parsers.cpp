#include "style/state_parsers.h"

#include "decode/colors.h"
#include "decode/icons.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace kelvane {

std::string colorText(Color color)
{
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%08X", unsigned(color.argb));
    return buffer;
}

std::optional<StateColor> stateColorFromJson(const ThemeLookup* theme, json::Element value, std::optional<Color> fallback)
{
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
        if (item.is_null())
            return std::nullopt;
        return parseMouseCursor(json::toText(item));
    });
}

std::optional<StateIcon> stateIconFromJson(json::Element value)
{
    return getStateProperty<IconGlyph>(value, [](json::Element item) -> std::optional<IconGlyph> {
        if (item.is_null())
            return std::nullopt;
        return parseIcon(json::toText(item));
    });
}

std::optional<StateRaw> stateRawFromJson(json::Element value, std::optional<RawJson> fallback)
{
    return getStateProperty<RawJson>(value, [](json::Element item) { return rawJson(item); }, std::move(fallback));
}

namespace {

// The side with "c" filled in, so that whoever decodes it later draws it in the right colour.
std::optional<RawJson> sideWithColor(json::Element side, Color defaultColor)
{
    if (side.is_null())
        return std::nullopt;
    const json::Object object = json::requireObject(side, "border side");
    if (json::member(object, "c"))
        return rawJson(side);
    auto filled = nlohmann::ordered_json::parse(simdjson::minify(side));
    filled["c"] = colorText(defaultColor);
    return RawJson{filled.dump()};
}

} // namespace

std::optional<StateRaw> stateBorderSideFromJson(json::Element value, Color defaultColor, std::optional<RawJson> fallback)
{
    if (value.is_null())
        return std::nullopt;
    auto decodeSide = [defaultColor](json::Element side) { return sideWithColor(side, defaultColor); };
    if (value.is_object()) {
        const json::Object object(value);
        if (json::member(object, "w") || json::member(object, "c")) {
            StateRaw single = StateRaw::all(decodeSide(value));
            single.fallback = std::move(fallback);
            return single;
        }
    }
    return getStateProperty<RawJson>(value, decodeSide, std::move(fallback));
}

std::optional<StateColor> parseStateColor(const ThemeLookup* theme, const Control& control, std::string_view attribute)
{
    const auto value = json::parseAttribute(control, attribute);
    return value ? stateColorFromJson(theme, *value) : std::nullopt;
}

std::optional<StateDouble> parseStateDouble(const Control& control, std::string_view attribute)
{
    const auto value = json::parseAttribute(control, attribute);
    return value ? stateDoubleFromJson(*value) : std::nullopt;
}

std::optional<StateRaw> parseStateTextStyle(const Control& control, std::string_view attribute)
{
    const auto value = json::parseAttribute(control, attribute);
    return value ? stateRawFromJson(*value) : std::nullopt;
}

std::optional<StateRaw> parseStateBorderSide(const Control& control, std::string_view attribute)
{
    const auto value = json::parseAttribute(control, attribute);
    return value ? stateBorderSideFromJson(*value) : std::nullopt;
}

std::optional<StateRaw> parseStateOutlinedBorder(const Control& control)
{
    const auto value = json::parseAttribute(control, "barShape");
    return value ? stateRawFromJson(*value) : std::nullopt;
}

std::optional<StateRaw> parseStateEdgeInsets(const Control& control)
{
    const auto value = json::parseAttribute(control, "barPadding");
    return value ? stateRawFromJson(*value) : std::nullopt;
}

std::optional<StateCursor> parseStateMouseCursor(const Control& control)
{
    const auto value = json::parseAttribute(control, "mouseCursor");
    return value ? stateCursorFromJson(*value) : std::nullopt;
}

std::optional<StateIcon> parseStateIcon(const Control& control)
{
    const auto value = json::parseAttribute(control, "thumbIcon");
    return value ? stateIconFromJson(*value) : std::nullopt;
}

} // namespace kelvane
