/*
 * Maps a density name, in any case but untrimmed, to one of the VisualDensity presets.
 */
#include "core/style/visual_density.h"

#include "core/util/text.h"

namespace kelvane {

std::optional<VisualDensity> parseVisualDensity(std::optional<std::string_view> name, std::optional<VisualDensity> defaultDensity)
{
    // An absent name and an unknown one both return defaultDensity: "Compact" gives {-2, -2},
    // while "dense" gives the default.
    if (!name)
        return defaultDensity;
    const std::string lowered = text::toLower(*name);
    if (lowered == "adaptiveplatformdensity")
        return VisualDensity::adaptivePlatformDensity();
    if (lowered == "comfortable")
        return VisualDensity::comfortable();
    if (lowered == "compact")
        return VisualDensity::compact();
    if (lowered == "standard")
        return VisualDensity::standard();
    return defaultDensity;
}

} // namespace kelvane
