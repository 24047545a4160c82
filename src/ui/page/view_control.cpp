/*
 * Builds a navigator screen as a scaffold. The scaffold holds a themed background, two decoration
 * layers and a padded flex column for the content children, while sortViewChildren picks out the
 * app bar, bottom bar, floating button and drawers for the scaffold's slots. Each apply re-reads
 * the record's attributes and reconciles the content and slot children. It then gives DrawerSync
 * the page record and the drawer records and schedules a zero-delay sync, so the drawers follow
 * their "open" attributes after the build. attemptBack pops at once, ignores the back, or sends
 * "confirm_pop" and waits for onMethod's reply or a timeout.
 */
#include "ui/page/view_control.h"

#include "core/decode/box.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/util/log.h"
#include "ui/controls/layout/flex_control.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/flex_layout.h"
#include "ui/style/theme_object.h"

#include <QColor>

namespace kelvane::ui {
namespace {
// Used on every side when the record has no "padding"; a parsed padding replaces all four values
// together.
constexpr double kDefaultViewPadding = 10; // logical pixels on every side
// Gap between content children when "spacing" is absent; apply turns zero or negative spacing, and
// any distributed alignment, into 0.
constexpr double kDefaultViewSpacing = 10;
constexpr double kScrimOpacity = 0.54;     // black behind an open drawer

// Keys in the page record's state map, one per drawer, so both "opened by the program" flags share
// one map.
const char* flagKey(ScaffoldItem::Drawer which)
{
    return which == ScaffoldItem::Drawer::start ? "drawerOpened" : "endDrawerOpened";
}
} // namespace

// Makes a single pass in child order, so a later match for a slot overwrites an earlier one;
// hidden children are skipped and never become content. Branch order matters: a child named "fab"
// becomes the button unless its type is an app bar or bottom app bar, and a navigationdrawer with
// neither drawer name falls through to content.
ScaffoldSlots sortViewChildren(const std::vector<ControlPtr>& children)
{
    ScaffoldSlots parts;
    // Held until the loop ends, so a navigation bar wins the bottom slot over a bottom app bar
    // whatever their order among the children.
    ControlPtr navigationBar, bottomAppBar;
    for (const auto& child : children) {
        if (!child->isVisible())
            continue;
        const std::string& type = child->type;
        const std::string name = child->name.value_or("");
        if (type == "appbar")
            parts.appBar = child;
        else if (type == "cupertinoappbar")
            parts.cupertinoAppBar = child;
        else if (type == "bottomappbar")
            bottomAppBar = child;
        else if (name == "fab")
            parts.fab = child;
        else if (type == "navigationbar" || type == "cupertinonavigationbar")
            navigationBar = child;
        else if (type == "navigationdrawer" && name == "drawer_start")
            parts.startDrawer = child;
        else if (type == "navigationdrawer" && name == "drawer_end")
            parts.endDrawer = child;
        else
            parts.content.push_back(child);
    }
    if (parts.appBar)
        parts.cupertinoAppBar = nullptr; // one app bar: the Material one when both are there
    parts.bottomBar = navigationBar ? navigationBar : bottomAppBar;
    return parts;
}

// ---- DrawerSync ----

DrawerSync::DrawerSync(ScaffoldItem& scaffold, net::ControlBackend& backend) : m_scaffold(scaffold), m_backend(backend)
{
    // Single-shot with zero interval: several scheduleSync calls in one event-loop pass restart
    // the same timer, so sync runs once when control returns to the loop.
    m_syncTimer.setSingleShot(true);
    m_syncTimer.setInterval(0);
    // The scaffold is the connection's context object, so the callback is dropped once the
    // scaffold is destroyed.
    QObject::connect(&m_syncTimer, &QTimer::timeout, &m_scaffold, [this] { sync(); });
    // Assignment replaces any handler set earlier on this scaffold.
    m_scaffold.onDrawerChanged = [this](ScaffoldItem::Drawer which, bool open) { onDrawerChanged(which, open); };
}

void DrawerSync::setRecords(ControlPtr flagsHolder, ControlPtr startDrawer, ControlPtr endDrawer)
{
    m_holder = std::move(flagsHolder);
    m_start = std::move(startDrawer);
    m_end = std::move(endDrawer);
}

void DrawerSync::scheduleSync() { m_syncTimer.start(); }

// A missing holder, a missing key or a non-bool value all read as false; the pointer form of
// any_cast checks the type first, because the value form would throw on a mismatch.
bool DrawerSync::flag(ScaffoldItem::Drawer which) const
{
    if (!m_holder)
        return false;
    auto it = m_holder->state.find(flagKey(which));
    return it != m_holder->state.end() && std::any_cast<bool>(&it->second) && std::any_cast<bool>(it->second);
}

// Without a holder the write is dropped, so the flags then always read false.
void DrawerSync::setFlag(ScaffoldItem::Drawer which, bool on)
{
    if (m_holder)
        m_holder->state[flagKey(which)] = on;
}

void DrawerSync::sync()
{
    syncOne(ScaffoldItem::Drawer::start);
    syncOne(ScaffoldItem::Drawer::end);
}

// Compares the scaffold's shown state, the page's "opened" flag and the record's "open" attribute.
// Example: "open" true with the flag false sets the flag, closes the other drawer and opens this
// one after kOpenDelayMs. If the user then closes it, the scaffold shows it closed with the flag
// still true and no open pending, so the flag is cleared and the Python side is told. If "open"
// becomes false while the flag is true, the flag is cleared and the drawer is closed.
void DrawerSync::syncOne(ScaffoldItem::Drawer which)
{
    const ControlPtr& drawer = which == ScaffoldItem::Drawer::start ? m_start : m_end;
    // No record, or no item for that slot in the scaffold: nothing to sync.
    if (!drawer || !m_scaffold.drawer(which))
        return;
    const auto other = which == ScaffoldItem::Drawer::start ? ScaffoldItem::Drawer::end : ScaffoldItem::Drawer::start;
    const bool opened = flag(which);
    const bool open = drawer->attrBool("open", false);
    const bool openPending = m_openPending[int(which)];
    if (!m_scaffold.isDrawerOpen(which) && opened && !openPending) {
        // Shown closed although the program opened it: the user closed it.
        setFlag(which, false);
        dismiss(drawer);
    } else if (open && !opened) {
        // Only one drawer is open at a time, so the other is closed before this one opens.
        if (m_scaffold.isDrawerOpen(other))
            m_scaffold.closeDrawer(other);
        setFlag(which, true);
        m_openPending[int(which)] = true;
        // The flag is set before the delay and checked again after it. If a sync clears it
        // meanwhile, because the record turned "open" to false, the open is cancelled.
        QTimer::singleShot(kOpenDelayMs, &m_scaffold, [this, which] {
            m_openPending[int(which)] = false;
            if (flag(which))
                m_scaffold.openDrawer(which);
        });
    } else if (!open && opened) {
        setFlag(which, false);
        m_scaffold.closeDrawer(which);
    }
}

// Any close of a drawer, by the user or to make room for the other one, is told to the Python side
// so that a stale "open" does not bring it back.
void DrawerSync::onDrawerChanged(ScaffoldItem::Drawer which, bool open)
{
    if (open)
        return;
    const ControlPtr& drawer = which == ScaffoldItem::Drawer::start ? m_start : m_end;
    // Already flagged closed while the program's record says closed too: nothing new to tell.
    const bool alreadyTold = !flag(which) && drawer && !drawer->attrBool("open", false);
    // Cleared before dismissing, so the first branch of syncOne later finds the flag false and
    // does not report the same close a second time.
    setFlag(which, false);
    // Example: the record set "open" to false, so syncOne cleared the flag and closed the drawer.
    // A close reported here for that drawer finds both false and sends nothing.
    if (drawer && !alreadyTold)
        dismiss(drawer);
}

void DrawerSync::dismiss(const ControlPtr& drawer)
{
    m_backend.updateControlState(drawer->id, {{"open", "false"}});
    m_backend.triggerControlEvent(drawer->id, "dismiss");
}

void addDrawerScrim(ElementContext& context, ScaffoldItem& scaffold)
{
    auto* scrim = new ScrimItem(&scaffold);
    // Without a "Surface" style item the scrim is still installed, only without a shade.
    if (QQuickItem* shade = context.createStyleItem(QStringLiteral("Surface"), scrim)) {
        QColor color(Qt::black);
        color.setAlphaF(kScrimOpacity);
        setSkinProperty(shade, "color", color);
    }
    scaffold.setScrim(scrim);
}

// ---- ViewControl ----

ViewControl::ViewControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, id, parent), m_scrollable(context, id)
{
}

