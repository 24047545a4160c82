#pragma once
// The Material Design colour palette (2014): 19 swatches and 16 accent swatches.

#include "core/value/color.h"

#include <optional>
#include <span>
#include <string_view>

namespace kelvane {

struct MaterialShade {
    int shade = 0;
    Color color;
};

struct MaterialSwatch {
    std::string_view name; // lower case: "red", "deeppurple", "blueaccent"
    int primaryShade = 500;
    std::span<const MaterialShade> shades;

    // The colour of `shade`, or nullopt when the swatch has no such shade.
    [[nodiscard]] std::optional<Color> shadeColor(int shade) const
    {
        for (const MaterialShade& s : shades)
            if (s.shade == shade)
                return s.color;
        return std::nullopt;
    }
    [[nodiscard]] Color primary() const { return *shadeColor(primaryShade); }
};

[[nodiscard]] std::span<const MaterialSwatch> materialSwatches();
[[nodiscard]] std::span<const MaterialSwatch> materialAccents();

} // namespace kelvane
