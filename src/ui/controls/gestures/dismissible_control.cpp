/*
 * Implements swipe-to-dismiss. DismissibleControl keeps the gesture state and the animations.
 * DismissibleItem lays out the content over its backgrounds and passes pointer and Delete-key
 * input back to its owner through press, move, release, allows and slideOut. A drag moves the
 * content through setOffset; release springs it back or calls slideOut, whose finished animation
 * calls moved. moved either collapses at once or stores a pending callback and waits for answer.
 * collapse animates the item's collapse fraction from 0 to 1 and then sends "dismiss".
 */
#include "ui/controls/gestures/dismissible_control.h"

#include "core/decode/attribute.h"
#include "core/decode/json.h"
#include "ui/controls/gestures/gesture_support.h"
#include "ui/controls/layout/container_control.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <nlohmann/json.hpp>
#include <QMouseEvent>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kelvane::ui {

// The content sliding over its backgrounds; the whole collapses once the content is gone.
class DismissibleItem final : public QQuickItem {
public:
    // Filtering child mouse events lets the swipe see presses and moves aimed at the content's own
    // items. Clipping hides the content as it slides past the item's edges.
    DismissibleItem(QQuickItem* parent, DismissibleControl& owner) : QQuickItem(parent), m_owner(owner)
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        setFiltersChildMouseEvents(true);
        setClip(true);
    }

    // The implicit-size signals are reconnected only when the content item changes, so repeated
    // applies do not stack connections. The backgrounds are just stored here and are placed in
    // updatePolish.
    void setParts(QQuickItem* content, QQuickItem* background, QQuickItem* secondary)
    {
        if (m_content != content) {
            if (m_content)
                disconnect(m_content, nullptr, this, nullptr);
            m_content = content;
            if (content) {
                connect(content, &QQuickItem::implicitWidthChanged, this, &DismissibleItem::measure);
                connect(content, &QQuickItem::implicitHeightChanged, this, &DismissibleItem::measure);
            }
        }
        m_background = background;
        m_secondary = secondary;
        measure();
        polish();
    }
    // The content's displacement, and how far the place has collapsed (0: not at all, 1: gone).
    void setSlide(QPointF offset)
    {
        m_slide = offset;
        polish();
    }
    // Called with a fraction from 0 to 1 on each resize animation step; vertical picks which
    // dimension shrinks.
    void setCollapse(double collapse, bool vertical)
    {
        m_collapse = collapse;
        m_collapseVertically = vertical;
        measure();
        polish();
    }