ViewControl::~ViewControl()
{
    // Destroyed first, so its timeout can no longer call completePop on a view being torn down.
    m_pendingPop.reset();
    m_slots.clear(); // their items live in the scaffold
    // Stops the backend from routing method calls to onMethod, whose handler captures this.
    backend().unsubscribeMethods(id());
}

// Builds the item tree: scaffold, then background, two decoration layers and a body box holding
// the flex column. The box supplies the padding and the column holds the content children. It must
// run before apply, which dereferences m_box, m_column and m_drawers.
QQuickItem* ViewControl::createItems(QQuickItem* parentItem)
{
    m_scaffold = new ScaffoldItem(parentItem);
    m_background = context().createStyleItem(QStringLiteral("PageBackground"), m_scaffold);
    m_scaffold->setBackground(m_background);
    m_decoration = context().createStyleItem(QStringLiteral("Container"), m_scaffold);
    m_foregroundDecoration = context().createStyleItem(QStringLiteral("Container"), m_scaffold);
    m_scaffold->setDecorations(m_decoration, m_foregroundDecoration);
    m_box = new BoxLayoutItem(m_scaffold);
    m_column = new FlexLayoutItem(m_box);
    m_column->setFillsMainAxis(true);
    m_column->setCrossOffered(true); // the content column fills the view
    m_box->setChild(m_column);
    m_scaffold->setBody(m_box);
    addDrawerScrim(context(), *m_scaffold);
    // Built after the scaffold exists, since DrawerSync hooks the scaffold's drawer-change handler
    // in its constructor.
    m_drawers = std::make_unique<DrawerSync>(*m_scaffold, backend());
    return m_scaffold;
}

