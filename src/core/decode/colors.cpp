/*
 * Turns colour text into a Color. parseColor splits the text at its first comma into a colour part
 * and an optional opacity part. A "#" or "0x" prefix sends the colour part to hexColor; anything
 * else goes to namedColor. namedColor accepts only letters followed by digits and tries, in order,
 * the theme's scheme roles from kRoles, the plain colours, the Material swatches, the iOS system
 * colours and the Material accents, so an earlier table shadows a later one for the same name. All
 * tables are constant arrays searched linearly, and only a hexadecimal part throws.
 */
#include "core/decode/colors.h"

#include "core/control.h"
#include "core/decode/attribute.h"
#include "core/util/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace kelvane {
namespace {

// rgb forces the alpha byte to 0xFF, so rgb(0x007AFF) is 0xFF007AFF; argb keeps all four bytes as
// given, so argb(0x1AFFFFFF) is white at alpha 0x1A.
constexpr Color rgb(std::uint32_t value) { return Color::fromArgb(0xFF000000u | value); }
constexpr Color argb(std::uint32_t value) { return Color::fromArgb(value); }
constexpr Color kBlack = rgb(0x000000);
constexpr Color kWhite = rgb(0xFFFFFF);

// Names longer than this are no colour name of any table; they are refused without copying.
constexpr std::size_t kMaxNameLength = 64;

// One spellable role name: the scheme role it reads, and what themeRoleColor returns when the
// theme leaves that role unset.
struct RoleName {
    std::string_view name;
    ColorRole role;
    // Tried in order when the scheme leaves the role unset.
    std::optional<ColorRole> fallback;
    // Returned only when both the role and its fallback are unset. Only shadow and scrim set it,
    // to black, so any other role left unset along with its fallback reads as no colour.
    std::optional<Color> fixedFallback = std::nullopt;
};

using R = ColorRole;
// Names are lower case with no separators because namedColor lower-cases before the look-up and
// findRole compares exactly. Several names share a role ("background" and "surface",
// "surfacevariant" and "surfacecontainerhighest"). A fallback is tried one level deep only:
// "onprimaryfixed" tries onPrimaryFixed, then onPrimaryContainer, and never goes on to that role's
// own fallback onPrimary.
constexpr RoleName kRoles[] = {
    {"primary", R::primary, {}},
    {"onprimary", R::onPrimary, {}},
    {"primarycontainer", R::primaryContainer, R::primary},
    {"onprimarycontainer", R::onPrimaryContainer, R::onPrimary},
    {"secondary", R::secondary, {}},
    {"onsecondary", R::onSecondary, {}},
    {"secondarycontainer", R::secondaryContainer, R::secondary},
    {"onsecondarycontainer", R::onSecondaryContainer, R::onSecondary},
    {"tertiary", R::tertiary, R::secondary},
    {"ontertiary", R::onTertiary, R::onSecondary},
    {"tertiarycontainer", R::tertiaryContainer, {}},
    {"ontertiarycontainer", R::onTertiaryContainer, {}},
    {"error", R::error, {}},
    {"onerror", R::onError, {}},
    {"errorcontainer", R::errorContainer, R::error},
    {"onerrorcontainer", R::onErrorContainer, R::onError},
    {"outline", R::outline, R::onSurface},
    {"outlinevariant", R::outlineVariant, R::onSurface},
    {"background", R::surface, {}},
    {"surface", R::surface, {}},
    {"onbackground", R::onSurface, {}},
    {"onsurface", R::onSurface, {}},
    {"surfacevariant", R::surfaceContainerHighest, R::surface},
    {"surfacecontainerhighest", R::surfaceContainerHighest, R::surface},
    {"onsurfacevariant", R::onSurfaceVariant, R::onSurface},
    {"surfacetint", R::surfaceTint, R::primary},
    {"inversesurface", R::inverseSurface, R::onSurface},
    {"oninversesurface", R::onInverseSurface, R::surface},
    {"inverseprimary", R::inversePrimary, R::onPrimary},
    {"shadow", R::shadow, {}, kBlack},
    {"scrim", R::scrim, {}, kBlack},
    // The rest of the Material 3 scheme's roles: every role a scheme has can be named.
    {"surfacedim", R::surfaceDim, R::surface},
    {"surfacebright", R::surfaceBright, R::surface},
    {"surfacecontainerlowest", R::surfaceContainerLowest, R::surface},
    {"surfacecontainerlow", R::surfaceContainerLow, R::surface},
    {"surfacecontainer", R::surfaceContainer, R::surface},
    {"surfacecontainerhigh", R::surfaceContainerHigh, R::surface},
    {"primaryfixed", R::primaryFixed, R::primaryContainer},
    {"primaryfixeddim", R::primaryFixedDim, R::primary},
    {"onprimaryfixed", R::onPrimaryFixed, R::onPrimaryContainer},
    {"onprimaryfixedvariant", R::onPrimaryFixedVariant, R::onPrimaryContainer},
    {"secondaryfixed", R::secondaryFixed, R::secondaryContainer},
    {"secondaryfixeddim", R::secondaryFixedDim, R::secondary},
    {"onsecondaryfixed", R::onSecondaryFixed, R::onSecondaryContainer},
    {"onsecondaryfixedvariant", R::onSecondaryFixedVariant, R::onSecondaryContainer},
    {"tertiaryfixed", R::tertiaryFixed, R::tertiaryContainer},
    {"tertiaryfixeddim", R::tertiaryFixedDim, R::tertiary},
    {"ontertiaryfixed", R::onTertiaryFixed, R::onTertiaryContainer},
    {"ontertiaryfixedvariant", R::onTertiaryFixedVariant, R::onTertiaryContainer},
};

// Linear search for an exact, case-sensitive match; nullptr when no entry carries the name.
const RoleName* findRole(std::string_view name)
{
    for (const RoleName& r : kRoles)
        if (r.name == name)
            return &r;
    return nullptr;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// The published Material values (white38 and black87 are not the rounded percentages).
constexpr NamedColor kPlainColors[] = {
    {"white", kWhite},          {"black", kBlack},          {"transparent", argb(0x00000000)},
    {"white10", argb(0x1AFFFFFF)}, {"white12", argb(0x1FFFFFFF)}, {"white24", argb(0x3DFFFFFF)},
    {"white30", argb(0x4DFFFFFF)}, {"white38", argb(0x62FFFFFF)}, {"white54", argb(0x8AFFFFFF)},
    {"white60", argb(0x99FFFFFF)}, {"white70", argb(0xB3FFFFFF)}, {"black12", argb(0x1F000000)},
    {"black26", argb(0x42000000)}, {"black38", argb(0x61000000)}, {"black45", argb(0x73000000)},
    {"black54", argb(0x8A000000)}, {"black87", argb(0xDD000000)},
};

struct NamedAdaptive {
    std::string_view name;
    AdaptiveColor color;
};

// The iOS background greys (not adaptive).
constexpr Color kLightBackgroundGray = rgb(0xE5E5EA);
constexpr Color kExtraLightBackgroundGray = rgb(0xEFEFF4);
constexpr Color kDarkBackgroundGray = rgb(0x171717);

// Light and dark value of each iOS name. namedColor reads only the light one, while
// cupertinoSystemColor hands back both. Aliases such as "activeblue" and "systemblue" hold equal
// pairs.
constexpr NamedAdaptive kCupertinoColors[] = {
    {"activeblue", {rgb(0x007AFF), rgb(0x0A84FF)}},
    {"systemblue", {rgb(0x007AFF), rgb(0x0A84FF)}},
    {"activegreen", {rgb(0x34C759), rgb(0x30D158)}},
    {"systemgreen", {rgb(0x34C759), rgb(0x30D158)}},
    {"activeorange", {rgb(0xFF9500), rgb(0xFF9F0A)}},
    {"systemorange", {rgb(0xFF9500), rgb(0xFF9F0A)}},
    {"destructivered", {rgb(0xFF3B30), rgb(0xFF453A)}},
    {"systemred", {rgb(0xFF3B30), rgb(0xFF453A)}},
    {"systemmint", {rgb(0x00C7BE), rgb(0x63E6E2)}},
    {"systemindigo", {rgb(0x5856D6), rgb(0x5E5CE6)}},
    {"systempink", {rgb(0xFF2D55), rgb(0xFF375F)}},
    {"systembrown", {rgb(0xA2845E), rgb(0xAC8E68)}},
    {"systempurple", {rgb(0xAF52DE), rgb(0xBF5AF2)}},
    {"systemteal", {rgb(0x5AC8FA), rgb(0x64D2FF)}},
    {"systemcyan", {rgb(0x32ADE6), rgb(0x64D2FF)}},
    {"systemyellow", {rgb(0xFFCC00), rgb(0xFFD60A)}},
    {"systemgrey", {rgb(0x8E8E93), rgb(0x8E8E93)}},
    {"systemgrey2", {rgb(0xAEAEB2), rgb(0x636366)}},
    {"systemgrey3", {rgb(0xC7C7CC), rgb(0x48484A)}},
    {"systemgrey4", {rgb(0xD1D1D6), rgb(0x3A3A3C)}},
    {"systemgrey5", {kLightBackgroundGray, rgb(0x2C2C2E)}},
    {"systemgrey6", {rgb(0xF2F2F7), rgb(0x1C1C1E)}},
    {"inactivegray", {rgb(0x999999), rgb(0x757575)}},
    {"label", {kBlack, kWhite}},
    {"secondarylabel", {argb(0x993C3C43), argb(0x99EBEBF5)}},
    {"tertiarylabel", {argb(0x4C3C3C43), argb(0x4CEBEBF5)}},
    {"placeholdertext", {argb(0x4C3C3C43), argb(0x4CEBEBF5)}},
    {"quaternarylabel", {argb(0x2D3C3C43), argb(0x28EBEBF5)}},
    {"systemfill", {argb(0x33787880), argb(0x5B787880)}},
    {"secondarysystemfill", {argb(0x28787880), argb(0x51787880)}},
    {"tertiarysystemfill", {argb(0x1E767680), argb(0x3D767680)}},
    {"quaternarysystemfill", {argb(0x14747480), argb(0x2D767680)}},
    {"systembackground", {kWhite, kBlack}},
    {"secondarysystembackground", {rgb(0xF2F2F7), rgb(0x1C1C1E)}},
    {"tertiarysystembackground", {kWhite, rgb(0x2C2C2E)}},
    {"systemgroupedbackground", {rgb(0xF2F2F7), kBlack}},
    {"secondarysystemgroupedbackground", {kWhite, rgb(0x1C1C1E)}},
    {"tertiarysystemgroupedbackground", {rgb(0xF2F2F7), rgb(0x2C2C2E)}},
    {"separator", {argb(0x493C3C43), argb(0x99545458)}},
    {"opaqueseparator", {rgb(0xC6C6C8), rgb(0x38383A)}},
    {"link", {rgb(0x007AFF), rgb(0x0984FF)}},
    {"cupertinowhite", {kWhite, kWhite}},
    {"cupertinoblack", {kBlack, kBlack}},
    {"lightbackgroundgray", {kLightBackgroundGray, kLightBackgroundGray}},
    {"extralightbackgroundgray", {kExtraLightBackgroundGray, kExtraLightBackgroundGray}},
    {"darkbackgroundgray", {kDarkBackgroundGray, kDarkBackgroundGray}},
};

// ASCII only: a letter outside A–Z and a–z ends the letter run, so such a name fails the
// letters-then-digits test in namedColor.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Linear, exact search of one swatch list by a lower-case name; nullptr when none matches.
const MaterialSwatch* findIn(std::span<const MaterialSwatch> swatches, std::string_view lowerName)
{
    for (const MaterialSwatch& s : swatches)
        if (s.name == lowerName)
            return &s;
    return nullptr;
}

// Picks a shade from the digits after the swatch name, falling back to the swatch's primary
// colour. "red" has no digits, and "red" followed by a digit run too long for an int fails
// from_chars, so both give primary. "red100" asks shadeColor for 100, and a shade number the
// swatch does not hold also yields primary.
Color swatchShade(const MaterialSwatch& swatch, std::string_view digits)
{
    int shade = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), shade);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return swatch.primary(); // no digits, or too many to be a shade
    return swatch.shadeColor(shade).value_or(swatch.primary());
}

