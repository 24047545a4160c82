#pragma once
// What every scrolling layout shares (columns and rows with "scroll", lists, grids): an offset
// along one axis clamped to the content's extent, wheel input, animated and instant scrolls,
// the scroll bar, and the notifications a scroll produces (start, update, end, the user's
// direction, and overscroll when the user pushes past an end) for the scroll events.

#include "ui/items/scroll_bar.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantAnimation>

#include <functional>
#include <optional>
#include <vector>

namespace kelvane::ui {

struct ScrollNotification {
    enum class Kind { start, update, end, user, over };
    // The user's scrolling direction: forward moves towards the start, reverse towards the end.
    enum class Direction { idle, forward, reverse };
    Kind kind = Kind::update;
    Direction direction = Direction::idle; // user only
    double pixels = 0;
    double maxExtent = 0;
    double viewport = 0;
    double delta = 0; // update only
    // over only: what the user asked for beyond the end (negative past the start, positive past
    // the far end), and how fast the content was moving in pixels per second (0 while the user
    // is still moving it directly).
    double overscroll = 0;
    double velocity = 0;
};

class ScrollingItem : public QQuickItem {
    Q_OBJECT
public:
    explicit ScrollingItem(QQuickItem* parent = nullptr);

    // Whether the user can scroll (wheel input) and the content is clipped to the viewport.
    void setScrollEnabled(bool enabled);
    [[nodiscard]] bool scrollEnabled() const { return m_scrollEnabled; }
    [[nodiscard]] bool scrollsVertically() const { return m_vertical; }

    [[nodiscard]] double scrollOffset() const { return m_offset; }
    [[nodiscard]] double maxScrollExtent() const;
    [[nodiscard]] double viewportExtent() const { return m_vertical ? height() : width(); }
    [[nodiscard]] double contentExtent() const { return m_contentExtent; }

    // Jumps (durationMs < 1) or animates with `curve` to `target`, clamped to the content.
    void scrollTo(double target, int durationMs = 0, QEasingCurve curve = QEasingCurve::OutCubic);

    // Keeps the offset at the end: after each layout that leaves it short, animates there.
    void setAutoScroll(bool on, int durationMs = 1000, QEasingCurve curve = QEasingCurve::OutCubic);

    // Runs `work` once the next layout of this item is done (scrolls need the new extents).
    void runAfterLayout(std::function<void()> work);

    // The scroll bar: how it shows (nullopt: no bar) and the colour of its thumb.
    void setScrollBar(std::optional<ScrollBarItem::Visibility> visibility, const QColor& thumbColor);
    [[nodiscard]] ScrollBarItem* scrollBar() const { return m_bar; }

    // Called for every notification; empty: nothing is reported.
    void setNotificationHandler(std::function<void(const ScrollNotification&)> handler);

    static constexpr double kWheelStep = 60;  // pixels per notch of a mouse wheel
    static constexpr int kScrollEndMs = 150;   // quiet time after which a scroll counts as ended

signals:
    void scrollOffsetChanged();

protected:
    void setScrollsVertically(bool vertical);
    // The layout reports the size of everything it would show along the scroll axis.
    void setContentExtent(double extent);
    // Subclasses call this at the end of each layout.
    void layoutDone();
    // Moves the offset without a notification: the content above the viewport changed size and
    // the offset follows it so that what is on screen stays put.
    void correctOffset(double offset);
    // The offset moved: the layout places its children again.
    virtual void scrollOffsetMoved() { polish(); }

    void wheelEvent(QWheelEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void setOffset(double offset);
    void notify(ScrollNotification::Kind kind, double delta);
    void notifyOverscroll(double overscroll, double velocity);
    void setUserDirection(ScrollNotification::Direction direction);
    void updateScrollBar();

    bool m_vertical = true;
    bool m_scrollEnabled = false;
    bool m_scrolling = false;
    double m_offset = 0;
    double m_contentExtent = 0;
    QTimer m_endTimer;
    QVariantAnimation m_animation;
    std::function<void(const ScrollNotification&)> m_handler;
    std::vector<std::function<void()>> m_afterLayout;
    bool m_autoScroll = false;
    int m_autoScrollMs = 1000;
    QEasingCurve m_autoScrollCurve;
    QPointer<ScrollBarItem> m_bar;
    ScrollNotification::Direction m_userDirection = ScrollNotification::Direction::idle;
    quint64 m_lastWheelMs = 0; // when the last wheel or touchpad event came (its own clock)
};

} // namespace kelvane::ui
