#pragma once
// What a canvas draws with: the paint of a shape (colour or gradient, blending, stroke and dashes) and the
// elements a path is built from. Coordinates are the canvas's logical pixels, angles radians.

#include "core/value/color.h"
#include "core/value/decoration.h"
#include "core/value/enums.h"
#include "core/value/geometry.h"
#include "core/value/image.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kelvane {

// A gradient of a canvas paint: its points are canvas pixels, not alignments of a box.
struct CanvasGradient {
    enum class Kind { linear, radial, sweep };
    Kind kind = Kind::linear;
    std::vector<Color> colors;
    std::optional<std::vector<double>> stops; // none: evenly spaced
    TileMode tileMode = TileMode::clamp;
    Offset begin;  // linear
    Offset end;    // linear
    Offset center; // radial and sweep
    double radius = 0;
    std::optional<Offset> focal;
    double focalRadius = 0;
    double startAngle = 0;          // sweep
    double endAngle = 0;            // sweep
    std::optional<double> rotation; // sweep: radians about the centre
    friend bool operator==(const CanvasGradient&, const CanvasGradient&) = default;
};

enum class PaintStyle { fill, stroke };

struct Paint {
    Color color = Color::fromArgb(0xFF000000u);
    BlendMode blendMode = BlendMode::srcOver;
    bool antiAlias = true;
    std::optional<BlurFilter> blur;
    std::optional<CanvasGradient> gradient;
    double strokeMiterLimit = 4.0;
    double strokeWidth = 0.0; // 0: a hairline
    StrokeCap strokeCap = StrokeCap::butt;
    StrokeJoin strokeJoin = StrokeJoin::miter;
    PaintStyle style = PaintStyle::fill;
    std::vector<double> dashPattern; // empty: not dashed; else positive lengths,
                                     // drawn and skipped in turn
    friend bool operator==(const Paint&, const Paint&) = default;
};

// One element of a path, in the order the path is built.
struct PathElement {
    enum class Kind { moveTo, lineTo, arc, arcTo, oval, rect, conicTo, cubicTo, quadraticTo, subPath, close };
    Kind kind = Kind::moveTo;
    double x = 0, y = 0;
    double width = 0, height = 0;            // arc, oval, rect
    double startAngle = 0, sweepAngle = 0;   // arc
    double radius = 0, rotation = 0;         // arcTo
    bool largeArc = false, clockwise = true; // arcTo
    double cp1x = 0, cp1y = 0, cp2x = 0,
           cp2y = 0;                          // conicTo, cubicTo, quadraticTo
    double weight = 1;                        // conicTo
    std::optional<BorderRadius> borderRadius; // rect
    // subPath: its own elements, added shifted by (x, y). Shared: an unchanged path costs one pointer.
    std::shared_ptr<const std::vector<PathElement>> elements;
    friend bool operator==(const PathElement& a, const PathElement& b);
};

} // namespace kelvane
