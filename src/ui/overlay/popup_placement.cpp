#include "ui/overlay/popup_placement.h"

#include <algorithm>

namespace kelvane::ui {
namespace {

using Side = PopupPlacement::Side;

Side opposite(Side side)
{
    switch (side) {
    case Side::below: return Side::above;
    case Side::above: return Side::below;
    case Side::right: return Side::left;
    case Side::left: return Side::right;
    }
    return side;
}

bool vertical(Side side) { return side == Side::below || side == Side::above; }

// The position on the main axis for `side`, and the room there.
struct MainAxis {
    double position;
    double room;
};
MainAxis mainAxis(const QRectF& a, const QSizeF& s, const QRectF& b, Side side, const PopupPlacement& p)
{
    switch (side) {
    case Side::below: {
        const double top = p.overlap ? a.top() : a.bottom() + p.gap;
        return {top, b.bottom() - top};
    }
    case Side::above: {
        const double bottom = p.overlap ? a.bottom() : a.top() - p.gap;
        return {bottom - s.height(), bottom - b.top()};
    }
    case Side::right: {
        const double left = p.overlap ? a.left() : a.right() + p.gap;
        return {left, b.right() - left};
    }
    case Side::left: {
        const double right = p.overlap ? a.right() : a.left() - p.gap;
        return {right - s.width(), right - b.left()};
    }
    }
    return {0, 0};
}

} // namespace

QPointF placePopup(const QRectF& anchor, const QSizeF& size, const QRectF& bounds, const PopupPlacement& placement)
{
    // Pass 1: the side. Flip when the pop-up does not fit on the preferred side and the opposite
    // side has more room.
    Side side = placement.side;
    const double extent = vertical(side) ? size.height() : size.width();
    MainAxis main = mainAxis(anchor, size, bounds, side, placement);
    if (main.room < extent) {
        const MainAxis flipped = mainAxis(anchor, size, bounds, opposite(side), placement);
        if (flipped.room > main.room) {
            side = opposite(side);
            main = flipped;
        }
    }
    // Pass 2: the cross axis, lined up with the anchor as asked.
    const bool v = vertical(side);
    const double anchorStart = v ? anchor.left() : anchor.top();
    const double anchorLength = v ? anchor.width() : anchor.height();
    const double length = v ? size.width() : size.height();
    double cross = anchorStart;
    if (placement.align == PopupPlacement::Align::center)
        cross = anchorStart + (anchorLength - length) / 2;
    else if (placement.align == PopupPlacement::Align::end)
        cross = anchorStart + anchorLength - length;
    QPointF at = v ? QPointF(cross, main.position) : QPointF(main.position, cross);
    // Pass 3: shift into the bounds; a pop-up larger than the bounds keeps its start edge inside.
    at.setX(std::max(bounds.left(), std::min(at.x(), bounds.right() - size.width())));
    at.setY(std::max(bounds.top(), std::min(at.y(), bounds.bottom() - size.height())));
    return at;
}

} // namespace kelvane::ui
