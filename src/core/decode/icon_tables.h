#pragma once
// The generated icon tables (written at build time by tools/icons/generate_icon_tables.py from
// the fonts' ligature tables). Each table is sorted by key; keys and ligatures are slices of one
// text blob.

#include "core/value/icon.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvane::icons {

struct TextRef {
    std::uint32_t offset;
    std::uint32_t length;
};

struct IconEntry {
    TextRef key;
    TextRef ligature;
    IconFont font;
    char32_t codePoint;
};

struct IconFontInfo {
    std::string_view family;
    // Path of the font file below the npm packages directory (third_party/npm/node_modules).
    std::string_view file;
};

extern const IconFontInfo kIconFonts[]; // indexed by IconFont
extern const std::string_view kIconTexts;
extern const std::span<const IconEntry> kMaterialIcons;
extern const std::span<const IconEntry> kCupertinoIcons;

[[nodiscard]] inline std::string_view textOf(TextRef ref) { return kIconTexts.substr(ref.offset, ref.length); }

} // namespace kelvane::icons
