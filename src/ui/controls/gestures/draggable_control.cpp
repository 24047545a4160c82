/*
 * Implements the "draggable" control through a DragSourceItem that forwards its press, move,
 * release, ungrab, key and focus events to press, move, release and key. A press records where the
 * pointer is and, without a feedback child, takes an asynchronous picture of the content into a
 * SnapshotItem. A move beyond the slop, along the affinity's axis, calls startDrag, which builds a
 * DragOverAreas holding an id-and-group JSON payload. Each move after that places the feedback in
 * the window's content item and tells the drop areas. release drops or cancels and brings the
 * feedback home, and the keyboard path drives the same steps from a point starting at the source's
 * centre.
 */
#include "ui/controls/gestures/draggable_control.h"

#include "ui/controls/gestures/drag_and_drop.h"
#include "ui/controls/gestures/gesture_support.h"
#include "ui/controls/layout/container_control.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

#include <cmath>

namespace kelvane::ui {

// The box around the content that takes the press and the moves of a drag.
class DragSourceItem final : public BoxLayoutItem {
public:
    DragSourceItem(QQuickItem* parent, DraggableControl& owner) : BoxLayoutItem(parent), m_owner(owner)
    {
        // Only left-button presses reach this item.
        setAcceptedMouseButtons(Qt::LeftButton);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const bool touch = event->pointingDevice() &&
                           event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
        // Accepting the press gives this item the moves and the release that follow; a refused
        // press goes on to the items beneath.
        event->setAccepted(m_owner.press(event->scenePosition(), event->position(), touch));
    }
    void mouseMoveEvent(QMouseEvent* event) override { m_owner.move(event->scenePosition()); }
    // Every release ends as a drop; if no drag started, release only clears the press.
    void mouseReleaseEvent(QMouseEvent*) override { m_owner.release(true); }
    void mouseUngrabEvent() override
    {
        // A keyboard drag has no mouse grab to lose, so only a pointer drag is cancelled by an
        // ungrab.
        if (!m_owner.m_byKeyboard)
            m_owner.release(false);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Events repeated by holding a key are refused, so each arrow step takes its own press.
        event->setAccepted(!event->isAutoRepeat() && m_owner.key(event->key()));
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        BoxLayoutItem::focusOutEvent(event);
        // Moving focus away cancels a keyboard drag.
        if (m_owner.m_byKeyboard)
            m_owner.release(false);
    }

private:
    DraggableControl& m_owner;
};

namespace {
// Returns the first visible child with exactly this name; hidden ones are skipped.
ControlPtr firstNamed(const std::vector<ControlPtr>& children, std::string_view name)
{
    for (const auto& child : children)
        if (child->isVisible() && child->name == name)
            return child;
    return nullptr;
}
} // namespace

DraggableControl::DraggableControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

DraggableControl::~DraggableControl()
{
    m_focusOutline.reset();
    // A drag still under way ends as a cancel: the areas it was over hear leave, not drop.
    if (m_over)
        m_over->cancel();
    // The snapshot was made with no parent object, so it is deleted here; a null QPointer makes
    // this a no-op.
    delete m_snapshot.data();
}

QQuickItem* DraggableControl::createItems(QQuickItem* parentItem)
{
    m_source = new DragSourceItem(parentItem, *this);
    return m_source;
}

QQuickItem* DraggableControl::feedbackItem() const
{
    if (!m_dragging)
        return nullptr;
    if (m_feedback)
        return m_feedback->item();
    // While dragging without a feedback child this is the snapshot that press created.
    return m_snapshot;
}

void DraggableControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    m_group = c.attrString("group", "");
    auto axisOf = [&](const char* name) {
        const std::string value = c.attrString(name, "");
        // Any other value, an absent one included, means free.
        return value == "horizontal" ? Axis::horizontal : value == "vertical" ? Axis::vertical : Axis::free;
    };
    m_axis = axisOf("axis");
    m_affinity = axisOf("affinity");
    // Only whether it is set and at most 0 matters: then press refuses and the source is no tab
    // stop.
    m_maxDrags = c.attrInt("maxSimultaneousDrags");