// Hexadecimal digits: six are RRGGBB (opaque); any other count is one ARGB number, high byte alpha.
Color hexColor(std::string_view digits, std::string_view original)
{
    // More than 16 digits cannot be one 64-bit number.
    constexpr std::size_t kMaxHexDigits = 16;
    // The digits follow the prefix, so "#" or "0x" alone arrives here empty and is refused. The
    // message quotes at most 40 characters of the whole value.
    if (digits.empty() || digits.size() > kMaxHexDigits)
        throw DecodeError("invalid hexadecimal colour: " + std::string(original.substr(0, 40)));
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // A non-hex character anywhere stops from_chars short of the end, which is refused rather than
    // read as a shorter number.
    if (ec != std::errc() || end != digits.data() + digits.size())
        throw DecodeError("invalid hexadecimal colour: " + std::string(original.substr(0, 40)));
    constexpr std::size_t kOpaqueRgbDigits = 6;
    // "#336699" gains alpha 0xFF and becomes 0xFF336699, while "#80336699" keeps its own alpha
    // 0x80. Any other count is taken as is, so its alpha is whatever its high byte holds.
    if (digits.size() == kOpaqueRgbDigits)
        value |= 0xFF000000u;
    // Only the low 32 bits survive: with ten digits, the two leading ones are dropped.
    return Color::fromArgb(std::uint32_t(value));
}

