#pragma once
// Where a pop-up goes beside its anchor: on the preferred side, flipped to the opposite side when
// it does not fit there and fits better opposite, shifted along the edge to stay inside the
// bounds (the window), and finally clamped into them. Pure geometry, no items.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace kelvane::ui {

struct PopupPlacement {
    enum class Side { below, above, right, left };
    // Where along the anchor's edge the pop-up lines up: its start with the anchor's start, the
    // centres, or the ends.
    enum class Align { start, center, end };
    Side side = Side::below;
    Align align = Align::start;
    double gap = 0;        // between the anchor and the pop-up
    bool overlap = false;  // the pop-up covers the anchor, its start edge on the anchor's (a menu
                           // opened over its button); it still flips and shifts like the others
};

// The pop-up's top-left corner, in the coordinates of `anchor` and `bounds`. O(1).
[[nodiscard]] QPointF placePopup(const QRectF& anchor, const QSizeF& size, const QRectF& bounds,
                                 const PopupPlacement& placement);

} // namespace kelvane::ui
