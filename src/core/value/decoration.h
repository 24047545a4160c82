#pragma once
// Borders, shapes, shadows, gradients and the box decoration that combines them.

#include "core/value/color.h"
#include "core/value/geometry.h"
#include "core/value/image.h"

#include <optional>
#include <vector>

namespace kelvane {

// A border edge. strokeAlign -1 keeps the stroke inside the edge, 0 centres it, 1 puts it outside.
struct BorderSide {
    static constexpr double kStrokeAlignInside = -1.0;
    Color color = Color::fromArgb(0xFF000000u);
    double width = 1.0;
    double strokeAlign = kStrokeAlignInside;
    friend bool operator==(const BorderSide&, const BorderSide&) = default;
};

// Four edges; an absent edge has no border.
struct Border {
    std::optional<BorderSide> top;
    std::optional<BorderSide> right;
    std::optional<BorderSide> bottom;
    std::optional<BorderSide> left;
    friend bool operator==(const Border&, const Border&) = default;
};

// The outline of a button, card or chip; it carries no border side of its own.
struct OutlinedBorderShape {
    enum class Kind { roundedRectangle, stadium, circle, beveledRectangle, continuousRectangle };
    Kind kind = Kind::roundedRectangle;
    BorderRadius radius; // the rectangle kinds only
    friend bool operator==(const OutlinedBorderShape&, const OutlinedBorderShape&) = default;
};

enum class BlurStyle { normal, solid, outer, inner };
enum class BoxShape { rectangle, circle };

struct BoxShadow {
    Color color = Color::fromArgb(0xFF000000u);
    Offset offset;
    double blurRadius = 0;
    double spreadRadius = 0;
    BlurStyle blurStyle = BlurStyle::normal;
    friend bool operator==(const BoxShadow&, const BoxShadow&) = default;
};

struct Gradient {
    enum class Kind { linear, radial, sweep };
    Kind kind = Kind::linear;
    std::vector<Color> colors;
    std::optional<std::vector<double>> stops; // none: evenly spaced
    TileMode tileMode = TileMode::clamp;
    std::optional<double> rotation; // radians about the centre of the painted box
    // linear
    Alignment begin = Alignment::centerLeft();
    Alignment end = Alignment::centerRight();
    // radial and sweep
    Alignment center;
    double radius = 0.5;
    std::optional<Alignment> focal;
    double focalRadius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    friend bool operator==(const Gradient&, const Gradient&) = default;
};

struct BoxDecoration {
    std::optional<Color> color;
    std::optional<Gradient> gradient;
    std::optional<Border> border;
    std::optional<BorderRadius> borderRadius; // never set for a circle
    std::vector<BoxShadow> shadows;
    std::optional<DecorationImage> image;
    std::optional<BlendMode> blendMode; // only with a colour or a gradient
    BoxShape shape = BoxShape::rectangle;
    friend bool operator==(const BoxDecoration&, const BoxDecoration&) = default;
};

} // namespace kelvane
