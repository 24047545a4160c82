/*
 * Lets pointer presses on its content also reach whatever lies beneath it in the window. The item
 * filters its children's mouse events and takes what they leave. Each press picks the topmost item
 * under the point outside this subtree, and the press, moves and release are sent to that item as
 * copies from a private device, so a grab taken on a copy does not take the real pointer from the
 * content. The target is kept until the last button is up or this item loses its grab.
 */
#include "ui/controls/gestures/transparent_pointer_control.h"

#include "ui/controls/gestures/gesture_support.h"

#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QQuickWindow>

#include <algorithm>

namespace kelvane::ui {
namespace {

// The device the copies handed below come from: a grab taken on a copy lands on it, so the
// content keeps the real pointer.
const QPointingDevice* passThroughDevice()
{
    // Made on the first call and kept for the program's life; its identity is what marks an event
    // as a copy.
    static const auto* device = new QPointingDevice(
        QStringLiteral("kelvane pass-through pointer"), 0x4b50, QInputDevice::DeviceType::Mouse,
        QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3);
    return device;
}

// The topmost item under `scene` that takes `button`, outside `skip`'s subtree.
QQuickItem* itemBelow(QQuickItem* root, QPointF scene, const QQuickItem* skip, Qt::MouseButton button)
{
    // This item's own subtree, and hidden or disabled items, are never targets; a clipping item
    // also hides children outside its bounds.
    if (!root || root == skip || !root->isVisible() || !root->isEnabled())
        return nullptr;
    const QPointF local = root->mapFromScene(scene);
    if (root->clip() && !root->contains(local))
        return nullptr;
    // Painted last is on top: higher z first, then later siblings first.
    const QList<QQuickItem*> children = root->childItems();
    std::vector<QQuickItem*> ordered(children.rbegin(), children.rend());
    // Children in reverse order, then a stable sort by z: A(z 0), B(z 1), C(z 0) are tried as B,
    // C, A.
    std::stable_sort(ordered.begin(), ordered.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() > b->z(); });
    for (QQuickItem* child : ordered)
        if (QQuickItem* found = itemBelow(child, scene, skip, button))
            return found;
    // Children are tried before their parent, so the deepest item that takes the button wins.
    if ((root->acceptedMouseButtons() & button) && root->contains(local))
        return root;
    return nullptr;
}

class PassThroughItem final : public BoxLayoutItem {
public:
    explicit PassThroughItem(QQuickItem* parent) : BoxLayoutItem(parent)
    {
        setFiltersChildMouseEvents(true);
        setAcceptedMouseButtons(Qt::AllButtons);
    }

protected:
    bool childMouseEventFilter(QQuickItem*, QEvent* event) override
    {
        if (auto* mouse = dynamic_cast<QMouseEvent*>(event))
            handOn(*mouse);
        // Returning false lets the content still get the original event.
        return false;
    }
    // What the content leaves comes here: handed on too, and taken, so the moves follow.
    void mousePressEvent(QMouseEvent* event) override
    {
        handOn(*event);
        // The press is taken only when something below got it, so this item holds the grab and
        // sees the moves; otherwise it goes on up.
        event->setAccepted(m_below != nullptr);
    }
    void mouseMoveEvent(QMouseEvent* event) override { handOn(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { handOn(*event); }
    // Losing the grab forgets the target.
    void mouseUngrabEvent() override { m_below = nullptr; }

private:
    void handOn(QMouseEvent& event)
    {
        const Seen key{int(event.type()), event.timestamp(), event.scenePosition()};
        if (key.type == m_seen.type && key.timestamp == m_seen.timestamp && key.scene == m_seen.scene)
            return; // seen on its way to the content already
        m_seen = key;
        // Copies are never forwarded again.
        if (event.pointingDevice() == passThroughDevice())
            return;
        // The target is chosen at the press only, for the button pressed.
        if (event.type() == QEvent::MouseButtonPress && window())
            m_below = itemBelow(window()->contentItem(), event.scenePosition(), this, event.button());
        if (!m_below)
            return;
        // The position is mapped into the target's coordinates and the timestamp is kept.
        QMouseEvent copy(event.type(), m_below->mapFromScene(event.scenePosition()), event.scenePosition(),
                         event.globalPosition(), event.button(), event.buttons(), event.modifiers(),
                         passThroughDevice());
        copy.setTimestamp(event.timestamp());
        QPointer<QQuickItem> below = m_below;
        QCoreApplication::sendEvent(below, &copy);
        // A release with other buttons still down keeps the target for them.
        if (event.type() == QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton)
            m_below = nullptr;
    }

    struct Seen {
        int type = 0;
        quint64 timestamp = 0;
        QPointF scene;
    } m_seen;
    QPointer<QQuickItem> m_below;
};

} // namespace

QQuickItem* TransparentPointerControl::createItems(QQuickItem* parentItem)
{
    m_box = new PassThroughItem(parentItem);
    return m_box;
}

void TransparentPointerControl::apply(const ControlViewModel& viewModel) { placeContent(viewModel, *m_box, nullptr); childHintsChanged(); }

void TransparentPointerControl::childHintsChanged()
{
    gestures::followContentSize(*m_box, children().empty() ? nullptr : children().front().get());
}

} // namespace kelvane::ui
