#pragma once
// The flex layout of columns, rows and a view's content: children along one axis with spacing,
// main and cross alignment, and expanded children sharing the free space by their flex factors
// (tight: exactly their share; loose: at most their share).

#include "element/control_element.h"

#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace kelvane::ui {

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch };

class FlexLayoutItem : public QQuickItem {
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
    void setEntries(std::vector<Entry> entries);

    [[nodiscard]] Axis axis() const { return m_axis; }
    [[nodiscard]] bool fillsMainAxis() const { return m_fillsMainAxis; }

    [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    [[nodiscard]] double mainOf(const QSizeF& s) const { return m_axis == Axis::vertical ? s.height() : s.width(); }
    [[nodiscard]] double crossOf(const QSizeF& s) const { return m_axis == Axis::vertical ? s.width() : s.height(); }

    Axis m_axis = Axis::vertical;
    double m_spacing = 10;
    MainAxisAlignment m_main = MainAxisAlignment::start;
    CrossAxisAlignment m_cross = CrossAxisAlignment::start;
    bool m_fillsMainAxis = false;
    std::vector<Entry> m_entries;
    std::vector<QMetaObject::Connection> m_watches;
};

} // namespace kelvane::ui
