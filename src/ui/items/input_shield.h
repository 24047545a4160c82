#pragma once
// A box whose subtree the pointer passes through, as if it were not there: clicks, presses and
// hover go to whatever lies below. It contains no point, and an item that clips is skipped
// together with its children by the pointer's search; it therefore clips its children to its
// bounds.

#include "ui/layout/box_layout.h"

namespace kelvane::ui {

class InputShieldItem final : public BoxLayoutItem {
    Q_OBJECT
public:
    explicit InputShieldItem(QQuickItem* parent = nullptr) : BoxLayoutItem(parent) { setClip(true); }

    [[nodiscard]] bool contains(const QPointF&) const override { return false; }
};

} // namespace kelvane::ui