bool ViewControl::cupertinoDesign() const { return context().rootThemeObject()->cupertino(); }

void ViewControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    // Subscribed on every apply; onMethod removes the subscription after a confirm_pop reply, and
    // so does the destructor.
    backend().subscribeMethods(id(), [this](const std::string& name, const MethodArguments& arguments,
                                            MethodReply reply) { onMethod(name, arguments, std::move(reply)); });

    // Without a colour of its own the background follows the theme's, through a theme change too.
    if (m_background) {
        const auto bgcolor = parseColor(&t, c, "bgcolor");
        // With hasOwnColor false the skin follows the theme and ownColor is left as it was.
        setSkinProperty(m_background, "hasOwnColor", bgcolor.has_value());
        if (bgcolor)
            setSkinProperty(m_background, "ownColor", toQColor(*bgcolor));
    }
    applyDecorations(c);
    BoxLayoutItem::Padding padding{kDefaultViewPadding, kDefaultViewPadding, kDefaultViewPadding, kDefaultViewPadding};
    if (auto insets = parseEdgeInsets(c, "padding"))
        padding = {insets->left, insets->top, insets->right, insets->bottom};
    m_box->setPadding(padding);
    // Distributed alignments place the gaps themselves.
    const MainAxisAlignment alignment = parseMainAxisAlignment(c, "verticalAlignment");
    const bool distributed = alignment == MainAxisAlignment::spaceBetween ||
                             alignment == MainAxisAlignment::spaceAround ||
                             alignment == MainAxisAlignment::spaceEvenly;
    const double spacing = c.attrDouble("spacing", kDefaultViewSpacing);
    // Example: spacing 8 with start alignment gives 8; spacing -4, or spaceBetween with any
    // spacing, gives 0.
    m_column->setSpacing(distributed || spacing <= 0 ? 0 : spacing);
    m_column->setMainAlignment(alignment);
    m_column->setCrossAlignment(parseCrossAxisAlignment(c, "horizontalAlignment"));

    // Slots from whichever children are there; only what is shown is built.
    const ScaffoldSlots parts = sortViewChildren(viewModel.children);
    // Only content children go into the column; slot children are reconciled separately into
    // m_slots below.
    placeChildren(*m_column, reconcileChildren(parts.content, m_column));
    m_scrollable.apply(c, t, *m_column);
    m_slots.reconcile({parts.appBar, parts.cupertinoAppBar, parts.bottomBar, parts.fab, parts.startDrawer, parts.endDrawer},
                      m_scaffold);
    auto elementOf = [this](const ControlPtr& record) { return m_slots.itemOf(record); };

    log::debug("Route view build: " + id());
    // An app bar built as its iOS-style form (adaptive on iOS and macOS) is as tall as it says.
    const ControlElement* appBar = parts.appBar ? m_slots.element(parts.appBar->id) : nullptr;
    // A key differing from the record's type means the element was built as another kind and takes
    // its own height. Otherwise the Material bar gets "toolbarHeight", 56 by default. With no
    // Material bar the Cupertino one, or nothing, goes to the slot.
    if (appBar && appBar->buildKey() != parts.appBar->type)
        m_scaffold->setAppBar(appBar->item());
    else if (parts.appBar)
        m_scaffold->setAppBar(elementOf(parts.appBar), parts.appBar->attrDouble("toolbarHeight", kDefaultToolbarHeight));
    else
        m_scaffold->setAppBar(elementOf(parts.cupertinoAppBar));
    m_scaffold->setBottomBar(elementOf(parts.bottomBar));
    m_scaffold->setFab(elementOf(parts.fab), parseFloatingActionButtonLocation(c, "floatingActionButtonLocation"));
    m_scaffold->setDrawer(ScaffoldItem::Drawer::start, elementOf(parts.startDrawer));
    m_scaffold->setDrawer(ScaffoldItem::Drawer::end, elementOf(parts.endDrawer));
    // A missing page record gives left-to-right, and DrawerSync then gets no holder, so its flags
    // read false.
    const ControlPtr page = context().store().state().get("page");
    m_scaffold->setRightToLeft(page && page->attrBool("rtl", false));
    const bool hasAppBar = parts.appBar || parts.cupertinoAppBar;
    m_scaffold->setSystemOverlayStyle(hasAppBar ? std::nullopt : t.systemOverlayStyle);

    // Views keep their drawer flags in the page's record.
    m_drawers->setRecords(page, parts.startDrawer, parts.endDrawer);
    m_drawers->scheduleSync();
}