protected:
    // Example: with 300×80 content, a horizontal swipe and a collapse of 0.25, the implicit size
    // is 300×60.
    void measure()
    {
        const double w = m_content ? m_content->implicitWidth() : 0;
        const double h = m_content ? m_content->implicitHeight() : 0;
        // A horizontal swipe takes the height away; a vertical one the width.
        setImplicitSize(m_collapseVertically ? w * (1 - m_collapse) : w,
                        m_collapseVertically ? h : h * (1 - m_collapse));
    }
    void geometryChange(const QRectF& next, const QRectF& previous) override
    {
        QQuickItem::geometryChange(next, previous);
        polish();
    }
    void updatePolish() override
    {
        // Recovers the uncollapsed size by dividing the shrunk dimension by 1 - collapse; 1e-9
        // keeps the divisor above zero. A height of 60 at collapse 0.25 gives 80 again. At
        // collapse 1 that quotient has no meaning, so the content keeps its current size instead.
        const QSizeF full(m_collapseVertically ? width() / std::max(1e-9, 1 - m_collapse) : width(),
                          m_collapseVertically ? height() : height() / std::max(1e-9, 1 - m_collapse));
        const QSizeF size = m_collapse >= 1 ? QSizeF(m_content ? m_content->size() : QSizeF()) : full;
        if (m_content) {
            m_content->setPosition(m_slide);
            m_content->setSize(size);
        }
        // The background shows while either slide component is positive, and the secondary one
        // while either is negative. At zero offset neither shows; with a cross-axis shift of the
        // other sign, both can show. Both sit under the content at z -1 and fill the content's
        // size.
        const bool forwards = m_slide.x() > 0 || m_slide.y() > 0, backwards = m_slide.x() < 0 || m_slide.y() < 0;
        for (auto [item, shown] : {std::pair{m_background, forwards}, std::pair{m_secondary, backwards}}) {
            if (!item)
                continue;
            item->setPosition({0, 0});
            item->setSize(size);
            item->setVisible(shown);
            item->setZ(-1);
        }
    }
    // Presses and releases on child items go to the owner but are not consumed, so taps still
    // reach the content.
    bool childMouseEventFilter(QQuickItem*, QEvent* event) override
    {
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: m_owner.press(mouse->scenePosition()); return false;
        case QEvent::MouseMove:
            // Once the swipe has it, the pointer is the dismissible's, not the content's.
            if (m_owner.move(mouse->scenePosition(), mouse->timestamp())) {
                // The mouse is grabbed once, so later moves reach this item's own handlers instead
                // of the child. keepMouseGrab asks filtering parents not to take the grab away
                // during the swipe.
                if (keepMouseGrab() == false && QQuickItem::window() && QQuickItem::window()->mouseGrabberItem() != this) {
                    grabMouse();
                    setKeepMouseGrab(true);
                }
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease: m_owner.release(mouse->timestamp()); return false;
        default: return false;
        }
    }
    // The press is accepted only when the owner starts tracking it. A press during a collapse or a
    // pending confirmation therefore falls through.
    void mousePressEvent(QMouseEvent* event) override { event->setAccepted(m_owner.press(event->scenePosition())); }
    void mouseMoveEvent(QMouseEvent* event) override { m_owner.move(event->scenePosition(), event->timestamp()); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        setKeepMouseGrab(false);
        m_owner.release(event->timestamp());
    }
    // Losing the grab counts as a release. The timestamp 0 does not matter, because release
    // decides by velocity and offset.
    void mouseUngrabEvent() override
    {
        setKeepMouseGrab(false);
        m_owner.release(0);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Delete || event->isAutoRepeat()) {
            event->ignore();
            return;
        }
        // endToStart is tried first, so a horizontal dismissible slides to the start on Delete.
        // Auto-repeat is ignored, so holding the key starts only one slide.
        for (auto d : {DismissibleControl::Direction::endToStart, DismissibleControl::Direction::startToEnd,
                       DismissibleControl::Direction::up, DismissibleControl::Direction::down})
            if (m_owner.allows(d)) {
                m_owner.slideOut(d);
                return;
            }
        event->ignore();
    }

private:
    DismissibleControl& m_owner;
    QPointer<QQuickItem> m_content, m_background, m_secondary;
    QPointF m_slide;
    double m_collapse = 0;
    bool m_collapseVertically = false;
};

// Lets the header hold m_velocity through a forward declaration while the tracker type stays in
// this file.
struct DismissibleControl::Velocity : gestures::VelocityTracker {};

namespace {
// A function-local static shared by every dismissible. moved reads it each time it starts the
// timer, so setConfirmTimeout affects every later confirmation.
std::chrono::milliseconds& confirmTimeout()
{
    static std::chrono::milliseconds timeout{DismissibleControl::kConfirmTimeoutMs};
    return timeout;
}
} // namespace

void DismissibleControl::setConfirmTimeout(std::chrono::milliseconds timeout) { confirmTimeout() = timeout; }

namespace {
// Returns the first visible child with that name, or null if there is none.
ControlPtr firstNamed(const std::vector<ControlPtr>& children, std::string_view name)
{
    for (const auto& child : children)
        if (child->isVisible() && child->name == name)
            return child;
    return nullptr;
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return out;
}

// Strips spaces, tabs and line breaks at both ends; a string of only those characters gives an
// empty string.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}
} // namespace

