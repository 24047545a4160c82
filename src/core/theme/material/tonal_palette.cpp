#include "theme/material/tonal_palette.h"

#include "theme/material/hct.h"

namespace kelvane::material {

Color TonalPalette::tone(double tone) const
{
    return solveHct(m_hue, m_chroma, tone);
}

} // namespace kelvane::material