// Fill, corners and a uniform border of "decoration" (behind the parts) and "foregroundDecoration".
void ViewControl::applyDecorations(const Control& c)
{
    const Theme& t = theme();
    const PageArgsModel args = PageArgsModel::fromState(context().store().state());
    // Runs the same steps for the background decoration and the foreground one; a layer without a
    // style item skips its attribute.
    for (auto [item, attribute] : {std::pair{m_decoration, "decoration"}, std::pair{m_foregroundDecoration, "foregroundDecoration"}}) {
        if (!item)
            continue;
        std::optional<BoxDecoration> box;
        // A parse error is logged and treated like an absent decoration, hiding that layer instead
        // of failing the whole apply.
        try {
            box = parseBoxDecoration(&t, c, attribute, &args);
        } catch (const std::exception& e) {
            log::error("View " + id() + " " + attribute + ": " + e.what());
        }
        item->setVisible(box.has_value());
        if (!box)
            continue;
        setSkinProperty(item, "color", box->color ? toQColor(*box->color) : QColor(Qt::transparent));
        // A circle takes half the shorter side of the scaffold's size at this call, e.g. 400×300
        // gives radius 150. Otherwise only the top-left corner's x radius is used, or 0 with no
        // radius.
        setSkinProperty(item, "radius", box->shape == BoxShape::circle
                                        ? std::min(m_scaffold->width(), m_scaffold->height()) / 2
                                        : (box->borderRadius ? box->borderRadius->topLeft.x : 0.0));
        // Only one border is drawn: the first side present in the order top, right, bottom, left;
        // e.g. a border with only bottom and left uses bottom.
        std::optional<BorderSide> side;
        if (box->border)
            for (const auto& s : {box->border->top, box->border->right, box->border->bottom, box->border->left})
                if (s && !side)
                    side = s;
        setSkinProperty(item, "borderWidth", side ? side->width : 0.0);
        setSkinProperty(item, "borderColor", side ? toQColor(side->color) : QColor(Qt::transparent));
    }
}

