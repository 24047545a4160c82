#pragma once
// Right-to-left layout for an item's subtree. Qt Quick's own items (text alignment, anchors,
// positioners) follow it; layout engines ask isRightToLeft() of themselves.

class QQuickItem;

namespace kelvane::ui {

// true: the item and everything below it lay out right to left. false: the direction inherited
// from above (left to right unless an ancestor set right to left). O(subtree) when it changes.
void setRightToLeft(QQuickItem* item, bool rightToLeft);
[[nodiscard]] bool isRightToLeft(const QQuickItem* item);

} // namespace kelvane::ui
