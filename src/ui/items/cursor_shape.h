#pragma once
// The Qt cursor shown for a system mouse cursor a control names.

#include "core/style/mouse_cursor.h"

#include <Qt>

namespace kelvane::ui {

[[nodiscard]] Qt::CursorShape toCursorShape(MouseCursor cursor);

} // namespace kelvane::ui
