#include "ui/overlay/overlay_layer.h"

#include "ui/element/control_element.h"
#include "ui/items/fill_item.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>

#include <algorithm>

namespace kelvane::ui {

// The item holding one pop-up's content: a focus scope, so that focus given to the pop-up lands on
// the item the content chose, which takes the presses on the pop-up (they must not reach the
// barrier behind it and close it) and Escape.
class PopupFrame final : public QQuickItem {
public:
    PopupFrame(OverlayLayer* layer, int handle) : QQuickItem(layer), m_layer(layer), m_handle(handle)
    {
        setFlag(ItemIsFocusScope);
        setAcceptedMouseButtons(Qt::AllButtons);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            // Only the topmost route hears Escape; a route under it keeps its focus out of reach.
            if (m_layer->topmost() == m_handle)
                m_layer->closeTopmost(OverlayLayer::CloseReason::escape);
            return;
        }
        event->ignore();
    }

private:
    OverlayLayer* m_layer;
    int m_handle;
};

// What stands between a route and the page: it takes every press (and hover) outside the route,
// so nothing under it is reached, and asks the layer to close the topmost route.
class RouteBarrier final : public FillItem {
public:
    explicit RouteBarrier(OverlayLayer* layer) : FillItem(layer), m_layer(layer)
    {
        setAcceptedMouseButtons(Qt::AllButtons);
        setAcceptHoverEvents(true);
    }
    // A menu's barrier leaves the menus below it to the pointer (an entry of the menu a sub-menu
    // opened from stays pressable); a dialog's covers everything below.
    void setLeavesFramesBelow(bool leaves) { m_leavesFrames = leaves; }
    [[nodiscard]] bool contains(const QPointF& point) const override
    {
        if (m_leavesFrames && m_layer->framesContain(mapToItem(m_layer, point)))
            return false;
        return FillItem::contains(point);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        m_layer->closeTopmost(OverlayLayer::CloseReason::outside);
    }
    void hoverEnterEvent(QHoverEvent* event) override { event->accept(); }

private:
    OverlayLayer* m_layer;
    bool m_leavesFrames = false;
};

namespace {
// Over everything the page shows, its floating buttons and app bars included.
constexpr double kLayerZ = 1'000'000;
// Inside the layer: toasts at the bottom, then each route over its barrier, bottom to top.
constexpr double kRoutesZ = 1000;
// Steps through the window's focus chain looked at before Tab gives up leaving the focus where it is.
constexpr int kFocusChainLimit = 10'000;
} // namespace

OverlayLayer* OverlayLayer::of(const ControlElement& element)
{
    const ControlElement* root = &element;
    while (root->parentElement())
        root = root->parentElement();
    QQuickItem* page = root->item();
    if (!page)
        return nullptr;
    for (QQuickItem* child : page->childItems())
        if (auto* layer = qobject_cast<OverlayLayer*>(child))
            return layer;
    return new OverlayLayer(page);
}

OverlayLayer::OverlayLayer(QQuickItem* page) : QQuickItem(page)
{
    setZ(kLayerZ);
    setSize(page->size());
    connect(page, &QQuickItem::widthChanged, this, [this, page] { setWidth(page->width()); });
    connect(page, &QQuickItem::heightChanged, this, [this, page] { setHeight(page->height()); });
    updateInput();
}

// The owners close their pop-ups when they go; what is still open goes with the page, its
// content with its frame, and its owner is not called back.
OverlayLayer::~OverlayLayer()
{
    if (m_filtered)
        m_filtered->removeEventFilter(this);
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_filtered || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const Entry* top = nullptr;
    for (auto it = m_popups.rbegin(); it != m_popups.rend() && !top; ++it)
        if (!it->popup.toast)
            top = &*it;
    if (!top || !top->popup.trapFocus)
        return false;
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    moveFocusInside(top->handle, !back);
    return true;
}

bool OverlayLayer::framesContain(const QPointF& point) const
{
    for (const Entry& e : m_popups)
        if (e.frame && e.frame->isVisible() && QRectF(e.frame->position(), e.frame->size()).contains(point))
            return true;
    return false;
}

