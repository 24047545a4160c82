// The Material Design colour palette: swatches (primary shade 500) and accents (primary shade 200),
// with the published values; the grey swatch has two extra shades, 350 and 850.
#include "core/decode/material_palette.h"

namespace kelvane {
namespace {

// Sets the top byte to full opacity: 0xFFEBEE becomes 0xFFFFEBEE.
constexpr Color rgb(std::uint32_t value) { return Color::fromArgb(0xFF000000u | value); }

// Each swatch table lists its shades in ascending order, ten entries from 50 to 900.
constexpr MaterialShade k_red[] = {{50, rgb(0xFFEBEE)}, {100, rgb(0xFFCDD2)}, {200, rgb(0xEF9A9A)}, {300, rgb(0xE57373)}, {400, rgb(0xEF5350)}, {500, rgb(0xF44336)}, {600, rgb(0xE53935)}, {700, rgb(0xD32F2F)}, {800, rgb(0xC62828)}, {900, rgb(0xB71C1C)}};
constexpr MaterialShade k_pink[] = {{50, rgb(0xFCE4EC)}, {100, rgb(0xF8BBD0)}, {200, rgb(0xF48FB1)}, {300, rgb(0xF06292)}, {400, rgb(0xEC407A)}, {500, rgb(0xE91E63)}, {600, rgb(0xD81B60)}, {700, rgb(0xC2185B)}, {800, rgb(0xAD1457)}, {900, rgb(0x880E4F)}};
constexpr MaterialShade k_purple[] = {{50, rgb(0xF3E5F5)}, {100, rgb(0xE1BEE7)}, {200, rgb(0xCE93D8)}, {300, rgb(0xBA68C8)}, {400, rgb(0xAB47BC)}, {500, rgb(0x9C27B0)}, {600, rgb(0x8E24AA)}, {700, rgb(0x7B1FA2)}, {800, rgb(0x6A1B9A)}, {900, rgb(0x4A148C)}};
constexpr MaterialShade k_deeppurple[] = {{50, rgb(0xEDE7F6)}, {100, rgb(0xD1C4E9)}, {200, rgb(0xB39DDB)}, {300, rgb(0x9575CD)}, {400, rgb(0x7E57C2)}, {500, rgb(0x673AB7)}, {600, rgb(0x5E35B1)}, {700, rgb(0x512DA8)}, {800, rgb(0x4527A0)}, {900, rgb(0x311B92)}};
constexpr MaterialShade k_indigo[] = {{50, rgb(0xE8EAF6)}, {100, rgb(0xC5CAE9)}, {200, rgb(0x9FA8DA)}, {300, rgb(0x7986CB)}, {400, rgb(0x5C6BC0)}, {500, rgb(0x3F51B5)}, {600, rgb(0x3949AB)}, {700, rgb(0x303F9F)}, {800, rgb(0x283593)}, {900, rgb(0x1A237E)}};
constexpr MaterialShade k_blue[] = {{50, rgb(0xE3F2FD)}, {100, rgb(0xBBDEFB)}, {200, rgb(0x90CAF9)}, {300, rgb(0x64B5F6)}, {400, rgb(0x42A5F5)}, {500, rgb(0x2196F3)}, {600, rgb(0x1E88E5)}, {700, rgb(0x1976D2)}, {800, rgb(0x1565C0)}, {900, rgb(0x0D47A1)}};
constexpr MaterialShade k_lightblue[] = {{50, rgb(0xE1F5FE)}, {100, rgb(0xB3E5FC)}, {200, rgb(0x81D4FA)}, {300, rgb(0x4FC3F7)}, {400, rgb(0x29B6F6)}, {500, rgb(0x03A9F4)}, {600, rgb(0x039BE5)}, {700, rgb(0x0288D1)}, {800, rgb(0x0277BD)}, {900, rgb(0x01579B)}};
constexpr MaterialShade k_cyan[] = {{50, rgb(0xE0F7FA)}, {100, rgb(0xB2EBF2)}, {200, rgb(0x80DEEA)}, {300, rgb(0x4DD0E1)}, {400, rgb(0x26C6DA)}, {500, rgb(0x00BCD4)}, {600, rgb(0x00ACC1)}, {700, rgb(0x0097A7)}, {800, rgb(0x00838F)}, {900, rgb(0x006064)}};
constexpr MaterialShade k_teal[] = {{50, rgb(0xE0F2F1)}, {100, rgb(0xB2DFDB)}, {200, rgb(0x80CBC4)}, {300, rgb(0x4DB6AC)}, {400, rgb(0x26A69A)}, {500, rgb(0x009688)}, {600, rgb(0x00897B)}, {700, rgb(0x00796B)}, {800, rgb(0x00695C)}, {900, rgb(0x004D40)}};
constexpr MaterialShade k_green[] = {{50, rgb(0xE8F5E9)}, {100, rgb(0xC8E6C9)}, {200, rgb(0xA5D6A7)}, {300, rgb(0x81C784)}, {400, rgb(0x66BB6A)}, {500, rgb(0x4CAF50)}, {600, rgb(0x43A047)}, {700, rgb(0x388E3C)}, {800, rgb(0x2E7D32)}, {900, rgb(0x1B5E20)}};
constexpr MaterialShade k_lightgreen[] = {{50, rgb(0xF1F8E9)}, {100, rgb(0xDCEDC8)}, {200, rgb(0xC5E1A5)}, {300, rgb(0xAED581)}, {400, rgb(0x9CCC65)}, {500, rgb(0x8BC34A)}, {600, rgb(0x7CB342)}, {700, rgb(0x689F38)}, {800, rgb(0x558B2F)}, {900, rgb(0x33691E)}};
constexpr MaterialShade k_lime[] = {{50, rgb(0xF9FBE7)}, {100, rgb(0xF0F4C3)}, {200, rgb(0xE6EE9C)}, {300, rgb(0xDCE775)}, {400, rgb(0xD4E157)}, {500, rgb(0xCDDC39)}, {600, rgb(0xC0CA33)}, {700, rgb(0xAFB42B)}, {800, rgb(0x9E9D24)}, {900, rgb(0x827717)}};
constexpr MaterialShade k_yellow[] = {{50, rgb(0xFFFDE7)}, {100, rgb(0xFFF9C4)}, {200, rgb(0xFFF59D)}, {300, rgb(0xFFF176)}, {400, rgb(0xFFEE58)}, {500, rgb(0xFFEB3B)}, {600, rgb(0xFDD835)}, {700, rgb(0xFBC02D)}, {800, rgb(0xF9A825)}, {900, rgb(0xF57F17)}};
constexpr MaterialShade k_amber[] = {{50, rgb(0xFFF8E1)}, {100, rgb(0xFFECB3)}, {200, rgb(0xFFE082)}, {300, rgb(0xFFD54F)}, {400, rgb(0xFFCA28)}, {500, rgb(0xFFC107)}, {600, rgb(0xFFB300)}, {700, rgb(0xFFA000)}, {800, rgb(0xFF8F00)}, {900, rgb(0xFF6F00)}};
constexpr MaterialShade k_orange[] = {{50, rgb(0xFFF3E0)}, {100, rgb(0xFFE0B2)}, {200, rgb(0xFFCC80)}, {300, rgb(0xFFB74D)}, {400, rgb(0xFFA726)}, {500, rgb(0xFF9800)}, {600, rgb(0xFB8C00)}, {700, rgb(0xF57C00)}, {800, rgb(0xEF6C00)}, {900, rgb(0xE65100)}};
constexpr MaterialShade k_deeporange[] = {{50, rgb(0xFBE9E7)}, {100, rgb(0xFFCCBC)}, {200, rgb(0xFFAB91)}, {300, rgb(0xFF8A65)}, {400, rgb(0xFF7043)}, {500, rgb(0xFF5722)}, {600, rgb(0xF4511E)}, {700, rgb(0xE64A19)}, {800, rgb(0xD84315)}, {900, rgb(0xBF360C)}};
constexpr MaterialShade k_brown[] = {{50, rgb(0xEFEBE9)}, {100, rgb(0xD7CCC8)}, {200, rgb(0xBCAAA4)}, {300, rgb(0xA1887F)}, {400, rgb(0x8D6E63)}, {500, rgb(0x795548)}, {600, rgb(0x6D4C41)}, {700, rgb(0x5D4037)}, {800, rgb(0x4E342E)}, {900, rgb(0x3E2723)}};
// This table has twelve entries, so code that walks a swatch's shades gets different lengths from
// different swatches.
constexpr MaterialShade k_grey[] = {{50, rgb(0xFAFAFA)}, {100, rgb(0xF5F5F5)}, {200, rgb(0xEEEEEE)}, {300, rgb(0xE0E0E0)}, {350, rgb(0xD6D6D6)}, {400, rgb(0xBDBDBD)}, {500, rgb(0x9E9E9E)}, {600, rgb(0x757575)}, {700, rgb(0x616161)}, {800, rgb(0x424242)}, {850, rgb(0x303030)}, {900, rgb(0x212121)}};
constexpr MaterialShade k_bluegrey[] = {{50, rgb(0xECEFF1)}, {100, rgb(0xCFD8DC)}, {200, rgb(0xB0BEC5)}, {300, rgb(0x90A4AE)}, {400, rgb(0x78909C)}, {500, rgb(0x607D8B)}, {600, rgb(0x546E7A)}, {700, rgb(0x455A64)}, {800, rgb(0x37474F)}, {900, rgb(0x263238)}};
// Each accent table has only four shades, 100, 200, 400 and 700; there is no 50 or 500.
constexpr MaterialShade k_redaccent[] = {{100, rgb(0xFF8A80)}, {200, rgb(0xFF5252)}, {400, rgb(0xFF1744)}, {700, rgb(0xD50000)}};
constexpr MaterialShade k_pinkaccent[] = {{100, rgb(0xFF80AB)}, {200, rgb(0xFF4081)}, {400, rgb(0xF50057)}, {700, rgb(0xC51162)}};
constexpr MaterialShade k_purpleaccent[] = {{100, rgb(0xEA80FC)}, {200, rgb(0xE040FB)}, {400, rgb(0xD500F9)}, {700, rgb(0xAA00FF)}};
constexpr MaterialShade k_deeppurpleaccent[] = {{100, rgb(0xB388FF)}, {200, rgb(0x7C4DFF)}, {400, rgb(0x651FFF)}, {700, rgb(0x6200EA)}};
constexpr MaterialShade k_indigoaccent[] = {{100, rgb(0x8C9EFF)}, {200, rgb(0x536DFE)}, {400, rgb(0x3D5AFE)}, {700, rgb(0x304FFE)}};
constexpr MaterialShade k_blueaccent[] = {{100, rgb(0x82B1FF)}, {200, rgb(0x448AFF)}, {400, rgb(0x2979FF)}, {700, rgb(0x2962FF)}};
constexpr MaterialShade k_lightblueaccent[] = {{100, rgb(0x80D8FF)}, {200, rgb(0x40C4FF)}, {400, rgb(0x00B0FF)}, {700, rgb(0x0091EA)}};
constexpr MaterialShade k_cyanaccent[] = {{100, rgb(0x84FFFF)}, {200, rgb(0x18FFFF)}, {400, rgb(0x00E5FF)}, {700, rgb(0x00B8D4)}};
constexpr MaterialShade k_tealaccent[] = {{100, rgb(0xA7FFEB)}, {200, rgb(0x64FFDA)}, {400, rgb(0x1DE9B6)}, {700, rgb(0x00BFA5)}};
constexpr MaterialShade k_greenaccent[] = {{100, rgb(0xB9F6CA)}, {200, rgb(0x69F0AE)}, {400, rgb(0x00E676)}, {700, rgb(0x00C853)}};
constexpr MaterialShade k_lightgreenaccent[] = {{100, rgb(0xCCFF90)}, {200, rgb(0xB2FF59)}, {400, rgb(0x76FF03)}, {700, rgb(0x64DD17)}};
constexpr MaterialShade k_limeaccent[] = {{100, rgb(0xF4FF81)}, {200, rgb(0xEEFF41)}, {400, rgb(0xC6FF00)}, {700, rgb(0xAEEA00)}};
constexpr MaterialShade k_yellowaccent[] = {{100, rgb(0xFFFF8D)}, {200, rgb(0xFFFF00)}, {400, rgb(0xFFEA00)}, {700, rgb(0xFFD600)}};
constexpr MaterialShade k_amberaccent[] = {{100, rgb(0xFFE57F)}, {200, rgb(0xFFD740)}, {400, rgb(0xFFC400)}, {700, rgb(0xFFAB00)}};
constexpr MaterialShade k_orangeaccent[] = {{100, rgb(0xFFD180)}, {200, rgb(0xFFAB40)}, {400, rgb(0xFF9100)}, {700, rgb(0xFF6D00)}};
constexpr MaterialShade k_deeporangeaccent[] = {{100, rgb(0xFF9E80)}, {200, rgb(0xFF6E40)}, {400, rgb(0xFF3D00)}, {700, rgb(0xDD2C00)}};

// Names are lower-case with no separators, such as "deeppurple". The primary shade 500 is present
// in every table listed here; there are 19 swatches.
constexpr MaterialSwatch kSwatches[] = {
    {"red", 500, k_red},
    {"pink", 500, k_pink},
    {"purple", 500, k_purple},
    {"deeppurple", 500, k_deeppurple},
    {"indigo", 500, k_indigo},
    {"blue", 500, k_blue},
    {"lightblue", 500, k_lightblue},
    {"cyan", 500, k_cyan},
    {"teal", 500, k_teal},
    {"green", 500, k_green},
    {"lightgreen", 500, k_lightgreen},
    {"lime", 500, k_lime},
    {"yellow", 500, k_yellow},
    {"amber", 500, k_amber},
    {"orange", 500, k_orange},
    {"deeporange", 500, k_deeporange},
    {"brown", 500, k_brown},
    {"grey", 500, k_grey},
    {"bluegrey", 500, k_bluegrey},
};

// There are 16 accents, the swatch names with "accent" appended; brown, grey and bluegrey have
// none. Shade 200 is present in every accent table.
constexpr MaterialSwatch kAccents[] = {
    {"redaccent", 200, k_redaccent},
    {"pinkaccent", 200, k_pinkaccent},
    {"purpleaccent", 200, k_purpleaccent},
    {"deeppurpleaccent", 200, k_deeppurpleaccent},
    {"indigoaccent", 200, k_indigoaccent},
    {"blueaccent", 200, k_blueaccent},
    {"lightblueaccent", 200, k_lightblueaccent},
    {"cyanaccent", 200, k_cyanaccent},
    {"tealaccent", 200, k_tealaccent},
    {"greenaccent", 200, k_greenaccent},
    {"lightgreenaccent", 200, k_lightgreenaccent},
    {"limeaccent", 200, k_limeaccent},
    {"yellowaccent", 200, k_yellowaccent},
    {"amberaccent", 200, k_amberaccent},
    {"orangeaccent", 200, k_orangeaccent},
    {"deeporangeaccent", 200, k_deeporangeaccent},
};

} // namespace

// The arrays have static storage, so the returned span stays valid for the whole run of the
// program.
std::span<const MaterialSwatch> materialSwatches() { return kSwatches; }
std::span<const MaterialSwatch> materialAccents() { return kAccents; }

} // namespace kelvane
