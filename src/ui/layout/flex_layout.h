#pragma once
// The flex layout of columns, rows and a view's content: children along one axis with spacing,
// main and cross alignment, and expanded children sharing the free space by their flex factors
// (tight: exactly their share; loose: at most their share). With wrap, children fill runs along
// the main axis and the runs stack across it. With scrolling on, the main axis (the cross axis
// when wrapping) is unbounded and the layout shows a window of it at the scroll offset.

#include "ui/layout/layout_hints.h"
#include "ui/layout/offer.h"
#include "ui/layout/scrolling_item.h"

#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace kelvane::ui {

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch };

class FlexLayoutItem : public ScrollingItem, public FillsOffer {
    Q_OBJECT
public:
    enum class Axis { vertical, horizontal };
    struct Entry {
        QPointer<QQuickItem> item;
        LayoutHints hints;
    };

    explicit FlexLayoutItem(QQuickItem* parent = nullptr);

    void setAxis(Axis axis);
    void setSpacing(double spacing);
    void setMainAlignment(MainAxisAlignment alignment);
    void setCrossAlignment(CrossAxisAlignment alignment);
    // Whether the layout fills its main axis when the parent gives it room (a view's content)
    // rather than hugging its children.
    void setFillsMainAxis(bool fills);
    // Whether the layout's size across is room offered to it (a view's column, a row given a
    // height) rather than its widest child's: children that fill (offer.h) take all of it. Without
    // this, the room across counts as offered only where it exceeds the widest child.
    void setCrossOffered(bool offered);
    void setEntries(std::vector<Entry> entries);
    // Runs that wrap: `spacing` stays the gap within a run, `runSpacing` goes between runs and
    // `runAlignment` places the runs; main alignment places children within each run.
    void setWrap(bool wrap, double runSpacing = 10, MainAxisAlignment runAlignment = MainAxisAlignment::start);
    [[nodiscard]] bool wraps() const { return m_wrap; }

    [[nodiscard]] Axis axis() const { return m_axis; }
    [[nodiscard]] double spacing() const { return m_spacing; }
    [[nodiscard]] CrossAxisAlignment crossAlignment() const { return m_cross; }
    [[nodiscard]] bool crossOffered() const { return m_crossOffered; }
    [[nodiscard]] bool fillsMainAxis() const { return m_fillsMainAxis; }
    // Along its main axis when not tight (and not wrapping); across when it stretches its children.
    [[nodiscard]] bool fillsOffer(Qt::Orientation axis) const override;

    [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }

protected:
    void updatePolish() override;
    // For layouts that size the children themselves before the flex rules run.
    [[nodiscard]] std::vector<Entry>& mutableEntries() { return m_entries; }
    // A layout that takes the main-axis room it is given reports no natural length along it, so
    // that a length derived from that room does not feed back through the parent.
    void setReportsNaturalMain(bool reports) { m_reportsNaturalMain = reports; }
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    [[nodiscard]] double mainOf(const QSizeF& s) const { return m_axis == Axis::vertical ? s.height() : s.width(); }
    [[nodiscard]] double crossOf(const QSizeF& s) const { return m_axis == Axis::vertical ? s.width() : s.height(); }
    // Right to left, "start" is the right edge: the placed children are mirrored.
    void mirrorIfRightToLeft();

private:
    void layoutRuns();

    Axis m_axis = Axis::vertical;
    double m_spacing = 10;
    MainAxisAlignment m_main = MainAxisAlignment::start;
    CrossAxisAlignment m_cross = CrossAxisAlignment::start;
    bool m_fillsMainAxis = false;
    bool m_crossOffered = false;
    std::vector<Entry> m_entries;
    std::vector<QMetaObject::Connection> m_watches;
    bool m_wrap = false;
    bool m_reportsNaturalMain = true;
    double m_runSpacing = 10;
    MainAxisAlignment m_runAlignment = MainAxisAlignment::start;
};

} // namespace kelvane::ui
