#pragma once
// The stack's layout: children drawn on top of each other, the first at the bottom. Children
// without a position are placed by the stack's alignment and sized by its fit; positioned ones
// take their left/top/right/bottom insets from the stack's edges. O(children) per layout.

#include "ui/layout/layout_hints.h"

#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace kelvane::ui {

class StackLayoutItem : public QQuickItem {
    Q_OBJECT
public:
    // loose: natural size (at most the stack's); expand: the stack's size; passthrough: as loose
    // here, since the parent's constraints reach the children through the stack's own size.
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

    [[nodiscard]] static bool isPositioned(const LayoutHints& h)
    {
        return h.left || h.top || h.right || h.bottom;
    }

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    Fit m_fit = Fit::loose;
    double m_alignX = -1, m_alignY = -1;
    std::vector<Entry> m_entries;
    std::vector<QMetaObject::Connection> m_watches;
};

} // namespace kelvane::ui