int OverlayLayer::open(Popup popup)
{
    const int handle = m_nextHandle++;
    Entry entry{handle, new PopupFrame(this, handle), std::move(popup), nullptr, nullptr};
    if (!entry.popup.toast) {
        if (QQuickWindow* w = window()) {
            if (entry.popup.takeFocus)
                entry.returnFocus = w->activeFocusItem();
            if (entry.popup.trapFocus && m_filtered != w) {
                if (m_filtered)
                    m_filtered->removeEventFilter(this);
                m_filtered = w;
                w->installEventFilter(this);
            }
        }
        auto* barrier = new RouteBarrier(this);
        barrier->setColor(entry.popup.barrierColor);
        barrier->setSize(size());
        // A clear barrier of a pop-up that keeps no focus in (a menu) lets the pointer's hover
        // through: a menu bar below opens a sibling menu under the pointer.
        const bool menuLike = !entry.popup.trapFocus && entry.popup.barrierColor.alpha() == 0;
        barrier->setAcceptHoverEvents(!menuLike);
        barrier->setLeavesFramesBelow(menuLike);
        entry.barrier = barrier;
    }
    QQuickItem* content = entry.popup.content;
    content->setParentItem(entry.frame);
    content->setPosition({0, 0});
    // The frame follows the content's natural size, and the pop-up is placed again with it.
    auto follow = [this, frame = entry.frame] {
        for (Entry& e : m_popups)
            if (e.frame == frame)
                place(e);
    };
    connect(content, &QQuickItem::implicitWidthChanged, entry.frame, follow);
    connect(content, &QQuickItem::implicitHeightChanged, entry.frame, follow);
    m_popups.push_back(entry);
    place(m_popups.back());
    restack();
    updateInput();
    if (!entry.popup.toast && entry.popup.takeFocus)
        entry.frame->forceActiveFocus(Qt::PopupFocusReason);
    return handle;
}

void OverlayLayer::close(int handle, CloseReason reason)
{
    const auto it = std::find_if(m_popups.begin(), m_popups.end(), [handle](const Entry& e) { return e.handle == handle; });
    if (it == m_popups.end())
        return;
    if (it->popup.toast) {
        closeEntry(std::size_t(it - m_popups.begin()), reason);
        return;
    }
    // The routes above it go first, topmost first.
    while (Entry* top = topmostRoute()) {
        const bool last = top->handle == handle;
        const auto index = std::size_t(top - m_popups.data());
        closeEntry(index, last ? reason : CloseReason::closedByOwner);
        if (last)
            break;
    }
}

bool OverlayLayer::closeTopmost(CloseReason reason)
{
    Entry* top = topmostRoute();
    if (!top)
        return false;
    const bool byUser = reason == CloseReason::outside || reason == CloseReason::escape;
    if (byUser && !top->popup.dismissible)
        return false;
    closeEntry(std::size_t(top - m_popups.data()), reason);
    return true;
}

void OverlayLayer::closeEntry(std::size_t index, CloseReason reason)
{
    Entry entry = std::move(m_popups[index]);
    m_popups.erase(m_popups.begin() + std::ptrdiff_t(index));
    QQuickItem* content = entry.popup.content;
    QObject::disconnect(content, nullptr, entry.frame, nullptr);
    // A pop-up that leaves with an animation stays in its frame, which takes nothing any more:
    // a disabled frame passes presses and hover to what is under it and holds no focus.
    const bool leaves = entry.popup.leave && window() && isVisible();
    if (leaves) {
        entry.frame->setEnabled(false);
        entry.frame->setZ(kRoutesZ - 1);
        m_leaving.emplace_back(entry.frame);
        connect(content, &QQuickItem::parentChanged, entry.frame,
                [this, frame = entry.frame] { finishLeaving(frame); });
    } else {
        content->setParentItem(nullptr);
        entry.frame->setVisible(false);
        entry.frame->deleteLater();
    }
    if (entry.barrier) {
        entry.barrier->setVisible(false);
        entry.barrier->deleteLater();
    }
    updateInput();
    // Focus stayed where it was for a toast and for a pop-up that did not take it.
    if (!entry.popup.toast && entry.popup.takeFocus) {
        if (entry.returnFocus && entry.returnFocus->isVisible())
            entry.returnFocus->forceActiveFocus(Qt::PopupFocusReason);
        else if (Entry* below = topmostRoute())
            below->frame->forceActiveFocus(Qt::PopupFocusReason);
    }
    QPointer<PopupFrame> frame = entry.frame;
    if (entry.popup.closed)
        entry.popup.closed(reason, content);
    // Unless the owner took its content back (or let it go) meanwhile.
    if (leaves && frame && frame->isVisible())
        entry.popup.leave(content, [layer = QPointer<OverlayLayer>(this), frame] {
            if (layer && frame)
                layer->finishLeaving(frame);
        });
}

