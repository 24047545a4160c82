/*
 * Solves each tone on demand from the stored hue and chroma, with nothing cached.
 */
#include "core/theme/material/tonal_palette.h"

#include "core/theme/material/hct.h"

namespace kelvane::material {

Color TonalPalette::tone(double tone) const
{
    return solveHct(m_hue, m_chroma, tone);
}

} // namespace kelvane::material
