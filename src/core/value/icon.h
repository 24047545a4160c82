#pragma once
// An icon glyph: which icon font, and what to draw in it.

#include <cstdint>
#include <string_view>

namespace kelvane {

enum class IconFont : std::uint8_t { material, materialOutlined, materialRounded, materialSharp, cupertino };

struct IconGlyph {
    IconFont font = IconFont::material;
    // The glyph's own code point, or 0 when the font reaches it only through its ligature.
    char32_t codePoint = 0;
    // The letters that the font's ligature table turns into this glyph.
    std::string_view ligature;

    friend constexpr bool operator==(const IconGlyph&, const IconGlyph&) = default;
};

} // namespace kelvane
