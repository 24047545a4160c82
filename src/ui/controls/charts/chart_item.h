#pragma once
// The drawing of the line, bar and pie charts: one QQuickPaintedItem per chart that paints its model with
// QPainter into an image, animates from the model it showed to a new one, turns mouse and keyboard input into
// the chart's touch kinds ("TapDownEvent", "PointerHoverEvent" …) and places the element children the chart
// shows (axis titles, axis labels, pie badges) where the drawing puts them.
//
// The base holds what the three share: the pointer state machine, the animation progress, the axis frame of
// the line and bar charts (the plot rectangle, ranges and the values labels and grid lines stand at), and the
// tooltip box.

#include "core/decode/chart.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QVariantAnimation>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

// The theme's colours and type the chart draws with where its attributes set none.
struct ChartPalette {
    QColor gridLine, border, axisText, rodBackground, focusRing, sectionTitle, surfaceText;
    QString fontFamily;
    TextStyle labelStyle, tooltipStyle, titleStyle;
    friend bool operator==(const ChartPalette&, const ChartPalette&) = default;
};

// An element child of the chart and where it goes.
struct ChartPlacement {
    enum class Role { axisTitle, axisLabel, badge };
    QPointer<QQuickItem> item;
    Role role = Role::axisTitle;
    ChartSide side = kLeft;
    double value = 0; // axis label: its value; badge: the section's index
};

class ChartItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    // The height a chart takes when nothing bounds it.
    static constexpr double kUnboundedHeight = 300;
    // A press held this long without moving is a long press.
    static constexpr int kLongPressMs = 500;
    // A pointer moved this far while pressed starts a pan.
    static constexpr double kPanSlop = 4;

    explicit ChartItem(QQuickItem* parent = nullptr);

    // Called with the touch kind ("TapDownEvent" …) and the local position of each touch the chart sees.
    using TouchListener = std::function<void(const std::string& kind, std::optional<QPointF> position)>;
    void setTouchListener(TouchListener listener) { m_touchListener = std::move(listener); }
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool touchEnabled() const { return m_touchEnabled; }
    void setPalette(const ChartPalette& palette);
    // Element children and where they go; the item lays them out whenever its drawing moves.
    void setPlacements(std::vector<ChartPlacement> placements);
    // Animation progress of the last model change, 0…1 (1 when at rest).
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] bool animating() const { return m_animation.state() == QAbstractAnimation::Running; }

    void paint(QPainter* painter) override;

protected:
    // Starts the animation to a new model (or jumps there without one).
    void startAnimation(const std::optional<ImplicitAnimation>& animation);
    // The chart's own drawing, at the current progress.
    virtual void drawChart(QPainter& painter) = 0;
    // Where the element children stand now.
    virtual void placeElements() = 0;
    // The built-in reaction to a touch (tooltips, indicators), before the listener hears of it.
    virtual void touched(const std::string& kind, std::optional<QPointF> position) = 0;
    // Keyboard: the chart's own cursor moved by `step` (arrows), or chosen (Space, Enter), or left (Escape).
    virtual void keyStep(int step) = 0;
    virtual void keyChoose() = 0;
    virtual void keyClear() = 0;

    void touch(const std::string& kind, std::optional<QPointF> position);
    [[nodiscard]] const ChartPalette& palette() const { return m_palette; }
    [[nodiscard]] const std::vector<ChartPlacement>& placements() const { return m_placements; }
    [[nodiscard]] QFont fontOf(const TextStyle& style) const;
    void relayout(); // repaint and place the elements again

    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void longPressed();
    void followParentWidth(QQuickItem* parent);

    TouchListener m_touchListener;
    bool m_touchEnabled = true;
    ChartPalette m_palette;
    std::vector<ChartPlacement> m_placements;
    QVariantAnimation m_animation;
    double m_progress = 1;
    // The pointer: pressed, panning or long-pressing, and where it went down.
    bool m_pressed = false;
    bool m_panning = false;
    bool m_longPress = false;
    QPointF m_pressAt;
    std::optional<QPointF> m_pointerAt; // where the pointer was last seen over the chart
    QTimer m_longPressTimer;
    bool m_keyboardFocus = false; // focus came by keyboard: the focus ring shows
    QMetaObject::Connection m_parentWidth;
};

// ---- helpers the line and bar charts share ----

// A box of text lines drawn for a touched or selected spot.
struct ChartTooltip {
    QPointF anchor;       // the spot the tooltip points at (top of the topmost spot)
    double anchorBottom;  // the lowest spot of the group (where a tooltip below starts)
    std::vector<ChartTooltipItem> items;
};
// Draws `tooltips` with `look` inside `bounds` (the item) around `plot`. O(items).
void drawTooltips(QPainter& painter, const std::vector<ChartTooltip>& tooltips, const ChartTooltipLook& look,
                  const QRectF& bounds, const QRectF& plot, const ChartPalette& palette, bool below);

// The frame of an axis chart: the plot rectangle, the ranges and how values map to pixels.
struct AxisFrame {
    QRectF plot;
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    bool titlesShown = false;
    std::array<double, 4> labelsSpace{}; // by side: the strip for labels (0 when hidden)
    std::array<double, 4> titleSpace{};  // by side: the strip for the axis title

    [[nodiscard]] double px(double x) const;
    [[nodiscard]] double py(double y) const;
    // The rectangle of the label strip on `side`, and of its title strip.
    [[nodiscard]] QRectF labelStrip(ChartSide side, const QRectF& bounds) const;
    [[nodiscard]] QRectF titleStrip(ChartSide side, const QRectF& bounds) const;
};
// The frame for `axes` inside `bounds`.
[[nodiscard]] AxisFrame axisFrame(const std::array<ChartAxis, 4>& axes, const QRectF& bounds);
// A round interval giving about one step per `pixelsPerStep` pixels over `range`.
[[nodiscard]] double niceInterval(double range, double pixels, double pixelsPerStep = 48);
// The values from `min` to `max` at multiples of `interval` from `base`, with `min` and `max` themselves when
// `withEnds`. At most a few thousand.
[[nodiscard]] std::vector<double> axisValues(double min, double max, double interval, double base, bool withEnds);
// A value as an axis shows it: "10", "2.5".
[[nodiscard]] QString axisNumber(double value);
// The grid, the border and the numeric labels of an axis chart; `xValue` is false for the bar chart, whose
// bottom and top labels stand at the groups, given in `xLabels` (value, pixel).
void drawGrid(QPainter& painter, const AxisFrame& frame, const ChartCommon& common, const ChartPalette& palette,
              bool verticalGrid);
void drawBorder(QPainter& painter, const AxisFrame& frame, const ChartCommon& common);
void drawAxisNumbers(QPainter& painter, const AxisFrame& frame, const std::array<ChartAxis, 4>& axes,
                     const ChartPalette& palette, const QFont& font, const QRectF& bounds,
                     const std::vector<std::pair<double, double>>& xLabels);
// Places the axis titles and labels of `placements` by `frame`; labels whose value is not shown are hidden.
void placeAxisElements(const std::vector<ChartPlacement>& placements, const AxisFrame& frame,
                       const std::array<ChartAxis, 4>& axes, const QRectF& bounds,
                       const std::vector<std::pair<double, double>>& xLabels);
// The values labels stand at on `side`.
[[nodiscard]] std::vector<double> labelValues(const AxisFrame& frame, const ChartAxis& axis, ChartSide side);

// A pen for a chart line: width, colour and dashes (in pixels).
[[nodiscard]] QPen chartPen(QColor color, double width, const std::vector<double>& dash, bool roundCap = false);

} // namespace kelvane::ui
