#pragma once
// Children side by side (or one above the other) in cells of one size: the largest child's
// natural size. The segmented buttons' row of segments. No painting; the cells' geometry is
// reported after each layout for whoever draws behind them (a sliding thumb).

#include <QQuickItem>
#include <QRectF>

#include <vector>

namespace kelvane::ui {

class EqualCellsItem : public QQuickItem {
    Q_OBJECT
public:
    explicit EqualCellsItem(QQuickItem* parent = nullptr);

    void setVertical(bool vertical);
    [[nodiscard]] bool vertical() const { return m_vertical; }
    // Cells as long as their children's natural lengths (scaled together to the box) instead of
    // equal ones.
    void setProportional(bool proportional);
    // The cells after the last layout, in the order of the children.
    [[nodiscard]] const std::vector<QRectF>& cells() const { return m_cells; }

signals:
    void laidOut();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void updateImplicitSize();

    bool m_vertical = false;
    bool m_proportional = false;
    std::vector<QRectF> m_cells;
};

} // namespace kelvane::ui
