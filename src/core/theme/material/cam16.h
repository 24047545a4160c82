#pragma once
// CAM16 colour appearance under the standard viewing conditions of the Material colour system
// (sRGB D65 white, adapting luminance of a mid-grey at 200/π lux, L* 50 background, average
// surround). Only what HCT needs: the hue and chroma of a colour.

#include "core/theme/material/color_utils.h"

namespace kelvane::material {

struct ViewingConditions {
    double n = 0;
    double aw = 0;
    double nbb = 0;
    double ncb = 0;
    double c = 0;
    double nc = 0;
    Vec3 rgbD{};
    double fl = 0;
    double flRoot = 0;
    double z = 0;

    // The conditions every HCT computation uses. Computed once.
    [[nodiscard]] static const ViewingConditions& standard();
};

struct Cam16 {
    double hue = 0;    // degrees, [0, 360)
    double chroma = 0;
    double j = 0;      // lightness

    [[nodiscard]] static Cam16 fromColor(Color color);
};

} // namespace kelvane::material
