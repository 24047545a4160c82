/*
 * Paints one chart per item into an image and turns pointer and keyboard input into the chart's
 * touch kinds. A model change calls startAnimation, and each animation step sets m_progress and
 * calls relayout. relayout repaints through paint and drawChart and polishes, so updatePolish
 * calls placeElements for the element children given by setPlacements. A press runs a small state
 * machine of tap, pan and long press over m_pressed, m_panning and m_longPress. Each touch reaches
 * the subclass's touched before the listener. The free functions build the axis frame, the grid
 * and label values, the axis numbers and the tooltips that the line and bar charts draw with.
 */
#include "ui/controls/charts/chart_item.h"

#include "ui/element/implicit_animator.h"
#include "ui/items/qt_values.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace kelvane::ui {
namespace {
constexpr double kFocusRingWidth = 3;  // the focus ring's line, as the other controls draw it
constexpr double kDefaultFontSize = 12;
constexpr int kMaxAxisValues = 2000;   // an interval too fine for the range draws no more than this
constexpr double kValueTolerance = 1e-9;
constexpr double kTooltipGapToSpot = 0; // the margin alone separates a tooltip from its spot
} // namespace

ChartItem::ChartItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setFlag(ItemHasContents, true);
    setRenderTarget(QQuickPaintedItem::Image);
    setFillColor(Qt::transparent);
    setAntialiasing(true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setActiveFocusOnTab(true);
    setImplicitHeight(kUnboundedHeight);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    // Each animation step sets the progress, and the drawing and placements follow it at once.
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        relayout();
    });
    // The finished step pins the progress to exactly 1, so the chart rests on the new model even
    // if the last value was short of it.
    QObject::connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        m_progress = 1;
        relayout();
    });
    // Single-shot: a press arms the timer once, and a move past kPanSlop, a release or an ungrab
    // stops it before it fires.
    m_longPressTimer.setSingleShot(true);
    m_longPressTimer.setInterval(kLongPressMs);
    QObject::connect(&m_longPressTimer, &QTimer::timeout, this, [this] { longPressed(); });
    followParentWidth(parent);
}

void ChartItem::followParentWidth(QQuickItem* parent)
{
    // Like a progress bar, a chart is as wide as the room its parent has (a column gives it its width).
    QObject::disconnect(m_parentWidth);
    // With no parent the old connection is already cut and the implicit width stays as it was.
    if (!parent)
        return;
    // The connection is kept so the next call can cut it, leaving only the current parent driving
    // the width.
    m_parentWidth =
        QObject::connect(parent, &QQuickItem::widthChanged, this, [this, parent] { setImplicitWidth(parent->width()); });
    setImplicitWidth(parent->width());
}

void ChartItem::setTouchEnabled(bool enabled)
{
    // A repeat of the current value changes nothing, so the flags below are set only on a real
    // change.
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    // Turning touches off also drops hover, mouse buttons and tab focus, so the chart takes no
    // input at all; mousePressEvent checks the flag as well.
    setAcceptHoverEvents(enabled);
    setAcceptedMouseButtons(enabled ? Qt::LeftButton : Qt::NoButton);
    setActiveFocusOnTab(enabled);
}

void ChartItem::setPalette(const ChartPalette& palette)
{
    if (m_palette == palette)
        return;
    m_palette = palette;
    relayout();
}

void ChartItem::setPlacements(std::vector<ChartPlacement> placements)
{
    m_placements = std::move(placements);
    // Each item is moved under the chart, and a change of its implicit size polishes again, so
    // placeElements reruns with the new size.
    for (const ChartPlacement& p : m_placements)
        if (p.item) {
            p.item->setParentItem(this);
            // Qt::UniqueConnection keeps a second call with the same items from connecting the
            // same signal twice.
            QObject::connect(p.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish,
                             Qt::UniqueConnection);
            QObject::connect(p.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish,
                             Qt::UniqueConnection);
        }
    polish();
}

void ChartItem::startAnimation(const std::optional<ImplicitAnimation>& animation)
{
    m_animation.stop();
    // The duration's count divided by 1000 is taken as milliseconds; a missing animation gives 0.
    const int ms = animation ? int(animation->duration.count() / 1000) : 0;
    // A hidden or zero-sized chart jumps straight to the new model, since no one would see the
    // steps between.
    if (ms <= 0 || !isVisible() || size().isEmpty()) {
        m_progress = 1;
    } else {
        // From 0, drawChart shows the start of the change; the animation's steps carry it to 1.
        m_progress = 0;
        m_animation.setDuration(ms);
        m_animation.setEasingCurve(toEasingCurve(animation->curve));
        m_animation.start();
    }
    relayout();
}

