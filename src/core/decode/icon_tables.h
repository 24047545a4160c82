#pragma once
// The generated icon tables (written at build time by tools/icons/generate_icon_tables.py from
// the fonts' ligature tables). Each table is sorted by key.

#include "value/icon.h"

#include <cstddef>
#include <string_view>

namespace kelvane::icons {

struct IconEntry {
    std::string_view key;
    IconGlyph glyph;
};

struct IconFontInfo {
    std::string_view family;
    // Path of the font file below the npm packages directory (third_party/npm/node_modules).
    std::string_view file;
};

extern const IconFontInfo kIconFonts[]; // indexed by IconFont
extern const IconEntry kMaterialIcons[];
extern const std::size_t kMaterialIconCount;
extern const IconEntry kCupertinoIcons[];
extern const std::size_t kCupertinoIconCount;

} // namespace kelvane::icons