// There are three outcomes. With canPop (default true) the view pops at once unless it is the
// first one. With canPop false and no onConfirmPop the back is ignored. With canPop false and
// onConfirmPop set, the pop is stored, a timeout starts and "confirm_pop" goes to the Python side.
void ViewControl::attemptBack(bool isFirst, std::function<void()> pop)
{
    const Control* c = control().get();
    if (!c)
        return;
    if (c->attrBool("canPop", true)) {
        if (isFirst)
            log::debug("System back: nothing to leave on the desktop"); // the window stays
        else
            pop();
        return;
    }
    if (!c->attrBool("onConfirmPop", false))
        return;
    log::debug("Page.onPopInvokedWithResult()");
    // A newer attempt replaces the one still waiting.
    m_pendingPop = std::make_unique<PendingPop>();
    m_pendingPop->isFirst = isFirst;
    m_pendingPop->pop = std::move(pop);
    m_pendingPop->timeout.setSingleShot(true);
    // With no answer within kConfirmPopTimeoutMs (300 000 ms, five minutes), completePop(false)
    // drops the attempt without popping.
    QObject::connect(&m_pendingPop->timeout, &QTimer::timeout, m_scaffold, [this] { completePop(false); });
    m_pendingPop->timeout.start(kConfirmPopTimeoutMs);
    sendEvent("confirm_pop");
}

void ViewControl::onMethod(const std::string& name, const MethodArguments& arguments, MethodReply reply)
{
    log::debug("View.onMethod(" + id() + ")");
    if (name == "confirm_pop") {
        // A reply without "shouldPop", or with any text but "true", counts as do not pop.
        bool shouldPop = false;
        for (const auto& [key, value] : arguments)
            if (key == "shouldPop")
                shouldPop = value == "true";
        // Answer first: completing may pop this view and destroy it.
        reply({});
        // Stops further method calls reaching this view until a later apply subscribes again.
        backend().unsubscribeMethods(id());
        completePop(shouldPop);
        return;
    }
    reply({});
}

void ViewControl::completePop(bool shouldPop)
{
    // Moved into a local first, so the pop can destroy the view without members being touched
    // afterwards. A second call, such as the timeout after a reply, finds nothing pending.
    auto pending = std::move(m_pendingPop);
    if (!pending || !shouldPop)
        return;
    if (pending->isFirst)
        log::debug("System back: nothing to leave on the desktop");
    else if (pending->pop)
        pending->pop();
}

void ViewControl::childHintsChanged()
{
    // Places the element's current children again when their layout hints change, without a new
    // apply.
    placeChildren(*m_column, children());
}

} // namespace kelvane::ui