void ChartItem::relayout()
{
    // update repaints and polish places the elements; both are needed because elements stand where
    // the drawing puts them.
    update();
    polish();
}

void ChartItem::updatePolish() { placeElements(); }

void ChartItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickPaintedItem::itemChange(change, data);
    // A new parent (or none) takes over the implicit width through followParentWidth.
    if (change == ItemParentHasChanged)
        followParentWidth(data.item);
}

void ChartItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size moves the drawing; a mere move of the item keeps the same picture.
    if (newGeometry.size() != oldGeometry.size())
        relayout();
}

QFont ChartItem::fontOf(const TextStyle& style) const
{
    QFont font;
    // Any style field left unset falls back: the palette's family, 12 px, weight 400, upright. The
    // pixel size is rounded and kept at least 1, so 0.4 becomes 1.
    font.setFamilies({style.fontFamily ? QString::fromStdString(*style.fontFamily) : m_palette.fontFamily});
    font.setPixelSize(std::max(1, int(std::lround(style.fontSize.value_or(kDefaultFontSize)))));
    font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
    font.setItalic(style.italic.value_or(false));
    return font;
}

void ChartItem::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    drawChart(*painter);
    // The ring shows only when focus came by Tab or Backtab and is still held. It is inset by half
    // its width so the whole stroke stays inside the item.
    if (m_keyboardFocus && hasActiveFocus()) {
        painter->setPen(QPen(m_palette.focusRing, kFocusRingWidth));
        painter->setBrush(Qt::NoBrush);
        const double half = kFocusRingWidth / 2;
        painter->drawRoundedRect(boundingRect().adjusted(half, half, -half, -half), 4, 4);
    }
}

// ---- touches ----

void ChartItem::touch(const std::string& kind, std::optional<QPointF> position)
{
    // The subclass reacts first (tooltips, indicators), then the repaint is asked for, and only
    // then does the listener hear of it.
    touched(kind, position);
    update();
    if (m_touchListener)
        m_touchListener(kind, position);
}

void ChartItem::hoverEnterEvent(QHoverEvent* event)
{
    m_pointerAt = event->position();
    touch("PointerEnterEvent", event->position());
}

void ChartItem::hoverMoveEvent(QHoverEvent* event)
{
    // The window repeats the hover at the pointer's place after a change of the scene: no move, no touch.
    if (m_pressed || event->position() == m_pointerAt)
        return;
    m_pointerAt = event->position();
    touch("PointerHoverEvent", event->position());
}

void ChartItem::hoverLeaveEvent(QHoverEvent* event)
{
    m_pointerAt.reset();
    touch("PointerExitEvent", event->position());
}

void ChartItem::mousePressEvent(QMouseEvent* event)
{
    // Ignoring the press lets it go to items below, and with m_pressed left false the later move
    // and release do nothing.
    if (!m_touchEnabled) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pointerAt = event->position();
    m_panning = false;
    m_longPress = false;
    m_pressAt = event->position();
    m_longPressTimer.start();
    // A click ends the keyboard focus ring even if focus had come by Tab.
    m_keyboardFocus = false;
    touch("TapDownEvent", event->position());
}

void ChartItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPointF at = event->position();
    m_pointerAt = at;
    // After a long press fires, moves report as long-press updates and never become a pan.
    if (m_longPress) {
        touch("LongPressMoveUpdate", at);
        return;
    }
    if (!m_panning) {
        // Moves shorter than kPanSlop (4 px) from the press point are jitter. For example, a press
        // at (10,10) and a move to (12,13) is about 3.6 px away, so no touch is sent.
        if (QLineF(at, m_pressAt).length() < kPanSlop)
            return;
        // Crossing the slop ends the tap: the long press is disarmed, then TapCancelEvent and
        // PanStartEvent go out before the first PanUpdateEvent.
        m_panning = true;
        m_longPressTimer.stop();
        touch("TapCancelEvent", at);
        touch("PanStartEvent", at);
    }
    touch("PanUpdateEvent", at);
}

void ChartItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_longPressTimer.stop();
    const QPointF at = event->position();
    m_pointerAt = at;
    // The release ends whichever gesture the press became; a press that neither moved far nor was
    // held long is a tap.
    if (m_longPress)
        touch("LongPressEnd", at);
    else if (m_panning)
        touch("PanEndEvent", at);
    else
        touch("TapUpEvent", at);
    m_panning = m_longPress = false;
}

void ChartItem::mouseUngrabEvent()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_longPressTimer.stop();
    // A grab taken away ends the gesture with no position. Anything that is not a pan, a held long
    // press included, reports TapCancelEvent.
    touch(m_panning ? "PanCancelEvent" : "TapCancelEvent", std::nullopt);
    m_panning = m_longPress = false;
}

void ChartItem::longPressed()
{
    // The timer may fire after the press ended or turned into a pan; then nothing happens.
    if (!m_pressed || m_panning)
        return;
    m_longPress = true;
    // The tap is cancelled first, and both touches carry the point where the press went down, not
    // where the pointer is now.
    touch("TapCancelEvent", m_pressAt);
    touch("LongPressStart", m_pressAt);
}

void ChartItem::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: keyStep(-1); break;
    case Qt::Key_Right:
    case Qt::Key_Down: keyStep(1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: keyChoose(); break;
    case Qt::Key_Escape: keyClear(); break;
    // Other keys are ignored so they go on to the parent; handled keys repaint and are accepted.
    default: event->ignore(); return;
    }
    update();
    event->accept();
}

void ChartItem::focusInEvent(QFocusEvent* event)
{
    QQuickPaintedItem::focusInEvent(event);
    // Only Tab and Backtab count as keyboard focus; a click or other focus reason shows no ring.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
}

void ChartItem::focusOutEvent(QFocusEvent* event)
{
    QQuickPaintedItem::focusOutEvent(event);
    m_keyboardFocus = false;
    // Losing focus also clears the keyboard cursor, so no key-chosen spot stays shown.
    keyClear();
    update();
}

// ---- axis frame ----

double AxisFrame::px(double x) const
{
    // Maps a value linearly onto the plot's width, with minX at the left edge. An empty range puts
    // every value at the left edge instead of dividing by zero.
    return maxX > minX ? plot.left() + (x - minX) / (maxX - minX) * plot.width() : plot.left();
}

double AxisFrame::py(double y) const
{
    // Screen y grows downward, so minY lands on the plot's bottom and maxY on its top. For
    // example, with minY 0, maxY 10 and a plot from 0 to 200, a value of 5 gives 100.
    return maxY > minY ? plot.bottom() - (y - minY) / (maxY - minY) * plot.height() : plot.bottom();
}

QRectF AxisFrame::labelStrip(ChartSide side, const QRectF& bounds) const
{
    switch (side) {
    case kLeft: return {bounds.left() + titleSpace[kLeft], plot.top(), labelsSpace[kLeft], plot.height()};
    case kRight: return {plot.right(), plot.top(), labelsSpace[kRight], plot.height()};
    case kTop: return {plot.left(), bounds.top() + titleSpace[kTop], plot.width(), labelsSpace[kTop]};
    case kBottom: return {plot.left(), plot.bottom(), plot.width(), labelsSpace[kBottom]};
    }
    return {};
}

QRectF AxisFrame::titleStrip(ChartSide side, const QRectF& bounds) const
{
    switch (side) {
    case kLeft: return {bounds.left(), plot.top(), titleSpace[kLeft], plot.height()};
    case kRight: return {plot.right() + labelsSpace[kRight], plot.top(), titleSpace[kRight], plot.height()};
    case kTop: return {plot.left(), bounds.top(), plot.width(), titleSpace[kTop]};
    case kBottom: return {plot.left(), plot.bottom() + labelsSpace[kBottom], plot.width(), titleSpace[kBottom]};
    }
    return {};
}