    // The content in place; the feedback and the stand-in are built too, shown while dragging.
    std::vector<ControlPtr> records;
    ControlPtr content;
    for (const auto& child : viewModel.children)
        if (child->isVisible() && (child->name == "content" || !child->name || child->name->empty())) {
            content = child;
            break;
        }
    const ControlPtr feedback = firstNamed(viewModel.children, "content_feedback");
    const ControlPtr whenDragging = firstNamed(viewModel.children, "content_when_dragging");
    for (const ControlPtr& record : {content, feedback, whenDragging})
        if (record)
            records.push_back(record);
    if (m_dragging && m_feedback)
        m_feedback->item()->setParentItem(m_source); // back home while the children are matched
    const auto& children = reconcileChildren(records, m_source);
    // Reconciling may replace elements, so all three pointers are cleared and matched again by id.
    m_content = m_feedback = m_whenDragging = nullptr;
    for (const auto& child : children) {
        if (content && child->id() == content->id)
            m_content = child.get();
        else if (feedback && child->id() == feedback->id)
            m_feedback = child.get();
        else if (whenDragging && child->id() == whenDragging->id)
            m_whenDragging = child.get();
    }
    // Without content an ongoing drag is cancelled, every reconciled child is hidden, and the
    // error box takes the source's place.
    if (!m_content) {
        if (m_dragging)
            release(false);
        if (!m_errorBox)
            m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_source);
        if (m_errorBox) {
            setSkinProperty(m_errorBox, "message", QString::fromUtf8(kMissingContent));
            m_errorBox->setVisible(true);
        }
        for (const auto& child : children)
            child->item()->setVisible(false);
        m_source->setChild(m_errorBox);
        return;
    }
    if (m_errorBox)
        m_errorBox->setVisible(false);
    showDragState();
    gestures::setTabStop(m_source, !(m_maxDrags && *m_maxDrags <= 0));
    if (!m_focusOutline)
        m_focusOutline = std::make_unique<gestures::FocusOutlineItem>(m_source);
    // A fixed ARGB colour stands in when the theme has no secondary colour.
    m_focusOutline->setColor(toQColor(theme().color(ColorRole::secondary).value_or(Color::fromArgb(0xFF625B71u))));
    childHintsChanged();
}

void DraggableControl::showDragState()
{
    if (!m_content)
        return;
    const bool standIn = m_dragging && m_whenDragging;
    m_content->item()->setVisible(!standIn);
    if (m_whenDragging)
        m_whenDragging->item()->setVisible(standIn);
    m_source->setChild(standIn ? m_whenDragging->item() : m_content->item());
    m_source->setCursor(m_dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    // Without a window there is no overlay, and the feedback stays hidden.
    QQuickItem* overlay = m_source->window() ? m_source->window()->contentItem() : nullptr;
    if (m_feedback) {
        QQuickItem* item = m_feedback->item();
        item->setVisible(m_dragging && overlay);
        if (m_dragging && overlay) {
            item->setParentItem(overlay);
            item->setZ(kFeedbackZ);
            // Nothing lays the feedback out up there: it takes its own size, else the content's.
            const QSizeF own(item->implicitWidth(), item->implicitHeight());
            // Example: a feedback with implicit size 0×0 takes the content's size, such as 120×40.
            item->setSize(own.isEmpty() ? m_content->item()->size() : own);
        }
    }
    if (m_snapshot)
        m_snapshot->setVisible(m_dragging && !m_feedback);
}

bool DraggableControl::press(QPointF scene, QPointF local, bool touch)
{
    // A refused press is not accepted, so the source never grabs the pointer.
    if (!m_content || m_dragging || (m_maxDrags && *m_maxDrags <= 0))
        return false;
    m_pressed = true;
    m_touch = touch;
    m_pressScene = scene;
    // Keeping the grab offset keeps the same spot under the pointer: grabbed at local (10, 5), a
    // pointer at scene (110, 205) puts the feedback's top left at (100, 200).
    m_grab = local;
    if (!m_feedback) {
        // The content at half opacity follows the pointer: a picture of it, taken now.
        if (!m_snapshot) {
            m_snapshot = new gestures::SnapshotItem(nullptr);
            m_snapshot->setOpacity(kFeedbackOpacity);
            m_snapshot->setVisible(false);
        }
        // The grab result is captured to keep it alive until ready; `target` guards against a
        // deleted snapshot, and a fresh picture is taken on each press.
        if (auto grab = m_content->item()->grabToImage()) {
            QPointer<gestures::SnapshotItem> target = m_snapshot;
            QObject::connect(grab.data(), &QQuickItemGrabResult::ready, m_snapshot, [grab, target] {
                if (target)
                    target->setImage(grab->image());
            });
        }
    }
    return true;
}

bool DraggableControl::key(int key)
{
    // Space, Return and keypad Enter both pick up and let go.
    const bool activate = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!m_dragging) {
        if (!activate || !m_content)
            return false;
        // Picked up at its centre, as if grabbed there.
        const QPointF local(m_source->width() / 2, m_source->height() / 2);
        m_keyboardAt = m_source->mapToScene(local);
        // press refuses when the limit is at most 0, and the key is then not taken.
        if (!press(m_keyboardAt, local, false))
            return false;
        m_byKeyboard = true;
        // A keyboard drag skips the slop: it starts at once and the areas under the centre are
        // told right away.
        startDrag(m_keyboardAt);
        placeFeedback(m_keyboardAt);
        m_over->moveTo(m_source->window(), m_keyboardAt, feedbackPosition(m_keyboardAt));
        return true;
    }
    if (!m_byKeyboard)
        return false;
    QPointF step;
    switch (key) {
    case Qt::Key_Left: step = {-kKeyStep, 0}; break;
    case Qt::Key_Right: step = {kKeyStep, 0}; break;
    case Qt::Key_Up: step = {0, -kKeyStep}; break;
    case Qt::Key_Down: step = {0, kKeyStep}; break;
    case Qt::Key_Escape: release(false); return true;
    default:
        if (!activate)
            return false;
        release(true);
        return true;
    }
    // Under an axis lock the step across the axis is zeroed: with horizontal, Up gives (0, 0), and
    // move still runs at the same point.
    if (m_axis == Axis::horizontal)
        step.setY(0);
    else if (m_axis == Axis::vertical)
        step.setX(0);
    m_keyboardAt += step;
    // m_dragging is set, so move skips the slop check and only places the feedback and tells the
    // areas.
    move(m_keyboardAt);
    return true;
}