const char* DismissibleControl::directionName(Direction direction)
{
    switch (direction) {
    case Direction::startToEnd: return "startToEnd";
    case Direction::endToStart: return "endToStart";
    case Direction::up: return "up";
    case Direction::down: return "down";
    }
    return "";
}

std::map<DismissibleControl::Direction, double> DismissibleControl::parseThresholds(const Control& control)
{
    std::map<Direction, double> thresholds;
    using Entries = std::vector<std::pair<std::string, double>>;
    const auto entries = json::fromAttribute(control, "dismissThresholds", [](json::Element e) -> std::optional<Entries> {
        Entries out;
        if (!e.is_object())
            return out; // a value that is no object sets no threshold
        for (auto field : json::requireObject(e, "thresholds"))
            out.emplace_back(std::string(field.key), json::isNumber(field.value) ? json::toDouble(field.value, 0.0) : 0.0);
        return out;
    });
    // Each key is split at commas, and each part is trimmed and compared without regard to case.
    // Example: {"startToEnd, UP": 0.6, "down": 0.2} sets startToEnd and up to 0.6 and down to 0.2.
    // Unknown parts are skipped, and a value that is not a number becomes 0. When two entries name
    // the same direction, the later one wins.
    for (const auto& [key, fraction] : entries.value_or(Entries{})) {
        std::string_view rest = key;
        while (true) {
            const auto comma = rest.find(',');
            const std::string part = lowered(trimmed(rest.substr(0, comma)));
            for (Direction d : {Direction::startToEnd, Direction::endToStart, Direction::up, Direction::down})
                if (part == lowered(directionName(d)))
                    thresholds[d] = fraction;
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }
    return thresholds;
}

// OutCubic eases both the slide-out and the spring-back. Each animation step goes through
// setOffset, so the cross-axis shift follows the main offset. m_resize gets its connections only
// in collapse.
DismissibleControl::DismissibleControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent), m_velocity(std::make_unique<Velocity>())
{
    m_move.setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(&m_move, &QVariantAnimation::valueChanged,
                     [this](const QVariant& value) { setOffset(value.toDouble()); });
    m_resize.setEasingCurve(QEasingCurve::InOutCubic);
    m_confirmTimeout.setSingleShot(true);
    // No answer in time: the content comes back, and a late answer finds nothing waiting.
    QObject::connect(&m_confirmTimeout, &QTimer::timeout, [this] { answer(std::nullopt); });
}

// The animations are stopped first, so no step callback touches the item during destruction. The
// method subscription is removed only if the last apply had onConfirmDismiss set.
DismissibleControl::~DismissibleControl()
{
    m_move.stop();
    m_resize.stop();
    if (m_onConfirm)
        backend().unsubscribeMethods(id());
}

QQuickItem* DismissibleControl::createItems(QQuickItem* parentItem)
{
    m_item = new DismissibleItem(parentItem, *this);
    return m_item;
}

void DismissibleControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    m_dismissDirection = lowered(c.attrString("dismissDirection", "horizontal"));
    m_thresholds = parseThresholds(c);
    // Negative durations become 0, which makes animateOffset and collapse jump straight to their
    // end.
    m_duration = int(std::max<long long>(0, c.attrInt("duration", kDefaultDurationMs)));
    m_resizeDuration = int(std::max<long long>(0, c.attrInt("resizeDuration", kDefaultResizeDurationMs)));
    m_crossAxisEndOffset = c.attrDouble("crossAxisEndOffset", 0.0);
    m_onDismiss = c.attrBool("onDismiss", false);
    m_onResize = c.attrBool("onResize", false);
    m_onUpdate = c.attrBool("onUpdate", false);
    m_onConfirm = c.attrBool("onConfirmDismiss", false);
    // The handler replies at once with an empty result and then handles the call.
    if (m_onConfirm)
        backend().subscribeMethods(id(), [this](const std::string& name, const MethodArguments& arguments,
                                                MethodReply reply) {
            reply({});
            onMethod(name, arguments);
        });

    ControlPtr content;
    // The content is the first visible child named "content", or the first one with no name or an
    // empty name.
    for (const auto& child : viewModel.children)
        if (child->isVisible() && (child->name == "content" || !child->name || child->name->empty())) {
            content = child;
            break;
        }
    const ControlPtr background = firstNamed(viewModel.children, "background");
    const ControlPtr secondary = firstNamed(viewModel.children, "secondaryBackground");
    std::vector<ControlPtr> records;
    for (const ControlPtr& record : {background, secondary, content})
        if (record)
            records.push_back(record);
    const auto& children = reconcileChildren(records, m_item);
    QQuickItem *contentItem = nullptr, *backgroundItem = nullptr, *secondaryItem = nullptr;
    // Reconciled elements are matched back to their records by id, to find which item plays which
    // part.
    for (const auto& child : children) {
        if (content && child->id() == content->id)
            contentItem = child->item();
        else if (background && child->id() == background->id)
            backgroundItem = child->item();
        else if (secondary && child->id() == secondary->id)
            secondaryItem = child->item();
    }
    // Without visible content, an error box is made once and takes the content's place, with no
    // backgrounds. If content appears later, the box stays but is hidden.
    if (!contentItem && !m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_item);
    if (m_errorBox) {
        setSkinProperty(m_errorBox, "message", QString::fromUtf8(kMissingContent));
        m_errorBox->setVisible(!contentItem);
    }
    m_item->setParts(contentItem ? contentItem : m_errorBox, contentItem ? backgroundItem : nullptr,
                     contentItem ? secondaryItem : nullptr);

    // Keyboard focus is offered only when there is content and the direction is not "none".
    gestures::setTabStop(m_item, contentItem && m_dismissDirection != "none");
    if (!m_focusOutline)
        m_focusOutline = std::make_unique<gestures::FocusOutlineItem>(m_item);
    m_focusOutline->setColor(toQColor(theme().color(ColorRole::secondary).value_or(Color::fromArgb(0xFF625B71u))));
}

// apply lower-cases dismissDirection, so values such as "Up" or "VERTICAL" match here and in
// allows.
bool DismissibleControl::vertical() const
{
    return m_dismissDirection == "vertical" || m_dismissDirection == "up" || m_dismissDirection == "down";
}

bool DismissibleControl::allows(Direction d) const
{
    const std::string& a = m_dismissDirection;
    switch (d) {
    case Direction::startToEnd: return a == "horizontal" || a == "starttoend";
    case Direction::endToStart: return a == "horizontal" || a == "endtostart";
    case Direction::up: return a == "vertical" || a == "up";
    case Direction::down: return a == "vertical" || a == "down";
    }
    return false;
}

// An offset of zero counts as forwards: startToEnd, or down.
DismissibleControl::Direction DismissibleControl::directionOf(double offset) const
{
    if (vertical())
        return offset < 0 ? Direction::up : Direction::down;
    return offset < 0 ? Direction::endToStart : Direction::startToEnd;
}

double DismissibleControl::extent() const { return vertical() ? m_item->height() : m_item->width(); }

double DismissibleControl::threshold(Direction d) const
{
    const auto it = m_thresholds.find(d);
    return it == m_thresholds.end() ? kDefaultThreshold : it->second;
}

// A press is refused while collapsed, while a slide-out waits for confirmation, with the direction
// "none", or during the collapse animation. An accepted press stops any spring-back, and dragging
// continues from the current offset.
bool DismissibleControl::press(QPointF scene)
{
    if (m_collapsed || m_pendingDirection || m_dismissDirection == "none" || m_resize.state() == QAbstractAnimation::Running)
        return false;
    m_move.stop();
    m_pressed = true;
    m_dragging = false;
    m_pressScene = m_lastScene = scene;
    m_velocity->reset();
    return true;
}

