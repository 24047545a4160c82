/*
 * Maps the mouse cursor a control names to the Qt cursor shape shown for it; where Qt has no shape
 * of its own, related cursors share one, and any value not listed shows the plain arrow.
 */
#include "ui/items/cursor_shape.h"

namespace kelvane::ui {

Qt::CursorShape toCursorShape(MouseCursor cursor)
{
    switch (cursor) {
    case MouseCursor::none: return Qt::BlankCursor;
    case MouseCursor::click: return Qt::PointingHandCursor;
    case MouseCursor::text: return Qt::IBeamCursor;
    // Vertical text has no separate Qt shape, so it shares the I-beam with horizontal text.
    case MouseCursor::verticalText: return Qt::IBeamCursor;
    case MouseCursor::wait: return Qt::WaitCursor;
    case MouseCursor::progress: return Qt::BusyCursor;
    case MouseCursor::forbidden:
    case MouseCursor::noDrop: return Qt::ForbiddenCursor;
    case MouseCursor::grab: return Qt::OpenHandCursor;
    case MouseCursor::grabbing: return Qt::ClosedHandCursor;
    case MouseCursor::help: return Qt::WhatsThisCursor;
    case MouseCursor::move:
    case MouseCursor::allScroll: return Qt::SizeAllCursor;
    case MouseCursor::precise:
    case MouseCursor::cell: return Qt::CrossCursor;
    case MouseCursor::copy:
    case MouseCursor::alias: return Qt::DragCopyCursor;
    // Both one-way edge resizes and the two-way horizontal resize show the same horizontal double
    // arrow.
    case MouseCursor::resizeColumn:
    case MouseCursor::resizeLeft:
    case MouseCursor::resizeRight:
    case MouseCursor::resizeLeftRight: return Qt::SizeHorCursor;
    case MouseCursor::resizeRow:
    case MouseCursor::resizeUp:
    case MouseCursor::resizeDown:
    case MouseCursor::resizeUpDown: return Qt::SizeVerCursor;
    // The diagonals pair by axis: up-left with down-right, and up-right with down-left below.
    case MouseCursor::resizeUpLeft:
    case MouseCursor::resizeDownRight:
    case MouseCursor::resizeUpLeftDownRight: return Qt::SizeFDiagCursor;
    case MouseCursor::resizeUpRight:
    case MouseCursor::resizeDownLeft:
    case MouseCursor::resizeUpRightDownLeft: return Qt::SizeBDiagCursor;
    // Also covers any enum value added later without a case here.
    default: return Qt::ArrowCursor;
    }
}

} // namespace kelvane::ui
