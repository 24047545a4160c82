/*
 * Resolves icon names to glyphs by binary search over the two generated tables, looking in
 * Material first and then in the iOS-style set. It also lets callers walk both tables as one
 * sequence by index, with Material entries before iOS-style ones.
 */
#include "core/decode/icons.h"

#include "core/control.h"
#include "core/decode/icon_tables.h"
#include "core/util/text.h"

#include <algorithm>
#include <array>

namespace kelvane {
namespace {

// The longest key of either table is well below this; longer names cannot match.
constexpr std::size_t kMaxIconNameLength = 96;

IconGlyph glyphOf(const icons::IconEntry& entry)
{
    return {entry.font, entry.codePoint, icons::textOf(entry.ligature)};
}

// lower_bound needs each table sorted by key under the same byte-wise string_view ordering that
// this comparator uses. An exact-match check then rejects the nearest larger key.
std::optional<IconGlyph> find(std::span<const icons::IconEntry> table, std::string_view key)
{
    const auto it = std::lower_bound(table.begin(), table.end(), key, [](const icons::IconEntry& entry, std::string_view k) {
        return icons::textOf(entry.key) < k;
    });
    if (it != table.end() && icons::textOf(it->key) == key)
        return glyphOf(*it);
    return std::nullopt;
}

} // namespace

std::optional<IconGlyph> parseIcon(std::string_view name)
{
    // The length cap lets the lower-cased copy live in a fixed stack buffer with no allocation.
    if (name.empty() || name.size() > kMaxIconNameLength)
        return std::nullopt;
    std::array<char, kMaxIconNameLength> buffer{};
    std::transform(name.begin(), name.end(), buffer.begin(), text::toLowerAscii);
    const std::string_view key(buffer.data(), name.size());
    // Material is searched first, so a key present in both tables resolves to Material.
    if (auto glyph = find(icons::kMaterialIcons, key))
        return glyph;
    return find(icons::kCupertinoIcons, key);
}

std::optional<IconGlyph> parseIcon(const Control& control, std::string_view attribute)
{
    const std::string* value = control.attr(attribute);
    return value ? parseIcon(*value) : std::nullopt;
}

// The enumerator is cast to an index into kIconFonts, which is laid out by IconFont.
std::string_view iconFontFamily(IconFont font) { return icons::kIconFonts[static_cast<int>(font)].family; }
std::string_view iconFontFile(IconFont font) { return icons::kIconFonts[static_cast<int>(font)].file; }

std::size_t iconCount() { return icons::kMaterialIcons.size() + icons::kCupertinoIcons.size(); }

// Indexes 0 to materialCount-1 select Material entries, and higher ones select iOS-style entries.
// For example, with 10 Material icons, index 12 gives kCupertinoIcons[2]. Indexes must be below
// iconCount().
IconTableEntry iconAt(std::size_t index)
{
    const std::size_t materialCount = icons::kMaterialIcons.size();
    const icons::IconEntry& entry =
        index < materialCount ? icons::kMaterialIcons[index] : icons::kCupertinoIcons[index - materialCount];
    return {icons::textOf(entry.key), glyphOf(entry)};
}

} // namespace kelvane