AxisFrame axisFrame(const std::array<ChartAxis, 4>& axes, const QRectF& bounds)
{
    AxisFrame f;
    // Label and title space is reserved only when some present axis shows labels. Otherwise all
    // spaces stay 0 and the plot fills the bounds, titles included.
    f.titlesShown = std::any_of(axes.begin(), axes.end(), [](const ChartAxis& a) { return a.present && a.showLabels; });
    if (f.titlesShown) {
        for (int side = 0; side < 4; ++side) {
            const ChartAxis& a = axes[side];
            if (!a.present)
                continue;
            f.labelsSpace[side] = a.showLabels ? std::max(0.0, a.labelsSize) : 0;
            f.titleSpace[side] = a.title ? std::max(0.0, a.titleSize) : 0;
        }
    }
    auto reserved = [&](int side) { return f.labelsSpace[side] + f.titleSpace[side]; };
    // The plot is the bounds less each side's labels and title strip. Too much reserved space
    // clamps the plot to zero size, never a negative one.
    f.plot = bounds.adjusted(reserved(kLeft), reserved(kTop), -reserved(kRight), -reserved(kBottom));
    if (f.plot.width() < 0)
        f.plot.setWidth(0);
    if (f.plot.height() < 0)
        f.plot.setHeight(0);
    return f;
}

double niceInterval(double range, double pixels, double pixelsPerStep)
{
    // A zero, negative, NaN or infinite range has no round step, so 1 is used.
    if (!(range > 0) || !std::isfinite(range))
        return 1;
    // Traced: range 100 over 300 px at 48 px per step gives floor(6.25) = 6 steps and raw 16.67.
    // The magnitude is 10, so the candidates run 10, 20, and 20 is returned.
    const double steps = std::max(1.0, std::floor(pixels / pixelsPerStep));
    const double raw = range / steps;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * magnitude >= raw - kValueTolerance)
            return m * magnitude;
    return 10 * magnitude;
}

std::vector<double> axisValues(double min, double max, double interval, double base, bool withEnds)
{
    std::vector<double> out;
    // No values come back when the interval is not positive, the range is reversed or an end is
    // not finite.
    if (!(interval > 0) || !(max >= min) || !std::isfinite(min) || !std::isfinite(max))
        return out;
    // A step too fine for the range (over 2000 values) gives an empty list instead of thousands of
    // lines.
    if ((max - min) / interval > kMaxAxisValues)
        return out;
    const double eps = interval * 1e-9;
    if (withEnds)
        out.push_back(min);
    // k starts at the first multiple of the interval from base at or above min; the tiny slack
    // keeps a value just under min by rounding from being dropped.
    for (double k = std::ceil((min - base) / interval - 1e-9);; ++k) {
        double v = base + k * interval;
        // Values within eps of zero are snapped to 0, so a label reads "0" and not a tiny
        // negative.
        if (std::abs(v) < eps)
            v = 0;
        if (v > max + eps)
            break;
        if (v < min - eps)
            continue;
        // Traced with min 0, max 10, interval 2.5 and ends: 0 goes in first, 2.5, 5 and 7.5
        // follow, 10 is skipped here and added last. Without ends the result is 2.5, 5, 7.5.
        const bool atEnd = std::abs(v - min) <= eps || std::abs(v - max) <= eps;
        if (atEnd && withEnds && std::abs(v - min) <= eps)
            continue; // min is in already
        if (atEnd && !withEnds)
            continue;
        if (withEnds && std::abs(v - max) <= eps)
            continue; // max is added last
        out.push_back(v);
    }
    // When min equals max only the single min goes in, not a duplicate.
    if (withEnds && max > min)
        out.push_back(max);
    return out;
}

QString axisNumber(double value)
{
    // Near-whole numbers print without decimals, so 3.0000000001 shows "3". Others use up to six
    // significant digits, so 2.5 shows "2.5".
    if (std::abs(value - std::round(value)) < 1e-9)
        return QString::number(static_cast<long long>(std::llround(value)));
    return QString::number(value, 'g', 6);
}

QPen chartPen(QColor color, double width, const std::vector<double>& dash, bool roundCap)
{
    QPen pen(color, width);
    pen.setCapStyle(roundCap ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin); // round joins cost many curve edges on dense lines
    // Qt takes dash lengths in pen widths, so pixel dashes are divided by the width: {6, 3} at
    // width 2 becomes {3, 1.5}. A zero width keeps the line solid.
    if (!dash.empty() && width > 0) {
        QList<qreal> pattern;
        for (double d : dash)
            pattern.push_back(d / width);
        // Qt needs dash and gap pairs, so an odd list is doubled: {5} becomes {5, 5}.
        if (pattern.size() % 2 == 1)
            pattern.append(pattern); // an odd list repeats, as dash lists do
        pen.setDashPattern(pattern);
    }
    return pen;
}

