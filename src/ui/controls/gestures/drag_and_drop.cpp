/*
 * Keeps a process-wide list of live drop areas, finds those under a scene point, and runs one
 * drag's enter, move, drop and leave calls with them. A DropAreaItem adds itself to the list when
 * built and removes itself when destroyed; areasAt filters that list by window, visibility and hit
 * test, then sorts it deepest first. DragOverAreas keeps `m_entered` across moveTo calls: areas
 * the pointer left hear leave, new ones are asked innermost first until one accepts, and the
 * accepted one hears each move. drop and cancel empty the list, and SnapshotItem paints one image
 * stretched to its size.
 */
#include "ui/controls/gestures/drag_and_drop.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>

namespace kelvane::ui::gestures {
namespace {
// A function-local static, so the list exists before the first area registers; its raw pointers
// stay valid only because the constructor and destructor below add and remove them.
std::vector<DropAreaItem*>& liveAreas()
{
    static std::vector<DropAreaItem*> areas;
    return areas;
}

// Counts the item and each ancestor: an item with no parent has depth 1, its child 2, and so on.
int depthOf(const QQuickItem* item)
{
    int depth = 0;
    for (; item; item = item->parentItem())
        ++depth;
    return depth;
}
} // namespace

DropAreaItem::DropAreaItem(QQuickItem* parent) : BoxLayoutItem(parent) { liveAreas().push_back(this); }

DropAreaItem::~DropAreaItem() { std::erase(liveAreas(), this); }

std::vector<DropAreaItem*> DropAreaItem::areasAt(const QQuickWindow* window, QPointF scene)
{
    std::vector<DropAreaItem*> found;
    for (DropAreaItem* area : liveAreas())
        if (area->window() == window && area->isVisible() &&
            area->contains(area->mapFromScene(scene)))
            found.push_back(area);
    // A deeper item sorts first; stable_sort keeps registration order among equal depths. Example:
    // an area at depth 5 inside one at depth 3 gives [depth 5, depth 3].
    std::stable_sort(found.begin(), found.end(),
                     [](const DropAreaItem* a, const DropAreaItem* b) { return depthOf(a) > depthOf(b); });
    return found;
}

void SnapshotItem::setImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void SnapshotItem::paint(QPainter* painter)
{
    if (!m_image.isNull())
        painter->drawImage(QRectF(0, 0, width(), height()), m_image);
}

void DragOverAreas::moveTo(const QQuickWindow* window, QPointF pointer, QPointF feedback)
{
    const std::vector<DropAreaItem*> under = DropAreaItem::areasAt(window, pointer);
    // The areas it was over and is no longer: they hear it leave.
    for (auto it = m_entered.begin(); it != m_entered.end();) {
        // Kept only while still under the pointer and not destroyed; a destroyed area's QPointer
        // reads null.
        if (it->area && std::find(under.begin(), under.end(), it->area.data()) != under.end()) {
            ++it;
            continue;
        }
        // Copied before erase invalidates the iterator; a refused area is dropped without hearing
        // leave.
        const Entered gone = *it;
        it = m_entered.erase(it);
        if (gone.area && gone.accepted && gone.area->handlers().leave)
            gone.area->handlers().leave(m_payload);
    }
    // The areas it came over, innermost first, until one accepts.
    bool taken = std::any_of(m_entered.begin(), m_entered.end(), [](const Entered& e) { return e.accepted; });
    for (DropAreaItem* area : under) {
        if (taken)
            break;
        // An area already entered is not asked again while the pointer stays over it; one that
        // refused is asked again only after leaving and coming back.
        const bool known = std::any_of(m_entered.begin(), m_entered.end(),
                                       [area](const Entered& e) { return e.area == area; });
        if (known)
            continue;
        // An area without an enter handler refuses.
        const bool accepted = area->handlers().enter && area->handlers().enter(m_payload);
        m_entered.push_back({area, accepted});
        taken = accepted;
    }
    for (const Entered& e : m_entered)
        if (e.area && e.accepted && e.area->handlers().move)
            e.area->handlers().move(m_payload, feedback);
}

bool DragOverAreas::drop(QPointF feedback)
{
    // The list is emptied before any handler runs.
    const std::vector<Entered> entered = std::exchange(m_entered, {});
    bool dropped = false;
    for (const Entered& e : entered) {
        if (!e.area || !e.accepted)
            continue;
        // The accepted area takes the drop if it has a drop handler; otherwise it hears leave.
        if (!dropped && e.area->handlers().drop) {
            e.area->handlers().drop(m_payload, feedback);
            dropped = true;
        } else if (e.area->handlers().leave) {
            e.area->handlers().leave(m_payload);
        }
    }
    return dropped;
}

void DragOverAreas::cancel()
{
    const std::vector<Entered> entered = std::exchange(m_entered, {});
    for (const Entered& e : entered)
        if (e.area && e.accepted && e.area->handlers().leave)
            e.area->handlers().leave(m_payload);
}

} // namespace kelvane::ui::gestures
