#pragma once
// The layout of lists and grids: a scrolling window over `count` items of which only those on
// screen, plus a cache margin, exist as Qt Quick items. The owner creates and drops them through
// the realise callback. Items are laid out on a uniform grid: `columns` across (1 for a list),
// each row as long as the item extent (given, or measured on the first item), so positions are
// O(1) to compute and a layout costs O(items on screen), whatever the count.

#include "layout/scrolling_item.h"

#include <QPointer>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace kelvane::ui {

class LazyListLayoutItem : public ScrollingItem {
    Q_OBJECT
public:
    // Makes items [first, end) exist and returns them in order; all others may go.
    using Realise = std::function<std::vector<QQuickItem*>(std::size_t first, std::size_t end)>;

    explicit LazyListLayoutItem(QQuickItem* parent = nullptr);

    void setRealise(Realise realise) { m_realise = std::move(realise); }
    void setCount(std::size_t count);
    void setHorizontal(bool horizontal);
    // Gap between rows (along the scroll axis) and between columns (across it).
    void setSpacing(double spacing, double runSpacing = 0);
    void setPadding(double left, double top, double right, double bottom);
    // List: fixed row length, or measured from the first item when unset.
    void setItemExtent(std::optional<double> extent);
    // Grid: a fixed number of columns, or as many as fit with at most `maxExtent` each; tiles
    // are `aspectRatio` times as wide as they are long along the scroll axis.
    void setGrid(int columns, std::optional<double> maxExtent, double aspectRatio);
    // How far beyond the viewport items are kept.
    void setCacheExtent(std::optional<double> extent);
    // The items' records changed: realise the window again.
    void invalidate();

    [[nodiscard]] std::size_t firstRealised() const { return m_first; }
    [[nodiscard]] std::size_t endRealised() const { return m_end; }

    static constexpr double kDefaultCacheExtent = 250; // pixels kept beyond each edge
    static constexpr double kEstimatedExtent = 48;      // a row's length until one is measured

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    [[nodiscard]] int columnsFor(double crossRoom) const;

    Realise m_realise;
    std::size_t m_count = 0;
    bool m_horizontal = false;
    bool m_grid = false;
    double m_spacing = 0, m_runSpacing = 0;
    double m_padLeft = 0, m_padTop = 0, m_padRight = 0, m_padBottom = 0;
    std::optional<double> m_itemExtent;
    std::optional<double> m_measuredExtent;
    int m_columns = 1;
    std::optional<double> m_maxExtent;
    double m_aspectRatio = 1;
    std::optional<double> m_cacheExtent;
    bool m_dirty = true;
    std::size_t m_first = 0, m_end = 0;
    std::vector<QPointer<QQuickItem>> m_items;
};

} // namespace kelvane::ui
