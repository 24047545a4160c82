#include "ui/overlay/overlay_layer.h"

#include "ui/element/control_element.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>

#include <algorithm>

namespace kelvane::ui {

// The item holding one pop-up's content: a focus scope, so that focus given to the pop-up lands on
// the item the content chose, which takes the presses on the pop-up (they must not reach the layer
// behind it and close it) and Escape.
class PopupFrame final : public QQuickItem {
public:
    PopupFrame(OverlayLayer* layer) : QQuickItem(layer), m_layer(layer)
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
            m_layer->closeTopmost(OverlayLayer::CloseReason::escape);
            return;
        }
        event->ignore();
    }

private:
    OverlayLayer* m_layer;
};

namespace {
// Over everything the page shows, its floating buttons and app bars included.
constexpr double kLayerZ = 1'000'000;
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
OverlayLayer::~OverlayLayer() = default;

int OverlayLayer::open(Popup popup)
{
    Entry entry{m_nextHandle++, new PopupFrame(this), std::move(popup), nullptr};
    if (QQuickWindow* w = window(); w && entry.popup.takeFocus)
        entry.returnFocus = w->activeFocusItem();
    QQuickItem* content = entry.popup.content;
    content->setParentItem(entry.frame);
    content->setPosition({0, 0});
    // The frame follows the content's natural size, and the pop-up is placed again with it.
    auto follow = [this, frame = entry.frame, content] {
        frame->setSize({content->implicitWidth(), content->implicitHeight()});
        content->setSize(frame->size());
        for (Entry& e : m_popups)
            if (e.frame == frame)
                place(e);
    };
    connect(content, &QQuickItem::implicitWidthChanged, entry.frame, follow);
    connect(content, &QQuickItem::implicitHeightChanged, entry.frame, follow);
    entry.frame->setSize({content->implicitWidth(), content->implicitHeight()});
    content->setSize(entry.frame->size());
    m_popups.push_back(entry);
    place(m_popups.back());
    updateInput();
    if (entry.popup.takeFocus)
        entry.frame->forceActiveFocus(Qt::PopupFocusReason);
    return entry.handle;
}

void OverlayLayer::close(int handle, CloseReason reason)
{
    if (!isOpen(handle))
        return;
    while (!m_popups.empty()) {
        const bool last = m_popups.back().handle == handle;
        closeTopmost(last ? reason : CloseReason::closedByOwner);
        if (last)
            break;
    }
}

void OverlayLayer::closeTopmost(CloseReason reason)
{
    if (m_popups.empty())
        return;
    Entry entry = std::move(m_popups.back());
    m_popups.pop_back();
    QQuickItem* content = entry.popup.content;
    QObject::disconnect(content, nullptr, entry.frame, nullptr);
    content->setParentItem(nullptr);
    entry.frame->deleteLater();
    entry.frame->setVisible(false);
    updateInput();
    if (!entry.popup.takeFocus) {
        // Focus stayed where it was.
    } else if (entry.returnFocus && entry.returnFocus->isVisible())
        entry.returnFocus->forceActiveFocus(Qt::PopupFocusReason);
    else if (!m_popups.empty())
        m_popups.back().frame->forceActiveFocus(Qt::PopupFocusReason);
    if (entry.popup.closed)
        entry.popup.closed(reason, content);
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
    // A press outside every pop-up closes the topmost one and goes no further, as a menu's
    // barrier does.
    event->accept();
    closeTopmost(CloseReason::outside);
}

void OverlayLayer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (Entry& e : m_popups)
        place(e);
}

void OverlayLayer::place(Entry& entry)
{
    const double m = entry.popup.margin;
    const QRectF bounds = QRectF(QPointF(0, 0), size()).adjusted(m, m, -m, -m);
    const QRectF anchor = mapRectFromScene(entry.popup.anchor);
    entry.frame->setPosition(placePopup(anchor, entry.frame->size(), bounds, entry.popup.placement));
}

void OverlayLayer::updateInput()
{
    // Without pop-ups the layer lets everything through to the page.
    const bool open = !m_popups.empty();
    setVisible(open);
    setAcceptedMouseButtons(open ? Qt::AllButtons : Qt::NoButton);
}

} // namespace kelvane::ui
