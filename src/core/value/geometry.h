#pragma once
// Plain geometry values decoded from attributes: offsets, sizes, insets, alignments, radii,
// constraints and transforms. Lengths are logical pixels, angles radians.

#include <limits>
#include <optional>

namespace kelvane {

struct Offset {
    double x = 0;
    double y = 0;
    friend bool operator==(const Offset&, const Offset&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct EdgeInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    [[nodiscard]] static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// Start and end follow the text direction.
struct EdgeInsetsDirectional {
    double start = 0;
    double top = 0;
    double end = 0;
    double bottom = 0;
    friend bool operator==(const EdgeInsetsDirectional&, const EdgeInsetsDirectional&) = default;
};

// x and y run from -1 (left/top) to 1 (right/bottom); 0/0 is the centre.
struct Alignment {
    double x = 0;
    double y = 0;
    [[nodiscard]] static constexpr Alignment center() { return {0, 0}; }
    [[nodiscard]] static constexpr Alignment centerLeft() { return {-1, 0}; }
    [[nodiscard]] static constexpr Alignment centerRight() { return {1, 0}; }
    friend bool operator==(const Alignment&, const Alignment&) = default;
};

struct Radius {
    double x = 0;
    double y = 0;
    [[nodiscard]] static constexpr Radius circular(double r) { return {r, r}; }
    friend bool operator==(const Radius&, const Radius&) = default;
};

struct BorderRadius {
    Radius topLeft;
    Radius topRight;
    Radius bottomLeft;
    Radius bottomRight;
    [[nodiscard]] static constexpr BorderRadius circular(double r)
    {
        return {Radius::circular(r), Radius::circular(r), Radius::circular(r), Radius::circular(r)};
    }
    friend bool operator==(const BorderRadius&, const BorderRadius&) = default;
};

struct BoxConstraints {
    static constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    double minWidth = 0;
    double maxWidth = kUnbounded;
    double minHeight = 0;
    double maxHeight = kUnbounded;
    friend bool operator==(const BoxConstraints&, const BoxConstraints&) = default;
};

// "rotate": an angle about an alignment point of the element.
struct RotationDetails {
    double angle = 0;
    Alignment alignment;
    friend bool operator==(const RotationDetails&, const RotationDetails&) = default;
};

// "scale": a uniform factor and/or per-axis factors about an alignment point.
struct ScaleDetails {
    std::optional<double> scale;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    Alignment alignment;
    friend bool operator==(const ScaleDetails&, const ScaleDetails&) = default;
};

// "offset": a translation in multiples of the element's own size.
using OffsetDetails = Offset;

} // namespace kelvane