bool DismissibleControl::move(QPointF scene, qint64 ts)
{
    if (!m_pressed)
        return false;
    const QPointF step = scene - m_lastScene;
    m_lastScene = scene;
    const double along = vertical() ? scene.y() : scene.x();
    // Only the main-axis coordinate goes to the tracker, in its x slot. release therefore reads
    // velocity().x() in either orientation.
    m_velocity->add(gestures::now(), {along, 0});
    (void)ts;
    // The swipe starts only after the movement along the axis exceeds half the touch slop and
    // outweighs the cross movement. Moving 3 along and 5 across stays with the content. Movement
    // before the start is not added to the offset.
    if (!m_dragging) {
        const QPointF moved = scene - m_pressScene;
        const double main = vertical() ? moved.y() : moved.x(), cross = vertical() ? moved.x() : moved.y();
        if (std::abs(main) <= gestures::kTouchSlop / 2 || std::abs(cross) > std::abs(main))
            return false;
        m_dragging = true;
    }
    // With "endtostart", a drag to the right from offset 0 gives next > 0, which is set back to 0,
    // so the content does not move that way.
    double next = m_offset + (vertical() ? step.y() : step.x());
    // Not past the start in a direction it cannot go.
    if (next > 0 && !allows(directionOf(1)))
        next = 0;
    if (next < 0 && !allows(directionOf(-1)))
        next = 0;
    setOffset(next);
    // progress is the offset as a fraction of the size, capped at 1. reached compares it with that
    // direction's threshold, and previous_reached carries the value reported on the last move.
    if (m_onUpdate && extent() > 0) {
        const Direction d = directionOf(m_offset);
        const double progress = std::min(1.0, std::abs(m_offset) / extent());
        const bool reached = progress > threshold(d);
        sendEvent("update", nlohmann::ordered_json{{"direction", directionName(d)},
                                                   {"progress", progress},
                                                   {"reached", reached},
                                                   {"previous_reached", m_previousReached}}
                                .dump());
        m_previousReached = reached;
    }
    return true;
}

void DismissibleControl::release(qint64 ts)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // A press that never became a drag ends with no animation.
    if (!m_dragging)
        return;
    m_dragging = false;
    (void)ts;
    const double velocity = m_velocity->velocity().x();
    const double size = extent();
    const Direction d = directionOf(m_offset);
    // A fling needs more than 700 px/s in the same sign as the offset. A fast move back towards
    // the start is therefore no fling, but a far enough offset still slides out. With a width of
    // 400 and the default 0.4, an offset of 170 (0.425) slides out, while 150 (0.375) springs
    // back.
    const bool flung = std::abs(velocity) > kFlingVelocity && (velocity > 0) == (m_offset > 0) && allows(d);
    const bool far = size > 0 && m_offset != 0 && std::abs(m_offset) / size > threshold(d) && allows(d);
    if (flung || far)
        slideOut(d);
    else
        animateOffset(0, {});
}

// Example: at 400×80 with crossAxisEndOffset 0.5, an offset of 200 gives a progress of 0.5. The
// content then also moves 0.5 × 80 × 0.5 = 20 pixels down.
void DismissibleControl::setOffset(double offset)
{
    m_offset = offset;
    const double size = extent();
    const double progress = size > 0 ? std::abs(offset) / size : 0;
    const double crossSize = vertical() ? m_item->width() : m_item->height();
    const double cross = m_crossAxisEndOffset * crossSize * progress;
    m_item->setSlide(vertical() ? QPointF(cross, offset) : QPointF(offset, cross));
}

// Only one finished handler is kept, because earlier ones are disconnected first. With no
// duration, or no distance to travel, the offset is set at once and done runs before this method
// returns.
void DismissibleControl::animateOffset(double to, std::function<void()> done)
{
    m_move.stop();
    QObject::disconnect(&m_move, &QVariantAnimation::finished, nullptr, nullptr);
    if (done)
        QObject::connect(&m_move, &QVariantAnimation::finished, [done] { done(); });
    if (m_duration <= 0 || m_offset == to) {
        setOffset(to);
        if (done)
            done();
        return;
    }
    m_move.setStartValue(m_offset);
    m_move.setEndValue(to);
    m_move.setDuration(m_duration);
    m_move.start();
}

