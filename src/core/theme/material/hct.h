#pragma once
// HCT: hue and chroma from CAM16, tone from L*. The colour space in which Material 3 builds its
// palettes: equal tone steps give predictable contrast whatever the hue.

#include "core/value/color.h"

namespace kelvane::material {

class Hct {
public:
    [[nodiscard]] static Hct fromColor(Color color);
    // The sRGB colour closest to the request: hue and tone are kept, and chroma is reduced to
    // the most the sRGB gamut allows at that hue and tone.
    [[nodiscard]] static Hct from(double hue, double chroma, double tone);

    [[nodiscard]] double hue() const { return m_hue; }
    [[nodiscard]] double chroma() const { return m_chroma; }
    [[nodiscard]] double tone() const { return m_tone; }
    [[nodiscard]] Color color() const { return m_color; }

private:
    explicit Hct(Color color);

    double m_hue = 0;
    double m_chroma = 0;
    double m_tone = 0;
    Color m_color;
};

// The sRGB colour of that hue (degrees), chroma and tone, chroma reduced to fit the gamut.
// Cost: a few Newton steps, or a bisection over the gamut's faces when the request lies outside.
[[nodiscard]] Color solveHct(double hue, double chroma, double tone);

} // namespace kelvane::material
