#pragma once
// One child inside padding: the container's and the view's box. Without an alignment the child
// fills the box (tight) and the box hugs the child; with one it keeps its natural size, sits at
// that alignment, and the box fills the room its parent offers (offer.h). An empty box that
// fills when empty (a container without content) takes the room offered too.

#include "ui/layout/offer.h"

#include <QPointer>
#include <QQuickItem>

#include <optional>

namespace kelvane::ui {

class BoxLayoutItem : public QQuickItem, public FillsOffer {
    Q_OBJECT
public:
    struct Padding {
        double left = 0, top = 0, right = 0, bottom = 0;
        friend bool operator==(const Padding&, const Padding&) = default;
    };
    // -1…1 on each axis, as alignments are written (0, 0 is the centre).
    struct Align {
        double x = 0, y = 0;
        friend bool operator==(const Align&, const Align&) = default;
    };

    explicit BoxLayoutItem(QQuickItem* parent = nullptr);

    void setChild(QQuickItem* child);
    // The child's own exact width and height ("width"/"height" of the control inside), which
    // stand for its natural size and keep it from filling on that axis.
    void setChildSize(std::optional<double> width, std::optional<double> height);
    // Whether the box takes the room offered while it has no child (a container does).
    void setFillsWhenEmpty(bool fills);
    void setPadding(Padding padding);
    void setAlignment(std::optional<Align> alignment);
    // A fixed size for the box itself; unset dimensions follow the child.
    void setFixedSize(std::optional<double> width, std::optional<double> height);

    [[nodiscard]] bool fillsOffer(Qt::Orientation axis) const override;

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // The natural size follows at once from the child and the settings, so a parent that
    // measures this box (a list) sees it before the box's own layout runs.
    void updateImplicitSize();
    // The parent's layout reads fillsOffer(), which follows the alignment, sizes and child.
    void polishParent();

    QPointer<QQuickItem> m_child;
    QMetaObject::Connection m_watchWidth, m_watchHeight;
    Padding m_padding;
    std::optional<Align> m_alignment;
    std::optional<double> m_fixedWidth, m_fixedHeight;
    std::optional<double> m_childWidth, m_childHeight;
    bool m_fillsWhenEmpty = false;
};

} // namespace kelvane::ui