void OverlayLayer::finishLeaving(PopupFrame* frame)
{
    const auto it = std::find(m_leaving.begin(), m_leaving.end(), frame);
    if (it == m_leaving.end())
        return;
    m_leaving.erase(it);
    // The content is still the frame's unless it was opened again or given another parent
    // (including none, as it goes).
    for (QQuickItem* child : frame->childItems()) {
        QObject::disconnect(child, nullptr, frame, nullptr);
        child->setParentItem(nullptr);
    }
    frame->setVisible(false);
    frame->deleteLater();
    updateInput();
}

OverlayLayer::Entry* OverlayLayer::topmostRoute()
{
    for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it)
        if (!it->popup.toast)
            return &*it;
    return nullptr;
}

int OverlayLayer::depth() const
{
    return int(std::count_if(m_popups.begin(), m_popups.end(), [](const Entry& e) { return !e.popup.toast; }));
}

int OverlayLayer::topmost() const
{
    for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it)
        if (!it->popup.toast)
            return it->handle;
    return 0;
}

int OverlayLayer::routeOf(const QQuickItem* item) const
{
    for (const Entry& e : m_popups)
        if (!e.popup.toast && item && e.frame->isAncestorOf(item))
            return e.handle;
    return 0;
}

QQuickItem* OverlayLayer::barrier(int handle) const
{
    for (const Entry& e : m_popups)
        if (e.handle == handle)
            return e.barrier;
    return nullptr;
}

void OverlayLayer::moveFocusInside(int handle, bool forward)
{
    QQuickItem* frame = this->frame(handle);
    QQuickWindow* w = window();
    if (!frame || !w)
        return;
    QQuickItem* from = w->activeFocusItem() ? w->activeFocusItem() : frame;
    QQuickItem* item = from;
    for (int step = 0; step < kFocusChainLimit; ++step) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == from)
            return;
        if (item != frame && frame->isAncestorOf(item) && item->isVisible() && item->isEnabled()) {
            item->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void OverlayLayer::reposition(int handle, const QRectF& anchor)
{
    for (Entry& e : m_popups)
        if (e.handle == handle) {
            e.popup.anchor = anchor;
            place(e);
        }
}

bool OverlayLayer::isOpen(int handle) const
{
    return std::any_of(m_popups.begin(), m_popups.end(), [handle](const Entry& e) { return e.handle == handle; });
}

QQuickItem* OverlayLayer::frame(int handle) const
{
    for (const Entry& e : m_popups)
        if (e.handle == handle)
            return e.frame;
    return nullptr;
}

void OverlayLayer::mousePressEvent(QMouseEvent* event)
{
    // The barriers take the presses outside the routes; the layer itself takes none.
    event->ignore();
}

void OverlayLayer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (Entry& e : m_popups) {
        if (e.barrier)
            e.barrier->setSize(newGeometry.size());
        place(e);
    }
}

void OverlayLayer::place(Entry& entry)
{
    QQuickItem* content = entry.popup.content;
    const QSizeF natural(content->implicitWidth(), content->implicitHeight());
    QRectF rect;
    if (entry.popup.frameRect) {
        rect = entry.popup.frameRect(natural, size());
    } else {
        const double m = entry.popup.margin;
        const QRectF bounds = QRectF(QPointF(0, 0), size()).adjusted(m, m, -m, -m);
        const QRectF anchor = mapRectFromScene(entry.popup.anchor);
        rect = QRectF(placePopup(anchor, natural, bounds, entry.popup.placement), natural);
    }
    entry.frame->setPosition(rect.topLeft());
    entry.frame->setSize(rect.size());
    content->setSize(rect.size());
}

void OverlayLayer::restack()
{
    double toastZ = 0, routeZ = kRoutesZ;
    for (Entry& e : m_popups) {
        if (e.popup.toast) {
            e.frame->setZ(++toastZ);
            continue;
        }
        e.barrier->setZ(++routeZ);
        e.frame->setZ(++routeZ);
    }
}

void OverlayLayer::updateInput()
{
    // Without pop-ups the layer is out of the way; the barriers and frames take the presses.
    setVisible(!m_popups.empty() || !m_leaving.empty());
    setAcceptedMouseButtons(Qt::NoButton);
}

} // namespace kelvane::ui
