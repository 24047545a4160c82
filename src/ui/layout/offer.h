#pragma once
// Whether a laid-out item takes all the room its parent offers along an axis. A parent lays its
// children out by their natural (implicit) sizes; an item that fills instead — a box that aligns
// its content, an empty box, a row along its width, a list across its scroll direction — gets the
// parent's whole room on an axis where that room is bounded, and its natural size on one where it
// is not (a column's length, a row's width).

#include <QQuickItem>

namespace kelvane::ui {

class FillsOffer {
public:
    virtual ~FillsOffer() = default;
    [[nodiscard]] virtual bool fillsOffer(Qt::Orientation axis) const = 0;
};

// O(1): a cast. Items of other kinds (texts, buttons, fields) keep their natural size.
[[nodiscard]] inline bool fillsOffer(const QQuickItem* item, Qt::Orientation axis)
{
    const auto* filler = dynamic_cast<const FillsOffer*>(item);
    return filler && filler->fillsOffer(axis);
}

} // namespace kelvane::ui
