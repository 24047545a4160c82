#pragma once
// The layout of lists and grids: a scrolling window over `count` items of which only those on
// screen, plus a cache margin, exist as Qt Quick items. The owner creates and drops them through
// the realise callback. A list's rows are as long as a given item extent, as the first item (the
// prototype), or each as long as its item measures once realised; grid rows follow from the
// column count and the tiles' aspect ratio. Row starts come from an ExtentIndex, so a layout
// costs O(items on screen · log count), whatever the count.

#include "ui/items/fill_item.h"
#include "ui/layout/extent_index.h"
#include "ui/layout/offer.h"
#include "ui/layout/scrolling_item.h"

#include <QPointer>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace kelvane::ui {

class LazyListLayoutItem : public ScrollingItem, public FillsOffer {
    Q_OBJECT
public:
    // Makes items [first, end) exist and returns them in order; all others may go.
    using Realise = std::function<std::vector<QQuickItem*>(std::size_t first, std::size_t end)>;

    explicit LazyListLayoutItem(QQuickItem* parent = nullptr);

    // A list takes the room offered on both axes; along an unbounded one it shrink-wraps.
    [[nodiscard]] bool fillsOffer(Qt::Orientation) const override { return true; }

    void setRealise(Realise realise) { m_realise = std::move(realise); }
    void setCount(std::size_t count);
    [[nodiscard]] std::size_t count() const { return m_count; }
    // The items were reordered, inserted or removed: `oldIndexOfNew[i]` is where item i was
    // before (-1: new), so lengths already measured are kept. O(count).
    void remapExtents(const std::vector<std::ptrdiff_t>& oldIndexOfNew);
    void setHorizontal(bool horizontal);
    // The first item at the far end, the list growing towards the start (a chat).
    void setReverse(bool reverse);
    [[nodiscard]] bool reversed() const { return m_reverse; }
    // Gap between rows (along the scroll axis) and between columns (across it).
    void setSpacing(double spacing, double runSpacing = 0);
    // A line of `thickness` across the middle of each gap between list rows; 0: none.
    void setDividers(double thickness, const QColor& color);
    void setPadding(double left, double top, double right, double bottom);
    // List: fixed row length; unset: the prototype's length or each item's own.
    void setItemExtent(std::optional<double> extent);
    // List: the first item's length fixes every row's.
    void setPrototype(bool prototype);
    // Grid: a fixed number of columns, or as many as fit with at most `maxExtent` each; tiles
    // are `aspectRatio` times as wide as they are long along the scroll axis.
    void setGrid(int columns, std::optional<double> maxExtent, double aspectRatio);
    // How far beyond the viewport items are kept.
    void setCacheExtent(std::optional<double> extent);
    // The items' records changed: realise the window again.
    void invalidate();

    // Dragging item `index` (a list): it is drawn with its start at `position` along the scroll
    // axis (viewport coordinates) and the others make room at the drop place. nullopt: no drag.
    void setDrag(std::optional<std::size_t> index, double position = 0);
    // Where the dragged item would be inserted, counted in the list before it is taken out.
    [[nodiscard]] std::size_t dropIndex() const;
    // Where item `index` starts along the scroll axis, in viewport coordinates.
    [[nodiscard]] double viewportPositionOf(std::size_t index) const;
    [[nodiscard]] double rowExtent(std::size_t row) const { return m_rows.extent(row); }

    [[nodiscard]] std::size_t firstRealised() const { return m_first; }
    [[nodiscard]] std::size_t endRealised() const { return m_end; }
    [[nodiscard]] const std::vector<QPointer<QQuickItem>>& realisedItems() const { return m_items; }

    static constexpr double kDefaultCacheExtent = 250; // pixels kept beyond each edge
    static constexpr double kEstimatedExtent = 48;      // a row's length until one is measured

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    [[nodiscard]] int columnsFor(double crossRoom) const;
    [[nodiscard]] bool measuresEachItem() const { return !m_grid && !m_itemExtent && !m_prototype; }
    [[nodiscard]] double mainStartPadding() const { return m_horizontal ? m_padLeft : m_padTop; }
    void realiseWindow(std::size_t first, std::size_t end);
    // Measures the realised list items; true when a row's length changed.
    bool measure(double crossSize);
    void place(int columns, double tileCross, double crossSize);
    void placeDividers();

    Realise m_realise;
    std::size_t m_count = 0;
    bool m_horizontal = false;
    bool m_reverse = false;
    bool m_grid = false;
    bool m_prototype = false;
    double m_spacing = 0, m_runSpacing = 0;
    double m_dividerThickness = 0;
    QColor m_dividerColor;
    double m_padLeft = 0, m_padTop = 0, m_padRight = 0, m_padBottom = 0;
    std::optional<double> m_itemExtent;
    std::optional<double> m_prototypeExtent;
    bool m_estimateMeasured = false; // the estimate comes from a measured item
    int m_columns = 1;
    std::optional<double> m_maxExtent;
    double m_aspectRatio = 1;
    std::optional<double> m_cacheExtent;
    bool m_dirty = true;
    ExtentIndex m_rows;
    std::size_t m_first = 0, m_end = 0;
    std::vector<QPointer<QQuickItem>> m_items;
    std::vector<QMetaObject::Connection> m_itemWatches;
    std::vector<QPointer<FillItem>> m_dividers;
    std::optional<std::size_t> m_dragIndex;
    double m_dragPosition = 0;
};

} // namespace kelvane::ui
