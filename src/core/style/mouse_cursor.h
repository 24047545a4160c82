#pragma once
// The system mouse cursors a control can ask for by name.

#include <optional>
#include <string_view>

namespace kelvane {

enum class MouseCursor {
    alias, allScroll, basic, cell, click, contextMenu, copy, disappearing, forbidden, grab, grabbing, help, move,
    noDrop, none, precise, progress, resizeColumn, resizeDown, resizeDownLeft, resizeDownRight, resizeLeft,
    resizeLeftRight, resizeRight, resizeRow, resizeUp, resizeUpDown, resizeUpLeft, resizeUpLeftDownRight,
    resizeUpRight, resizeUpRightDownLeft, text, verticalText, wait, zoomIn, zoomOut,
};

// The cursor of that name, matched case-insensitively, or `defaultCursor` for any other text.
[[nodiscard]] std::optional<MouseCursor> parseMouseCursor(std::optional<std::string_view> name,
                                                          std::optional<MouseCursor> defaultCursor = std::nullopt);

} // namespace kelvane
