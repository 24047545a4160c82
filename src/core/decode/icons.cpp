#include "decode/icons.h"

#include "control.h"
#include "decode/icon_tables.h"
#include "util/text.h"

#include <algorithm>
#include <array>

namespace kelvane {
namespace {

// The longest key of either table is well below this; longer names cannot match.
constexpr std::size_t kMaxIconNameLength = 96;

std::optional<IconGlyph> find(const icons::IconEntry* table, std::size_t count, std::string_view key)
{
    const auto* end = table + count;
    const auto* it = std::lower_bound(table, end, key,
                                      [](const icons::IconEntry& entry, std::string_view k) { return entry.key < k; });
    if (it != end && it->key == key)
        return it->glyph;
    return std::nullopt;
}

} // namespace

std::optional<IconGlyph> parseIcon(std::string_view name)
{
    if (name.empty() || name.size() > kMaxIconNameLength)
        return std::nullopt;
    std::array<char, kMaxIconNameLength> buffer{};
    std::transform(name.begin(), name.end(), buffer.begin(), text::toLowerAscii);
    const std::string_view key(buffer.data(), name.size());
    if (auto glyph = find(icons::kMaterialIcons, icons::kMaterialIconCount, key))
        return glyph;
    return find(icons::kCupertinoIcons, icons::kCupertinoIconCount, key);
}

std::optional<IconGlyph> parseIcon(const Control& control, std::string_view attribute)
{
    const std::string* value = control.attr(attribute);
    return value ? parseIcon(*value) : std::nullopt;
}

std::string_view iconFontFamily(IconFont font) { return icons::kIconFonts[static_cast<int>(font)].family; }
std::string_view iconFontFile(IconFont font) { return icons::kIconFonts[static_cast<int>(font)].file; }

std::size_t iconCount() { return icons::kMaterialIconCount + icons::kCupertinoIconCount; }

IconTableEntry iconAt(std::size_t index)
{
    const icons::IconEntry& entry = index < icons::kMaterialIconCount
                                        ? icons::kMaterialIcons[index]
                                        : icons::kCupertinoIcons[index - icons::kMaterialIconCount];
    return {entry.key, entry.glyph};
}

} // namespace kelvane
