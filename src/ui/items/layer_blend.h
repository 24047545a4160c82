#pragma once
// What a blend effect lays over a rendered subtree: a gradient spread over the subtree's bounds
// (a shader mask) or one colour (a colour filter), combined with the subtree by a blend mode, the
// overlay being the source and the subtree the destination. The mode `dst` with a clip shape only
// cuts the subtree to that shape (a rounded clip). `blendLayer` is the CPU path the
// software renderer draws with; the GPU path does the same in a shader.

#include "core/value/decoration.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>

#include <optional>

namespace kelvane::ui {

struct BlendOverlay {
    std::optional<Gradient> gradient; // spread over the bounds; else `color` everywhere
    Color color = Color::fromArgb(0xFFFFFFFFu);
    BlendMode mode = BlendMode::modulate;
    std::optional<BorderRadius> clipRadius; // the result is clipped to these rounded corners
    bool clipCircle = false;                // or to the circle centred in the bounds
    friend bool operator==(const BlendOverlay&, const BlendOverlay&) = default;

    // The overlay's paint for a subtree occupying `bounds`.
    [[nodiscard]] QBrush brush(const QRectF& bounds) const;
    // The clip of the result for `bounds`; empty when there are no rounded corners and no circle.
    [[nodiscard]] QPainterPath clipPath(const QRectF& bounds) const;
};

// `content` (any format) combined with `overlay` painted over `bounds`, the rectangle that the
// image covers in the overlay's coordinates. Returns a premultiplied ARGB image of the same size.
// O(pixels). `scratch`, kept by a caller that blends again and again, saves allocating (and
// faulting in) a second image of that size each time.
[[nodiscard]] QImage blendLayer(const QImage& content, const BlendOverlay& overlay, const QRectF& bounds,
                                QImage* scratch = nullptr);

} // namespace kelvane::ui
