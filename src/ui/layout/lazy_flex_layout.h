#pragma once
// A scrolling column or row that makes its children's items only as they come near the viewport.
// The owner keeps one entry per child, in order; an entry's item is null until the layout asks
// the owner to realise it (the realise callback), and the owner may take it back later (an entry
// set without an item); a length once measured is kept either way. Each child's length
// counts as an estimate until its item is measured, so a layout costs O(children on screen ·
// log count) plus a pass over the entries that only checks pointers.
//
// Lazy only while it scrolls along its main axis without wrapping; whenever every child fits in
// the viewport and its margin (a short column), it lays out as the plain flex layout does, with
// alignment and expansion, every item made. Items realised but out of the window are hidden (so
// they are neither drawn nor reached by Tab) except the one holding keyboard focus.
//
// Keyboard: two invisible stops frame the realised window in the Tab chain. Reaching one, focus
// goes on to the next control that takes focus in the column's order, realised and scrolled to if
// it was not on screen, or leaves the column at its end. A control inside that gains focus is
// scrolled into view.

#include "ui/layout/extent_index.h"
#include "ui/layout/flex_layout.h"

#include <QMetaObject>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kelvane::ui {

class LazyFlexLayoutItem : public FlexLayoutItem {
    Q_OBJECT
public:
    // Makes the items of entries [first, end) exist (the owner sets them with setEntry).
    using Realise = std::function<void(std::size_t first, std::size_t end)>;

    explicit LazyFlexLayoutItem(QQuickItem* parent = nullptr);
    ~LazyFlexLayoutItem() override;

    void setRealise(Realise realise) { m_realise = std::move(realise); }
    // Lazy: one entry per child, in order, an item or not. O(count).
    void resetEntries(std::vector<Entry> entries);
    // Lazy: entry `index` has a new item (or hints). O(1).
    void setEntry(std::size_t index, Entry entry);
    // Whether entries may stay without items (the owner's rule: scrolling, not wrapping).
    void setLazy(bool lazy);
    [[nodiscard]] bool lazy() const { return m_lazy; }
    // The entries were reordered, inserted or removed: `oldIndexOfNew[i]` is where entry i was
    // before (-1: new), so the lengths already measured are kept. O(count).
    void remapExtents(const std::vector<std::ptrdiff_t>& oldIndexOfNew);

    // Where entry `index` starts along the main axis, in content coordinates (an estimate
    // until the entries before it are measured). O(log count).
    [[nodiscard]] double contentPositionOf(std::size_t index) const;
    // Scrolls so that entry `index` is in view, the least distance; realises it first.
    void revealEntry(std::size_t index, int durationMs = 0);

    // The window of entries shown by the last lazy layout: [first, end).
    [[nodiscard]] std::size_t firstShown() const { return m_first; }
    [[nodiscard]] std::size_t endShown() const { return m_end; }
    // Whether the last layout left items unmade (false: it laid out as a plain flex layout).
    [[nodiscard]] bool windowed() const { return m_windowed; }

    static constexpr double kCacheExtent = 250;    // pixels kept beyond each edge of the viewport
    static constexpr double kEstimatedExtent = 48; // a child's length until one is measured
    static constexpr std::size_t kSeekChunk = 16;  // entries realised at a time when Tab looks ahead

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    class TabStop;
    enum class Edge { start, end };

    void layoutEager();
    void layoutWindow();
    void ensureRows();
    void applyFixedLengths();
    // Shows or hides an item out of the window; only items hidden here are shown again.
    void setShown(QQuickItem* item, bool shown);
    // Cross size of an item by the flex rules, given the cross room and the widest child.
    [[nodiscard]] double crossSizeOf(const Entry& entry, double crossExtent, bool crossOffered) const;
    // Sizes the entry's item across and measures it along; true when its length changed.
    bool measure(std::size_t index, double crossExtent, bool crossOffered);
    void realiseRange(std::size_t first, std::size_t end);
    [[nodiscard]] std::optional<std::size_t> entryHolding(const QQuickItem* item) const;
    void keepStopsAroundItems();
    void watchFocus();
    void focusMoved();
    // A Tab stop took focus: move it on, in the column's order, from where the user came.
    void tabStopReached(Edge edge, bool forward);
    // The first (forward) or last control under `item` that Tab reaches; nullptr: none.
    [[nodiscard]] static QQuickItem* tabTarget(QQuickItem* item, bool forward);
    bool focusEntryFrom(std::size_t from, bool forward, Qt::FocusReason reason);

    Realise m_realise;
    bool m_lazy = false;
    bool m_windowed = false;
    bool m_estimateMeasured = false;
    ExtentIndex m_rows;
    std::size_t m_first = 0, m_end = 0;
    TabStop* m_startStop = nullptr;
    TabStop* m_endStop = nullptr;
    QMetaObject::Connection m_focusWatch;
    int m_stopHops = 0;
    int m_revealFocus = 0; // layouts left to bring the focused entry into view
    static constexpr int kRevealLayouts = 8;
    double m_shownLength = 0; // of the viewport, the part inside the window at the last layout
    // A child whose natural size changes (text rewrapped, a label changed) needs a new layout.
    struct Watch {
        QPointer<QQuickItem> item; // null: the item went, and another may have its address
        QMetaObject::Connection width, height;
    };
    [[nodiscard]] Watch watch(QQuickItem* item);
    std::unordered_map<const QQuickItem*, Watch> m_watches;
    std::unordered_map<const QQuickItem*, QPointer<QQuickItem>> m_hidden; // items this layout hid
};

} // namespace kelvane::ui
