#pragma once
// The stack's layout: children drawn on top of each other, the first at the bottom. Children
// without a position are placed by the stack's alignment and sized by its fit; positioned ones
// take their left/top/right/bottom insets from the stack's edges. The stack is as large as its
// largest unpositioned child; with none, it fills the room offered (offer.h) and, along an
// unbounded axis, reaches the far edges of its positioned children. O(children) per layout.

#include "ui/layout/layout_hints.h"
#include "ui/layout/offer.h"

#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace kelvane::ui {

class StackLayoutItem : public QQuickItem, public FillsOffer {
    Q_OBJECT
public:
    // loose: natural size (at most the stack's); expand: the stack's size; passthrough: what the
    // stack was offered — its size on an axis where that is exact (setExactSize), else as loose.
    enum class Fit { loose, expand, passthrough };
    struct Entry {
        QPointer<QQuickItem> item;
        LayoutHints hints;
    };

    explicit StackLayoutItem(QQuickItem* parent = nullptr);

    void setFit(Fit fit);
    // -1…1 on each axis (0, 0 is the centre).
    void setAlignment(double x, double y);
    void setEntries(std::vector<Entry> entries);
    // Axes on which the stack was given an exact size ("width"/"height"), which passthrough hands on.
    void setExactSize(bool width, bool height);

    [[nodiscard]] bool fillsOffer(Qt::Orientation axis) const override;

    [[nodiscard]] static bool isPositioned(const LayoutHints& h)
    {
        return h.left || h.top || h.right || h.bottom;
    }

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Whether unpositioned children take the stack's whole size along `axis`.
    [[nodiscard]] bool childrenFill(Qt::Orientation axis) const;

    Fit m_fit = Fit::loose;
    double m_alignX = -1, m_alignY = -1;
    bool m_exactWidth = false, m_exactHeight = false;
    std::vector<Entry> m_entries;
    std::vector<QMetaObject::Connection> m_watches;
};

} // namespace kelvane::ui
