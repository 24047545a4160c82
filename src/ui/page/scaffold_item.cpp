/*
 * Places slot items given by an owner inside one frame. Each setter stores the item in a QPointer,
 * sets its stacking order and asks for a polish; updatePolish then lays everything out from the
 * current size. The stacking order is background -1, back decoration -0.5, bars and sheet 1,
 * floating button 2, scrim 3, drawers 4 and front decoration 5. Drawer open flags change only in
 * setDrawerOpen, which shows or hides the drawer and the scrim and calls onDrawerChanged. Implicit
 * size changes of slot items and size changes of the scaffold also lead to a new layout.
 */
#include "ui/page/scaffold_item.h"

#include "core/util/log.h"

#include <QMouseEvent>

#include <algorithm>

namespace kelvane::ui {

// Accepting every button is what lets presses reach mousePressEvent.
ScrimItem::ScrimItem(QQuickItem* parent) : QQuickItem(parent) { setAcceptedMouseButtons(Qt::AllButtons); }

void ScrimItem::mousePressEvent(QMouseEvent* event)
{
    // Accepted so the press does not go on to the items under the scrim.
    event->accept();
    if (onPress)
        onPress();
}

ScaffoldItem::ScaffoldItem(QQuickItem* parent) : QQuickItem(parent) {}

namespace {
double ownHeight(QQuickItem* item)
{
    if (!item)
        return 0;
    // A positive implicit height wins; otherwise the item's current height is used. A null item
    // counts as 0.
    return item->implicitHeight() > 0 ? item->implicitHeight() : item->height();
}
double ownWidth(QQuickItem* item)
{
    if (!item)
        return 0;
    return item->implicitWidth() > 0 ? item->implicitWidth() : item->width();
}
} // namespace

void ScaffoldItem::watch(QQuickItem* item)
{
    if (!item)
        return;
    // Slot items size themselves from their content: place them again when that changes.
    connect(item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
}

void ScaffoldItem::setBackground(QQuickItem* item)
{
    m_background = item;
    if (item)
        item->setZ(-1);
    polish();
}

void ScaffoldItem::setDecorations(QQuickItem* behind, QQuickItem* front)
{
    m_decoration = behind;
    m_foregroundDecoration = front;
    if (behind)
        behind->setZ(-0.5);
    if (front)
        front->setZ(5);
    polish();
}

void ScaffoldItem::setBody(QQuickItem* item)
{
    m_body = item;
    polish();
}

void ScaffoldItem::setAppBar(QQuickItem* item, double height)
{
    m_appBar = item;
    m_appBarHeight = height;
    watch(item);
    if (item)
        item->setZ(1);
    polish();
}

void ScaffoldItem::setBottomBar(QQuickItem* item)
{
    m_bottomBar = item;
    watch(item);
    if (item)
        item->setZ(1);
    polish();
}

void ScaffoldItem::setBottomSheet(QQuickItem* item)
{
    m_bottomSheet = item;
    watch(item);
    if (item)
        item->setZ(1);
    polish();
}

void ScaffoldItem::setFab(QQuickItem* item, FabLocation location)
{
    m_fab = item;
    m_fabLocation = location;
    watch(item);
    if (item)
        item->setZ(2);
    polish();
}

void ScaffoldItem::setDrawer(Drawer which, QQuickItem* item)
{
    QPointer<QQuickItem>& slot = which == Drawer::start ? m_startDrawer : m_endDrawer;
    // Swapping the item of an open drawer first closes it, which reports the close; setting the
    // same item keeps it open.
    if (slot != item && isDrawerOpen(which))
        setDrawerOpen(which, false);
    slot = item;
    watch(item);
    if (item) {
        item->setZ(4);
        // A new drawer item starts shown only if its side is already open.
        item->setVisible(isDrawerOpen(which));
    }
    polish();
}

void ScaffoldItem::setScrim(ScrimItem* scrim)
{
    m_scrim = scrim;
    if (!scrim)
        return;
    // The scrim is reparented into the scaffold and shown only while a drawer is open.
    scrim->setParentItem(this);
    scrim->setZ(3);
    scrim->setVisible(m_startOpen || m_endOpen);
    // Closing through closeDrawer means onDrawerChanged is told of the close.
    scrim->onPress = [this] {
        // A press beside an open drawer closes it, as the user's own action.
        if (m_startOpen)
            closeDrawer(Drawer::start);
        if (m_endOpen)
            closeDrawer(Drawer::end);
    };
    polish();
}

void ScaffoldItem::setRightToLeft(bool rtl)
{
    if (m_rtl == rtl)
        return;
    m_rtl = rtl;
    polish();
}

void ScaffoldItem::setSystemOverlayStyle(std::optional<SystemOverlayStyle> style)
{
    if (style == m_overlayStyle)
        return;
    m_overlayStyle = std::move(style);
    // A desktop window has no system bars, so the style is only stored and logged.
    log::debug(m_overlayStyle ? "System overlay style set: a desktop window has no status or navigation bar to apply it to"
                              : "System overlay style cleared");
}

void ScaffoldItem::openDrawer(Drawer which)
{
    // Opening needs a drawer item, while closing always goes through.
    if (drawer(which))
        setDrawerOpen(which, true);
}

void ScaffoldItem::closeDrawer(Drawer which) { setDrawerOpen(which, false); }

void ScaffoldItem::setDrawerOpen(Drawer which, bool open)
{
    bool& flag = which == Drawer::start ? m_startOpen : m_endOpen;
    // No change means no callback, so onDrawerChanged fires only on a real open or close.
    if (flag == open)
        return;
    flag = open;
    if (QQuickItem* item = drawer(which))
        item->setVisible(open);
    if (m_scrim)
        m_scrim->setVisible(m_startOpen || m_endOpen);
    polish();
    if (onDrawerChanged)
        onDrawerChanged(which, open);
}

double ScaffoldItem::appBarHeight() const
{
    if (!m_appBar)
        return 0;
    // An explicit height wins. setAppBar(item, 64) gives 64, and 0 falls back to the item's own
    // height.
    return m_appBarHeight > 0 ? m_appBarHeight : ownHeight(m_appBar);
}

double ScaffoldItem::bottomBarHeight() const { return ownHeight(m_bottomBar); }

void ScaffoldItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only size changes relayout; moving the scaffold does not.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void ScaffoldItem::updatePolish()
{
    const double w = width(), h = height();
    const double top = appBarHeight();
    const double bottom = bottomBarHeight();
    if (m_background) {
        m_background->setPosition({0, 0});
        m_background->setSize({w, h});
    }
    for (QQuickItem* decoration : {m_decoration.data(), m_foregroundDecoration.data()})
        if (decoration) {
            decoration->setPosition({0, 0});
            decoration->setSize({w, h});
        }
    if (m_appBar) {
        m_appBar->setPosition({0, 0});
        m_appBar->setSize({w, top});
    }
    if (m_bottomBar) {
        m_bottomBar->setPosition({0, h - bottom});
        m_bottomBar->setSize({w, bottom});
    }
    if (m_bottomSheet) {
        const double sheet = ownHeight(m_bottomSheet);
        // The sheet stands on the bottom bar. For example, with h 800, bottom 80 and sheet 200, it
        // is placed at y 520.
        m_bottomSheet->setPosition({0, h - bottom - sheet});
        m_bottomSheet->setSize({w, sheet});
    }
    if (m_body) {
        m_body->setPosition({0, top});
        // The body fills the space between the bars, clamped at 0. With h 100, top 64 and bottom
        // 56 it gets 0 instead of -20.
        m_body->setSize({w, std::max(0.0, h - top - bottom)});
    }
    if (m_fab) {
        const QSizeF fabSize(ownWidth(m_fab), ownHeight(m_fab));
        m_fab->setSize(fabSize);
        m_fab->setPosition(fabPosition(m_fabLocation, {QSizeF(w, h), top, bottom, m_rtl}, fabSize));
    }
    if (m_scrim) {
        m_scrim->setPosition({0, 0});
        m_scrim->setSize({w, h});
        // The scrim's children, such as its colour box, are kept full-size too.
        for (QQuickItem* child : m_scrim->childItems())
            child->setSize({w, h});
    }
    // Drawers: their own width, at most the window less a strip to close them by.
    auto placeDrawer = [&](QQuickItem* item, bool atStart) {
        if (!item)
            return;
        const double own = ownWidth(item);
        // For example, a drawer with no width of its own gets 304. In a window 300 wide the cap is
        // 300 - 56 = 244, so it gets 244.
        const double width = std::min(own > 0 ? own : kDrawerWidth, std::max(0.0, w - kDrawerEdgeGap));
        // The drawer goes on the left for the start side in left-to-right layouts and for the end
        // side in right-to-left ones.
        const bool left = atStart != m_rtl;
        item->setPosition({left ? 0 : w - width, 0});
        item->setSize({width, h});
    };
    placeDrawer(m_startDrawer, true);
    placeDrawer(m_endDrawer, false);
}

} // namespace kelvane::ui
