/*
 * Decodes text styles from JSON objects or theme role names, and maps text enum names through
 * lookup tables. textStyleFromJson reads each key on its own and leaves absent keys unset. Helpers
 * handle the weight, which may also set a variable-font axis, and the shadows, which reuse the
 * box-shadow decoder. The enum parsers share enumFromName over the name tables, and wrappers
 * supply defaults.
 */
#include "core/decode/text_style.h"

#include "core/control.h"
#include "core/decode/box.h"
#include "core/decode/colors.h"
#include "core/decode/enum_table.h"

#include <utility>

namespace kelvane {
namespace {

// Fifteen roles, one per theme text style; getTextStyle passes the matched role to
// ThemeLookup::textStyle.
constexpr std::pair<std::string_view, TextStyleRole> kTextStyleNames[] = {
    {"displayLarge", TextStyleRole::displayLarge},   {"displayMedium", TextStyleRole::displayMedium},
    {"displaySmall", TextStyleRole::displaySmall},   {"headlineLarge", TextStyleRole::headlineLarge},
    {"headlineMedium", TextStyleRole::headlineMedium}, {"headlineSmall", TextStyleRole::headlineSmall},
    {"titleLarge", TextStyleRole::titleLarge},       {"titleMedium", TextStyleRole::titleMedium},
    {"titleSmall", TextStyleRole::titleSmall},       {"labelLarge", TextStyleRole::labelLarge},
    {"labelMedium", TextStyleRole::labelMedium},     {"labelSmall", TextStyleRole::labelSmall},
    {"bodyLarge", TextStyleRole::bodyLarge},         {"bodyMedium", TextStyleRole::bodyMedium},
    {"bodySmall", TextStyleRole::bodySmall},
};
constexpr std::pair<std::string_view, TextAlign> kTextAlignNames[] = {
    {"left", TextAlign::left},       {"right", TextAlign::right}, {"center", TextAlign::center},
    {"justify", TextAlign::justify}, {"start", TextAlign::start}, {"end", TextAlign::end},
};
constexpr std::pair<std::string_view, TextOverflow> kOverflowNames[] = {
    {"clip", TextOverflow::clip}, {"fade", TextOverflow::fade},
    {"ellipsis", TextOverflow::ellipsis}, {"visible", TextOverflow::visible},
};
constexpr std::pair<std::string_view, TextBaseline> kBaselineNames[] = {
    {"alphabetic", TextBaseline::alphabetic}, {"ideographic", TextBaseline::ideographic},
};
constexpr std::pair<std::string_view, TextCapitalization> kCapitalizationNames[] = {
    {"words", TextCapitalization::words}, {"sentences", TextCapitalization::sentences},
    {"characters", TextCapitalization::characters}, {"none", TextCapitalization::none},
};
// The enumerator is double_ because double is a C++ keyword.
constexpr std::pair<std::string_view, TextDecorationStyle> kDecorationStyleNames[] = {
    {"solid", TextDecorationStyle::solid}, {"double", TextDecorationStyle::double_},
    {"dotted", TextDecorationStyle::dotted}, {"dashed", TextDecorationStyle::dashed},
    {"wavy", TextDecorationStyle::wavy},
};

// The variable-font axis that a "wNNN" weight also sets.
constexpr std::string_view kWeightAxis = "wght";
// Used to mask the "decoration" integer so that bits other than underline, overline and
// lineThrough are dropped before the cast to uint8_t.
constexpr int kDecorationBits = TextDecoration::underline | TextDecoration::overline | TextDecoration::lineThrough;

// Moves the string into caller-owned storage so that the returned view outlives the json::stringAt
// result. The next call overwrites storage, so each view must be used before textAt is called
// again.
std::optional<std::string_view> textAt(json::Object o, std::string_view key, std::string& storage)
{
    auto s = json::stringAt(o, key);
    if (!s)
        return std::nullopt;
    storage = std::move(*s);
    return storage;
}

void readWeight(json::Object o, TextStyle& style)
{
    auto value = json::member(o, "weight");
    if (!value)
        return;
    const std::string_view weight = json::requireString(*value, "text style weight");
    style.fontWeight = getFontWeight(weight);
    // A weight starting with w or W also sets the "wght" axis from the rest of the text when
    // text::parseDouble accepts it. "w600" gives fontWeight 600 and axis 600. "w450" gives axis
    // 450 while getFontWeight returns nullopt.
    if (!weight.empty() && (weight.front() == 'w' || weight.front() == 'W'))
        if (auto axisValue = text::parseDouble(weight.substr(1)))
            style.fontVariations = std::vector<FontVariation>{{std::string(kWeightAxis), *axisValue}};
}

std::vector<TextShadow> textShadows(const ThemeLookup* theme, json::Element value)
{
    std::vector<TextShadow> shadows;
    // Each box shadow is reduced to colour, offset and blur radius. A nullopt result becomes an
    // empty list, so a "shadow" key still sets shadows.
    for (const BoxShadow& box : boxShadowsFromJson(theme, value).value_or(std::vector<BoxShadow>{}))
        shadows.push_back({box.color, box.offset, box.blurRadius});
    return shadows;
}

} // namespace

std::optional<int> getFontWeight(std::string_view name)
{
    if (text::equalsIgnoreCase(name, "normal"))
        return 400;
    if (text::equalsIgnoreCase(name, "bold"))
        return 700;
    // "w100" … "w900": a "w" and one of the nine hundreds.
    if (name.size() != 4 || (name[0] != 'w' && name[0] != 'W') || name.substr(2) != "00" || name[1] < '1' ||
        name[1] > '9')
        return std::nullopt;
    // Example: "W700" gives ('7' - '0') * 100 = 700.
    return (name[1] - '0') * 100;
}

std::optional<TextStyle> textStyleFromJson(const ThemeLookup* theme, json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    auto o = json::requireObject(value, "text style");
    TextStyle style;
    std::string storage;
    style.fontSize = json::doubleAt(o, "size");
    readWeight(o, style);
    if (json::boolAt(o, "italic", false))
        style.italic = true; // false leaves the surrounding style's choice
    style.fontFamily = json::stringAt(o, "font_family");
    style.height = json::doubleAt(o, "height");
    if (auto c = json::member(o, "color"))
        style.color = colorFromJson(theme, *c);
    if (auto c = json::member(o, "bgcolor"))
        style.backgroundColor = colorFromJson(theme, *c);
    // A masked value of zero leaves decoration unset, so 0 cannot clear a decoration the style
    // inherits.
    if (const long long mask = json::intAt(o, "decoration", 0) & kDecorationBits; mask != 0)
        style.decoration = static_cast<std::uint8_t>(mask);
    // decoration_style, text_baseline and overflow share one storage string; each view is parsed
    // here before the next textAt call overwrites it.
    style.decorationStyle = parseTextDecorationStyle(textAt(o, "decoration_style", storage));
    if (auto c = json::member(o, "decoration_color"))
        style.decorationColor = colorFromJson(theme, *c);
    style.decorationThickness = json::doubleAt(o, "decoration_thickness");
    style.letterSpacing = json::doubleAt(o, "letter_spacing");
    style.wordSpacing = json::doubleAt(o, "word_spacing");
    style.baseline = parseTextBaseline(textAt(o, "text_baseline", storage));
    style.overflow = parseTextOverflow(textAt(o, "overflow", storage));
    if (auto shadow = json::member(o, "shadow"))
        style.shadows = textShadows(theme, *shadow);
    if (auto paint = json::member(o, "foreground"))
        style.foregroundPaintJson = simdjson::minify(json::requireObject(*paint, "text style foreground"));
    return style;
}

std::optional<TextStyle> parseTextStyle(const ThemeLookup* theme, const Control& control, std::string_view attribute)
{
    return json::fromAttribute(control, attribute, [&](json::Element v) { return textStyleFromJson(theme, v); });
}

std::optional<TextStyleRole> textStyleRoleFromName(std::string_view name)
{
    return enumFromName<TextStyleRole>(kTextStyleNames, name);
}

std::optional<TextStyle> getTextStyle(const ThemeLookup* theme, std::string_view name)
{
    auto role = textStyleRoleFromName(name);
    // A missing theme and an unknown name both give nullopt.
    if (!theme || !role)
        return std::nullopt;
    return theme->textStyle(*role);
}

TextAlign parseTextAlign(std::optional<std::string_view> text, TextAlign defaultValue)
{
    // The caller's default covers both an absent text and any name for which enumFromName yields
    // nullopt.
    return enumFromName<TextAlign>(kTextAlignNames, text).value_or(defaultValue);
}

std::optional<TextOverflow> parseTextOverflow(std::optional<std::string_view> text)
{
    return enumFromName<TextOverflow>(kOverflowNames, text);
}

TextOverflow parseTextOverflow(std::optional<std::string_view> text, TextOverflow defaultValue)
{
    return parseTextOverflow(text).value_or(defaultValue);
}

std::optional<TextBaseline> parseTextBaseline(std::optional<std::string_view> text)
{
    return enumFromName<TextBaseline>(kBaselineNames, text);
}

TextCapitalization parseTextCapitalization(std::optional<std::string_view> text)
{
    return enumFromName<TextCapitalization>(kCapitalizationNames, text).value_or(TextCapitalization::none);
}

std::optional<TextDecorationStyle> parseTextDecorationStyle(std::optional<std::string_view> text)
{
    return enumFromName<TextDecorationStyle>(kDecorationStyleNames, text);
}

} // namespace kelvane
