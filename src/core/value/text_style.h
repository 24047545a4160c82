#pragma once
// A text style as decoded from JSON or taken from a theme. Every member is optional: an unset
// member is inherited from the surrounding style, which is why merging is member by member.

#include "core/value/color.h"
#include "core/value/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

enum class TextBaseline { alphabetic, ideographic };
enum class TextOverflow { clip, fade, ellipsis, visible };
enum class TextDecorationStyle { solid, double_, dotted, dashed, wavy };

// Bits of TextStyle::decoration, combined in this order.
namespace TextDecoration {
inline constexpr std::uint8_t none = 0;
inline constexpr std::uint8_t underline = 1;
inline constexpr std::uint8_t overline = 2;
inline constexpr std::uint8_t lineThrough = 4;
} // namespace TextDecoration

struct TextShadow {
    Color color = Color::fromArgb(0xFF000000u);
    Offset offset;
    double blurRadius = 0;
    friend bool operator==(const TextShadow&, const TextShadow&) = default;
};

// One OpenType variation axis setting, e.g. {"wght", 500}.
struct FontVariation {
    std::string axis;
    double value = 0;
    friend bool operator==(const FontVariation&, const FontVariation&) = default;
};

struct TextStyle {
    std::optional<Color> color;
    std::optional<Color> backgroundColor;
    std::optional<double> fontSize;
    std::optional<int> fontWeight; // 100…900
    std::optional<bool> italic;
    std::optional<std::string> fontFamily;
    std::optional<double> height; // line height as a multiple of the font size
    std::optional<double> letterSpacing;
    std::optional<double> wordSpacing;
    std::optional<TextBaseline> baseline;
    std::optional<std::uint8_t> decoration; // TextDecoration bits
    std::optional<Color> decorationColor;
    std::optional<TextDecorationStyle> decorationStyle;
    std::optional<double> decorationThickness;
    std::optional<std::vector<TextShadow>> shadows;
    // The paint object drawing the glyphs, kept as its JSON text; the canvas paint decoder reads it.
    std::optional<std::string> foregroundPaintJson;
    std::optional<TextOverflow> overflow;
    std::optional<std::vector<FontVariation>> fontVariations;

    // This style with every member that `over` sets replaced by `over`'s value.
    [[nodiscard]] TextStyle mergedWith(const TextStyle& over) const
    {
        TextStyle out = *this;
        auto take = [](auto& into, const auto& from) {
            if (from)
                into = from;
        };
        take(out.color, over.color);
        take(out.backgroundColor, over.backgroundColor);
        take(out.fontSize, over.fontSize);
        take(out.fontWeight, over.fontWeight);
        take(out.italic, over.italic);
        take(out.fontFamily, over.fontFamily);
        take(out.height, over.height);
        take(out.letterSpacing, over.letterSpacing);
        take(out.wordSpacing, over.wordSpacing);
        take(out.baseline, over.baseline);
        take(out.decoration, over.decoration);
        take(out.decorationColor, over.decorationColor);
        take(out.decorationStyle, over.decorationStyle);
        take(out.decorationThickness, over.decorationThickness);
        take(out.shadows, over.shadows);
        take(out.foregroundPaintJson, over.foregroundPaintJson);
        take(out.overflow, over.overflow);
        take(out.fontVariations, over.fontVariations);
        return out;
    }

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

} // namespace kelvane