namespace {

// Where `box` goes when moved (not resized) to lie inside `bounds` as far as it fits.
QPointF keptInside(const QRectF& box, const QRectF& bounds)
{
    // Traced: a 40-wide box at x -10 inside 0 to 100 moves to 0, and one at 80 moves to 60. A box
    // wider than the bounds is pinned to the left or top edge.
    return {std::clamp(box.left(), bounds.left(), std::max(bounds.left(), bounds.right() - box.width())),
            std::clamp(box.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - box.height()))};
}

// The grid's interval along an axis.
double gridInterval(const ChartGrid& grid, double range, double pixels)
{
    // An interval set on the grid wins; otherwise one is derived from the range and pixels.
    return grid.interval.value_or(niceInterval(range, pixels));
}

QPen gridPen(const ChartGrid& grid, const ChartPalette& palette)
{
    if (grid.line)
        return chartPen(toQColor(grid.line->color), grid.line->width, grid.line->dash);
    // With no line style the grid is a 1 px line in the palette's grid colour, 8 on and 4 off.
    return chartPen(palette.gridLine, 1, {8, 4});
}

} // namespace

void drawGrid(QPainter& painter, const AxisFrame& frame, const ChartCommon& common, const ChartPalette& palette,
              bool verticalGrid)
{
    if (common.horizontalGrid) {
        const double interval = gridInterval(*common.horizontalGrid, frame.maxY - frame.minY, frame.plot.height());
        painter.setPen(gridPen(*common.horizontalGrid, palette));
        // Lines stand at multiples of the interval from the baseline (0 when unset). The ends are
        // left out, so no grid line lies on the plot's edges.
        for (double v : axisValues(frame.minY, frame.maxY, interval, common.baselineY.value_or(0), false)) {
            const double y = frame.py(v);
            painter.drawLine(QPointF(frame.plot.left(), y), QPointF(frame.plot.right(), y));
        }
    }
    // The caller can turn vertical lines off even when the model sets a vertical grid.
    if (common.verticalGrid && verticalGrid) {
        const double interval = gridInterval(*common.verticalGrid, frame.maxX - frame.minX, frame.plot.width());
        painter.setPen(gridPen(*common.verticalGrid, palette));
        for (double v : axisValues(frame.minX, frame.maxX, interval, common.baselineX.value_or(0), false)) {
            const double x = frame.px(v);
            painter.drawLine(QPointF(x, frame.plot.top()), QPointF(x, frame.plot.bottom()));
        }
    }
}

