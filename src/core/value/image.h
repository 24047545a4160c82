#pragma once
// Image values: how a picture is fitted, repeated, filtered and blended, colour filters, blur
// filters, the resolved source of a picture and the image of a box decoration.

#include "core/value/color.h"
#include "core/value/geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };
enum class ImageRepeat { repeat, repeatX, repeatY, noRepeat };
enum class FilterQuality { none, low, medium, high };
enum class TileMode { clamp, repeated, mirror, decal };

// Porter-Duff and the W3C separable/non-separable blend modes.
enum class BlendMode {
    clear, src, dst, srcOver, dstOver, srcIn, dstIn, srcOut, dstOut, srcATop, dstATop, xor_, plus, modulate,
    screen, overlay, darken, lighten, colorDodge, colorBurn, hardLight, softLight, difference, exclusion,
    multiply, hue, saturation, color, luminosity,
};

struct ColorFilter {
    Color color;
    BlendMode blendMode = BlendMode::srcIn;
    friend bool operator==(const ColorFilter&, const ColorFilter&) = default;
};

struct BlurFilter {
    double sigmaX = 0;
    double sigmaY = 0;
    std::optional<TileMode> tileMode;
    friend bool operator==(const BlurFilter&, const BlurFilter&) = default;
};

// A resolved picture source: a file path (isFile) or a URL.
struct AssetSrc {
    std::string path;
    bool isFile = false;
    friend bool operator==(const AssetSrc&, const AssetSrc&) = default;
};

// Where a decoration's picture comes from: bytes in memory (decoded Base64), a file or a URL.
struct ImageSource {
    enum class Kind { memory, file, network };
    Kind kind = Kind::network;
    std::string location;           // file path or URL; empty for memory
    std::vector<unsigned char> bytes; // memory only
    friend bool operator==(const ImageSource&, const ImageSource&) = default;
};

struct DecorationImage {
    ImageSource source;
    std::optional<ColorFilter> colorFilter;
    std::optional<BoxFit> fit;
    Alignment alignment;
    ImageRepeat repeat = ImageRepeat::noRepeat;
    bool matchTextDirection = false;
    double scale = 1.0;
    double opacity = 1.0;
    FilterQuality filterQuality = FilterQuality::medium;
    bool invertColors = false;
    bool isAntiAlias = false;
    friend bool operator==(const DecorationImage&, const DecorationImage&) = default;
};

} // namespace kelvane
