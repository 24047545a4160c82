/*
 * Caches a Color's CAM16 hue and chroma and its L* tone, computed once at construction.
 */
#include "core/theme/material/hct.h"

#include "core/theme/material/cam16.h"
#include "core/theme/material/color_utils.h"

namespace kelvane::material {

Hct::Hct(Color color) : m_color(color)
{
    const Cam16 cam = Cam16::fromColor(color);
    m_hue = cam.hue;
    m_chroma = cam.chroma;
    m_tone = lstarFromColor(color);
}

Hct Hct::fromColor(Color color)
{
    return Hct(color);
}

Hct Hct::from(double hue, double chroma, double tone)
{
    // The fields come from the solved colour, so chroma may be below the request.
    return Hct(solveHct(hue, chroma, tone));
}

} // namespace kelvane::material