// Accepts only names of letters followed by digits, such as "white54" or "red100". The letter run
// is the base matched against roles and swatches, and the digits pick a shade. Plain and iOS
// colours are matched on the whole lower-cased name.
std::optional<Color> namedColor(const ThemeLookup* theme, std::string_view name)
{
    // The length check comes before the copy into the fixed buffer below, which holds at most
    // kMaxNameLength characters.
    if (name.empty() || name.size() > kMaxNameLength)
        return std::nullopt;
    std::size_t letters = 0;
    while (letters < name.size() && isLetter(name[letters]))
        ++letters;
    // A name starting with a digit, or with anything other than digits after its letters, names no
    // colour; "0X12" lands here and is refused.
    if (letters == 0 || !std::all_of(name.begin() + letters, name.end(), isDigit))
        return std::nullopt;

    // A stack buffer gives a lower-case copy with no allocation; only the first name.size()
    // characters are used.
    std::array<char, kMaxNameLength> buffer{};
    std::transform(name.begin(), name.end(), buffer.begin(), text::toLowerAscii);
    const std::string_view lower(buffer.data(), name.size());
    const std::string_view base = lower.substr(0, letters);
    const std::string_view digits = lower.substr(letters);

    // With a theme, a role base wins over every other table, and any digits after it are not read:
    // "primary50" gives the primary role. A role the theme cannot supply and with no fixed
    // fallback falls through to the tables below.
    if (theme && isThemeRoleName(base))
        if (auto color = themeRoleColor(*theme, base))
            return color;
    for (const NamedColor& plain : kPlainColors)
        if (plain.name == lower)
            return plain.color;
    if (const MaterialSwatch* swatch = findIn(materialSwatches(), base))
        return swatchShade(*swatch, digits);
    // The iOS table keys include their digits ("systemgrey2"), hence the whole lower name rather
    // than the base.
    if (auto adaptive = cupertinoSystemColor(lower))
        return adaptive->light;
    if (const MaterialSwatch* accent = findIn(materialAccents(), base))
        return swatchShade(*accent, digits);
    return std::nullopt;
}

} // namespace

