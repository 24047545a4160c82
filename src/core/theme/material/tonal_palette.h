#pragma once
// A tonal palette: one hue and chroma at every tone from 0 (black) to 100 (white).

#include "core/value/color.h"

namespace kelvane::material {

class TonalPalette {
public:
    TonalPalette() = default;
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}

    [[nodiscard]] double hue() const { return m_hue; }
    [[nodiscard]] double chroma() const { return m_chroma; }
    // The colour at `tone` (0…100, fractions allowed); chroma is reduced where sRGB lacks it.
    [[nodiscard]] Color tone(double tone) const;

    friend bool operator==(const TonalPalette&, const TonalPalette&) = default;

private:
    double m_hue = 0;
    double m_chroma = 0;
};

} // namespace kelvane::material