// The content slides by the full extent, so it ends just outside the box. m_pendingDirection is
// set before the animation starts, so press refuses new drags until the outcome is settled.
void DismissibleControl::slideOut(Direction d)
{
    const double size = extent();
    const bool forwards = d == Direction::startToEnd || d == Direction::down;
    m_pendingDirection = d;
    animateOffset(forwards ? size : -size, [this, d] { moved(d); });
}

void DismissibleControl::moved(Direction d)
{
    if (!m_onConfirm) {
        collapse(d);
        return;
    }
    // The answer is waited for without blocking; it completes the pending dismissal.
    struct PendingConfirm {
        std::function<void(std::optional<bool>)> complete;
    };
    // The pending callback is kept in the control's state under "confirm_dismiss"; answer erases
    // it. The timer starts before the event is sent, and the event carries the direction name.
    auto pending = std::make_shared<PendingConfirm>();
    pending->complete = [this](std::optional<bool> dismiss) { answer(dismiss); };
    control()->state["confirm_dismiss"] = pending;
    m_confirmTimeout.start(confirmTimeout());
    sendEvent("confirm_dismiss", directionName(d));
}

// Only a "dismiss" value of exactly "true" or "false" counts. Any other value, or a missing key,
// gives no answer, which answer treats as keeping the content.
void DismissibleControl::onMethod(const std::string& name, const MethodArguments& arguments)
{
    if (name != "confirm_dismiss")
        return;
    std::optional<bool> dismiss;
    for (const auto& [key, value] : arguments)
        if (key == "dismiss")
            dismiss = value == "true" ? std::optional(true) : value == "false" ? std::optional(false) : std::nullopt;
    // Answered: the next build subscribes again.
    backend().unsubscribeMethods(id());
    answer(dismiss);
}

// The m_pendingDirection check makes a second answer do nothing, and also the timeout after a
// reply. True collapses; false or no answer clears the pending direction and springs the content
// back.
void DismissibleControl::answer(std::optional<bool> dismiss)
{
    if (!m_pendingDirection)
        return;
    m_confirmTimeout.stop();
    if (control())
        control()->state.erase("confirm_dismiss");
    const Direction d = *m_pendingDirection;
    if (dismiss.value_or(false)) {
        collapse(d);
        return;
    }
    m_pendingDirection.reset();
    animateOffset(0, {});
}

// Setting m_collapsed makes press refuse every later drag. With resizeDuration 0 the place
// collapses in one step and "dismiss" is sent at once. Otherwise each step sends "resize" when
// that is requested, and "dismiss" follows the finished signal.
void DismissibleControl::collapse(Direction d)
{
    m_pendingDirection.reset();
    m_collapsed = true;
    auto finish = [this, d] {
        if (m_onDismiss)
            sendEvent("dismiss", directionName(d));
    };
    if (m_resizeDuration <= 0) {
        m_item->setCollapse(1, vertical());
        finish();
        return;
    }
    m_resize.stop();
    // Every earlier connection of m_resize is dropped, so a second collapse does not send each
    // event twice.
    QObject::disconnect(&m_resize, nullptr, nullptr, nullptr);
    QObject::connect(&m_resize, &QVariantAnimation::valueChanged, [this](const QVariant& value) {
        m_item->setCollapse(value.toDouble(), vertical());
        if (m_onResize)
            sendEvent("resize");
    });
    QObject::connect(&m_resize, &QVariantAnimation::finished, finish);
    m_resize.setStartValue(0.0);
    m_resize.setEndValue(1.0);
    m_resize.setDuration(m_resizeDuration);
    m_resize.start();
}

} // namespace kelvane::ui