void DraggableControl::move(QPointF scene)
{
    // m_pressed is cleared by release and when an across-affinity move gives the press up, so
    // moves are ignored until the next press.
    if (!m_pressed)
        return;
    if (!m_dragging) {
        const QPointF moved = scene - m_pressScene;
        const double slop = m_touch ? gestures::kTouchSlop : gestures::kMouseSlop;
        const double along = m_affinity == Axis::horizontal ? std::abs(moved.x()) : std::abs(moved.y());
        const double across = m_affinity == Axis::horizontal ? std::abs(moved.y()) : std::abs(moved.x());
        if (m_affinity != Axis::free) {
            // A drag with an affinity starts only along its axis; across it, the press is someone else's.
            if (across > slop && across >= along) {
                m_pressed = false;
                return;
            }
            if (along <= slop)
                return;
        } else if (std::hypot(moved.x(), moved.y()) <= slop) {
            return;
        }
        startDrag(scene);
    }
    placeFeedback(scene);
    // Once startDrag has run, m_over is set until release takes it.
    if (m_over)
        m_over->moveTo(m_source->window(), scene, feedbackPosition(scene));
}

QPointF DraggableControl::feedbackPosition(QPointF scene) const
{
    // Example with horizontal axis: press at scene (100, 50) with grab (10, 10) gives start (90,
    // 40); at pointer (160, 80) the feedback goes to (150, 40), its y held.
    QPointF at = scene - m_grab;
    if (m_axis == Axis::horizontal)
        at.setY(m_startFeedback.y());
    else if (m_axis == Axis::vertical)
        at.setX(m_startFeedback.x());
    return at;
}

void DraggableControl::startDrag(QPointF scene)
{
    m_dragging = true;
    // Where the feedback's top left was at the press, used to hold the locked coordinate.
    m_startFeedback = m_pressScene - m_grab;
    m_over = std::make_unique<gestures::DragOverAreas>(
        nlohmann::json{{"id", id()}, {"group", m_group}}.dump());
    // Without a window the snapshot stays without a parent item and is never placed.
    if (m_snapshot && !m_feedback && m_source->window()) {
        m_snapshot->setParentItem(m_source->window()->contentItem());
        m_snapshot->setZ(kFeedbackZ);
        m_snapshot->setSize(m_content->item()->size());
    }
    showDragState();
    sendEvent("dragStart");
    (void)scene;
}

void DraggableControl::placeFeedback(QPointF scene)
{
    QQuickItem* feedback = feedbackItem();
    if (feedback && feedback->parentItem())
        feedback->setPosition(feedback->parentItem()->mapFromScene(feedbackPosition(scene)));
}

void DraggableControl::release(bool drop)
{
    m_pressed = false;
    m_byKeyboard = false;
    if (!m_dragging)
        return;
    // The feedback's last top left: the snapshot's position within the content item, the feedback
    // child's position mapped to the scene, or (0, 0) if neither applies.
    const QPointF last = m_snapshot && m_snapshot->isVisible() ? m_snapshot->position()
                         : m_feedback                         ? m_feedback->item()->mapToScene({0, 0})
                                                              : QPointF{};
    // The drag object is taken and m_dragging cleared before any handler runs, so the control is
    // already idle when events are sent.
    auto over = std::move(m_over);
    m_dragging = false;
    if (m_feedback)
        m_feedback->item()->setParentItem(m_source);
    showDragState();
    if (!over)
        return;
    // A drop no area takes sends nothing more, because drop already ended the drag for every area.
    if (drop && over->drop(last))
        sendEvent("dragComplete");
    else if (!drop)
        over->cancel();
}

// m_content is null when apply found no content.
void DraggableControl::childHintsChanged() { gestures::followContentSize(*m_source, m_content); }

} // namespace kelvane::ui
