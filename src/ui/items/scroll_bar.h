#pragma once
// The scroll bar of a scrolling layout: a strip along its trailing edge with a rounded thumb
// whose length and place follow the viewport and the offset. The thumb can be dragged and a
// press on the strip beside it pages towards the press. Shown always, only while scrolling
// (fading out after a pause), or never.

#include <QColor>
#include <QPropertyAnimation>
#include <QQuickPaintedItem>
#include <QTimer>

#include <functional>

namespace kelvane::ui {

class ScrollBarItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    enum class Visibility { always, whileScrolling, never };

    explicit ScrollBarItem(QQuickItem* parent = nullptr);

    void setVisibility(Visibility visibility);
    [[nodiscard]] Visibility visibility() const { return m_visibility; }
    void setThumbColor(const QColor& color);
    // Offset, maximum offset and viewport length along the scroll axis.
    void setMetrics(bool vertical, double offset, double maxOffset, double viewport);
    // Called with the offset the user dragged to.
    void setOnScroll(std::function<void(double)> onScroll) { m_onScroll = std::move(onScroll); }
    // The scroller moved: a bar shown while scrolling appears and fades out after a pause.
    void showActivity();
    [[nodiscard]] QRectF thumbRect() const;
    [[nodiscard]] bool shown() const { return opacity() > 0 && m_maxOffset > 0; }

    void paint(QPainter* painter) override;

    static constexpr double kThickness = 8;       // the strip's width, the thumb's a little less
    static constexpr double kMinThumbLength = 24; // the shortest thumb, for very long content
    static constexpr int kFadeDelayMs = 1000;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    void updateInput();
    [[nodiscard]] double along(QPointF p) const { return m_vertical ? p.y() : p.x(); }

    Visibility m_visibility = Visibility::whileScrolling;
    QColor m_thumbColor = QColor(0, 0, 0, 0x66);
    bool m_vertical = true;
    double m_offset = 0, m_maxOffset = 0, m_viewport = 0;
    std::function<void(double)> m_onScroll;
    QTimer m_fadeDelay;
    QPropertyAnimation m_fade;
    bool m_dragging = false;
    bool m_hovered = false;
    double m_dragStart = 0, m_dragStartOffset = 0;
};

} // namespace kelvane::ui