void drawBorder(QPainter& painter, const AxisFrame& frame, const ChartCommon& common)
{
    if (!common.border)
        return;
    const QRectF& r = frame.plot;
    auto edge = [&](const std::optional<BorderSide>& side, QPointF a, QPointF b) {
        // Each side is drawn only when it is set with a positive width; the square cap lets
        // corners meet without gaps.
        if (!side || side->width <= 0)
            return;
        painter.setPen(QPen(toQColor(side->color), side->width, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(a, b);
    };
    edge(common.border->top, r.topLeft(), r.topRight());
    edge(common.border->right, r.topRight(), r.bottomRight());
    edge(common.border->bottom, r.bottomLeft(), r.bottomRight());
    edge(common.border->left, r.topLeft(), r.bottomLeft());
}

std::vector<double> labelValues(const AxisFrame& frame, const ChartAxis& axis, ChartSide side)
{
    const bool vertical = side == kLeft || side == kRight;
    const double min = vertical ? frame.minY : frame.minX;
    const double max = vertical ? frame.maxY : frame.maxX;
    const double pixels = vertical ? frame.plot.height() : frame.plot.width();
    // Labels use their own interval when set; otherwise a derived one from base 0, with both range
    // ends included.
    const double interval = axis.labelsInterval.value_or(niceInterval(max - min, pixels));
    return axisValues(min, max, interval, 0, true);
}

void drawAxisNumbers(QPainter& painter, const AxisFrame& frame, const std::array<ChartAxis, 4>& axes,
                     const ChartPalette& palette, const QFont& font, const QRectF& bounds,
                     const std::vector<std::pair<double, double>>& xLabels)
{
    if (!frame.titlesShown)
        return;
    painter.setFont(font);
    painter.setPen(palette.axisText);
    const QFontMetricsF metrics(font);
    for (int s = 0; s < 4; ++s) {
        const auto side = ChartSide(s);
        const ChartAxis& axis = axes[side];
        // Axes with custom labels are skipped here because their labels are element children
        // placed by placeAxisElements.
        if (!axis.present || !axis.showLabels || !axis.labels.empty())
            continue; // custom labels are elements
        const QRectF strip = frame.labelStrip(side, bounds);
        const bool vertical = side == kLeft || side == kRight;
        std::vector<std::pair<double, double>> at; // value, pixel
        // Bottom and top labels given in xLabels stand at those pixels (the bar chart's groups);
        // other axes use labelValues mapped through px or py.
        if (!vertical && !xLabels.empty())
            at = xLabels;
        else
            for (double v : labelValues(frame, axis, side))
                at.emplace_back(v, vertical ? frame.py(v) : frame.px(v));
        for (const auto& [value, pixel] : at) {
            const QString text = axisNumber(value);
            const double w = metrics.horizontalAdvance(text), h = metrics.height();
            QRectF box;
            if (vertical)
                box = QRectF(side == kLeft ? strip.right() - w - 4 : strip.left() + 4, pixel - h / 2, w, h);
            else
                box = QRectF(pixel - w / 2, strip.center().y() - h / 2, w, h);
            // The labels at the ends of an axis stay inside the chart rather than being cut in half.
            box.moveTopLeft(keptInside(box, bounds));
            painter.drawText(box, Qt::AlignCenter, text);
        }
    }
}

void placeAxisElements(const std::vector<ChartPlacement>& placements, const AxisFrame& frame,
                       const std::array<ChartAxis, 4>& axes, const QRectF& bounds,
                       const std::vector<std::pair<double, double>>& xLabels)
{
    // The values shown per side are gathered the same way drawAxisNumbers gets them, so element
    // labels land exactly where numbers would be drawn.
    std::array<std::vector<std::pair<double, double>>, 4> shown;
    for (int s = 0; s < 4; ++s) {
        const auto side = ChartSide(s);
        const bool vertical = side == kLeft || side == kRight;
        if (!vertical && !xLabels.empty())
            shown[s] = xLabels;
        else
            for (double v : labelValues(frame, axes[s], side))
                shown[s].emplace_back(v, vertical ? frame.py(v) : frame.px(v));
    }
    for (const ChartPlacement& p : placements) {
        QQuickItem* item = p.item;
        if (!item)
            continue;
        const ChartAxis& axis = axes[p.side];
        const double w = item->implicitWidth(), h = item->implicitHeight();
        // Each element is sized to its implicit size before placing; its changes of implicit size
        // polish again through setPlacements' connections.
        item->setSize({w, h});
        if (p.role == ChartPlacement::Role::axisTitle) {
            const QRectF strip = frame.titleStrip(p.side, bounds);
            // A title is hidden when titles are off, its axis is absent or its strip has no area;
            // it is centred in its strip.
            item->setVisible(frame.titlesShown && axis.present && strip.height() > 0 && strip.width() > 0);
            item->setPosition(strip.center() - QPointF(w / 2, h / 2));
            continue;
        }
        if (p.role != ChartPlacement::Role::axisLabel)
            continue;
        const QRectF strip = frame.labelStrip(p.side, bounds);
        const auto& values = shown[p.side];
        // A label matches a shown value within 1e-9. A label whose value is not on the axis now is
        // hidden instead of placed.
        const auto it = std::find_if(values.begin(), values.end(),
                                     [&](const auto& v) { return std::abs(v.first - p.value) <= kValueTolerance; });
        const bool visible = frame.titlesShown && axis.showLabels && it != values.end();
        item->setVisible(visible);
        if (!visible)
            continue;
        const bool vertical = p.side == kLeft || p.side == kRight;
        const QPointF at = vertical ? QPointF(p.side == kLeft ? strip.right() - w : strip.left(), it->second - h / 2)
                                    : QPointF(it->second - w / 2, strip.center().y() - h / 2);
        item->setPosition(keptInside(QRectF(at, QSizeF(w, h)), bounds));
    }
}

// ---- tooltips ----

void drawTooltips(QPainter& painter, const std::vector<ChartTooltip>& tooltips, const ChartTooltipLook& look,
                  const QRectF& bounds, const QRectF& plot, const ChartPalette& palette, bool below)
{
    // Each tooltip is measured, placed and drawn in turn; one whose lines are all hidden draws
    // nothing.
    for (const ChartTooltip& tip : tooltips) {
        // Pass 1: the text lines and the box they need.
        struct Line {
            QString text;
            QFont font;
            QColor color;
            Qt::Alignment align;
            QSizeF size;
        };
        std::vector<Line> lines;
        double width = 0, height = 0;
        // Without a maximum width, text wraps only at 1e6 px, which in practice means only at its
        // own line breaks.
        const double maxText = look.maxWidth ? std::max(1.0, *look.maxWidth) : 1e6;
        for (const ChartTooltipItem& item : tip.items) {
            if (!item.show)
                continue;
            // The item's style is laid over the palette's tooltip style, and fields left unset
            // fall back as in fontOf.
            const TextStyle style = palette.tooltipStyle.mergedWith(item.style);
            QFont font;
            font.setFamilies({style.fontFamily ? QString::fromStdString(*style.fontFamily) : palette.fontFamily});
            font.setPixelSize(std::max(1, int(std::lround(style.fontSize.value_or(kDefaultFontSize)))));
            font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
            font.setItalic(style.italic.value_or(false));
            const QString text = QString::fromStdString(item.text);
            const QFontMetricsF metrics(font);
            const QRectF need = metrics.boundingRect(QRectF(0, 0, maxText, 1e6), Qt::TextWordWrap, text);
            // Left and start align left, right and end align right; any other alignment centres
            // the line.
            const Qt::Alignment align = item.align == TextAlign::left || item.align == TextAlign::start ? Qt::AlignLeft
                                        : item.align == TextAlign::right || item.align == TextAlign::end
                                            ? Qt::AlignRight
                                            : Qt::AlignHCenter;
            lines.push_back({text, font, style.color ? toQColor(*style.color) : palette.surfaceText, align,
                             QSizeF(std::min(maxText, need.width()), need.height())});
            width = std::max(width, lines.back().size.width());
            height += lines.back().size.height();
        }
        if (lines.empty())
            continue;
        const EdgeInsets& pad = look.padding;
        // The box is the widest line and the sum of line heights, plus the padding on each side.
        QSizeF box(width + pad.left + pad.right, height + pad.top + pad.bottom);

        // Pass 2: where the box goes — centred over the spot (or under it), then kept inside when asked.
        const bool putBelow = below;
        // The box is centred on the anchor's x, shifted by the offset. It sits above the anchor by
        // the margin, or from anchorBottom down when below is asked.
        double x = tip.anchor.x() - box.width() / 2 + look.horizontalOffset;
        double y = putBelow ? tip.anchorBottom + look.margin + kTooltipGapToSpot
                            : tip.anchor.y() - look.margin - box.height() - kTooltipGapToSpot;
        // showOnTopOfChartBox overrides both: the box sits a margin above the plot's top.
        if (look.showOnTopOfChartBox)
            y = plot.top() - box.height() - look.margin;
        if (look.fitInsideHorizontally)
            x = std::clamp(x, bounds.left(), std::max(bounds.left(), bounds.right() - box.width()));
        if (look.fitInsideVertically)
            y = std::clamp(y, bounds.top(), std::max(bounds.top(), bounds.bottom() - box.height()));
        const QRectF rect(QPointF(x, y), box);

        // Pass 3: draw, rotated about the box's centre.
        painter.save();
        // Rotation turns about the box's centre, so the box stays over its spot. save and restore
        // keep the turn from reaching later drawing.
        if (look.rotateAngle != 0) {
            painter.translate(rect.center());
            painter.rotate(look.rotateAngle);
            painter.translate(-rect.center());
        }
        painter.setBrush(toQColor(look.background));
        if (look.border && look.border->width > 0)
            painter.setPen(QPen(toQColor(look.border->color), look.border->width));
        else
            painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(rect, look.radius, look.radius);
        double top = rect.top() + pad.top;
        for (const Line& line : lines) {
            painter.setFont(line.font);
            painter.setPen(line.color);
            // Every line gets the full text width, so its own alignment takes effect inside the
            // box.
            painter.drawText(QRectF(rect.left() + pad.left, top, width, line.size.height()),
                             int(line.align) | Qt::AlignTop | Qt::TextWordWrap, line.text);
            top += line.size.height();
        }
        painter.restore();
    }
}

} // namespace kelvane::ui