bool isThemeRoleName(std::string_view lowerCaseName) { return findRole(lowerCaseName) != nullptr; }

// Tries the role itself, then its single fallback role, then the fixed colour, returning the first
// that exists; nullopt for a name not in kRoles.
std::optional<Color> themeRoleColor(const ThemeLookup& theme, std::string_view lowerCaseName)
{
    const RoleName* role = findRole(lowerCaseName);
    if (!role)
        return std::nullopt;
    if (auto color = theme.color(role->role))
        return color;
    if (role->fallback)
        if (auto color = theme.color(*role->fallback))
            return color;
    return role->fixedFallback;
}

std::optional<AdaptiveColor> cupertinoSystemColor(std::string_view lowerCaseName)
{
    for (const NamedAdaptive& entry : kCupertinoColors)
        if (entry.name == lowerCaseName)
            return entry.color;
    return std::nullopt;
}

// The name is lower-cased first, since findIn compares exactly.
const MaterialSwatch* findMaterialSwatch(std::string_view name) { return findIn(materialSwatches(), text::toLower(name)); }
const MaterialSwatch* findMaterialAccent(std::string_view name) { return findIn(materialAccents(), text::toLower(name)); }

// The opacity part runs from the first comma to the second comma or the end: "red,0.5,x" gives
// "red" and "0.5". With no second comma, find returns npos, and the wrapped unsigned count makes
// substr stop at the end.
std::optional<Color> parseColor(const ThemeLookup* theme, std::string_view value)
{
    if (value.empty())
        return std::nullopt;
    const std::size_t comma = value.find(',');
    const std::string_view colorPart = value.substr(0, comma);
    std::optional<std::string_view> opacityPart;
    if (comma != std::string_view::npos)
        opacityPart = value.substr(comma + 1, value.find(',', comma + 1) - comma - 1);

    std::optional<Color> color;
    // The prefixes are case-sensitive, so "0X…" is not hexadecimal and goes to namedColor.
    if (text::startsWith(colorPart, "#"))
        color = hexColor(colorPart.substr(1), value);
    else if (text::startsWith(colorPart, "0x"))
        color = hexColor(colorPart.substr(2), value);
    else
        color = namedColor(theme, colorPart);

    // An opacity is applied only to a colour found; text that names no colour stays nullopt
    // whatever follows the comma.
    if (color && opacityPart) {
        // An unreadable opacity counts as opaque; "inf" reads as infinity and is clamped like any value above 1.
        const double opacity = text::parseDouble(*opacityPart).value_or(1.0);
        // NaN is mapped to 1.0 before withOpacity.
        color = color->withOpacity(std::isnan(opacity) ? 1.0 : opacity);
    }
    return color;
}

// Only a missing colour becomes defaultColor; a DecodeError from a malformed hexadecimal part
// still propagates.
Color parseColor(const ThemeLookup* theme, std::string_view text, Color defaultColor)
{
    return parseColor(theme, text).value_or(defaultColor);
}

std::optional<Color> parseColor(const ThemeLookup* theme, const Control& control, std::string_view attribute)
{
    const std::string* value = control.attr(attribute);
    // An absent attribute returns before any parse.
    if (!value)
        return std::nullopt;
    // Isolated: a malformed hexadecimal colour is reported once and reads as absent.
    return readAttributeIsolated(control, attribute, [&] { return parseColor(theme, *value); });
}

// A JSON string is parsed directly. Any other kind except null, such as a number, is first turned
// into text by json::toText and then parsed as a colour string.
std::optional<Color> colorFromJson(const ThemeLookup* theme, json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    std::string_view s;
    if (value.get(s) == simdjson::SUCCESS)
        return parseColor(theme, s);
    return parseColor(theme, json::toText(value));
}

} // namespace kelvane
