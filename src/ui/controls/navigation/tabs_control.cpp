/*
 * A tab strip whose "Tabs" skin sits in a horizontal flex frame; the skin provides a tab row and a
 * track for the views. apply works in passes: it collects the visible tab records, spots a new tab
 * set by their joined ids, and syncs the kept selected index. It then keeps one "Tab" skin per tab
 * and reconciles every tab's "tab_content" and "content" children in one list into per-tab boxes.
 * Last it pushes the face and strip properties. A tap, an arrow key or a swipe all go through
 * select, which writes the choice back through SelectedIndex and changes only the affected skin
 * properties.
 */
#include "ui/controls/navigation/tabs_control.h"

#include "core/decode/colors.h"
#include "core/util/text.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/controls/layout/flex_control.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/flex_layout.h"

namespace kelvane::ui {
namespace {

// "start", "startOffset", "fill" or "center"; the default follows "scrollable".
QString tabAlignmentOf(const Control& c, bool scrollable)
{
    // Matched ignoring case, so "CENTER" gives "center". An absent or unknown value falls back to
    // "start" when scrollable and to "fill" when fixed.
    const std::string value = c.attrString("tabAlignment", "");
    for (const char* name : {"start", "startOffset", "fill", "center"})
        if (text::equalsIgnoreCase(value, name))
            return QString::fromLatin1(name);
    return scrollable ? QStringLiteral("start") : QStringLiteral("fill");
}

} // namespace

TabsControl::~TabsControl()
{
    // The relays made by SignalRelay::connect are direct children of the tab skins and the strip
    // skin; they are deleted here explicitly.
    for (const auto& tab : m_tabs)
        if (tab)
            qDeleteAll(tab->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

// The skin stands in a horizontal flex that fills the room it is given across a column (a
// layout of the other axis fills), as a tab strip takes the whole width it can have.
QQuickItem* TabsControl::createItems(QQuickItem* parentItem)
{
    auto* frame = new FlexLayoutItem(parentItem);
    frame->setAxis(FlexLayoutItem::Axis::horizontal);
    frame->setFillsMainAxis(true);
    frame->setSpacing(0);
    frame->setCrossAlignment(CrossAxisAlignment::stretch);
    // If the style has no "Tabs" item, the empty frame is returned and apply returns at once
    // because m_skin is null.
    m_skin = context().createStyleItem(QStringLiteral("Tabs"), frame);
    if (!m_skin)
        return frame;
    LayoutHints fill;
    // With expand 1 the skin takes the whole main axis that the frame fills.
    fill.expand = 1;
    frame->setEntries({{m_skin.data(), fill}});
    // A hidden item that holds the reconciled elements until they are placed in their boxes.
    m_stash = new QQuickItem(m_skin);
    m_stash->setVisible(false);
    SignalRelay::connect(m_skin, "swiped()", [this] { swiped(); });
    // A drag changes which views are shown, because the neighbours of the selected view join in.
    SignalRelay::connect(m_skin, "draggingChanged()", [this] { showViews(); });
    QObject::connect(m_skin, &QQuickItem::widthChanged, m_skin, [this] { layoutTabs(); });
    auto* track = m_skin->property("track").value<QQuickItem*>();
    // Any change in the track's size moves and resizes every view box.
    QObject::connect(track, &QQuickItem::widthChanged, m_skin, [this] { layoutViews(); });
    QObject::connect(track, &QQuickItem::heightChanged, m_skin, [this] { layoutViews(); });
    return frame;
}

std::vector<QQuickItem*> TabsControl::tabItems() const
{
    std::vector<QQuickItem*> out;
    for (const auto& tab : m_tabs)
        out.push_back(tab);
    return out;
}

QQuickItem* TabsControl::viewBox(int index) const
{
    // Returns null when no tab has views, or when index is outside the boxes.
    return m_hasViews && index >= 0 && index < int(m_viewBoxes.size()) ? m_viewBoxes[std::size_t(index)] : nullptr;
}

void TabsControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const AppState& state = context().store().state();
    const bool disabled = isDisabled();

    // Pass 1: the tabs and their identity. A new set of tabs starts over from the kept index,
    // brought into the new range, before "selectedIndex" applies to it.
    std::vector<ControlPtr> tabs;
    std::string tabSet;
    for (const auto& child : viewModel.children)
        if (child->isVisible()) {
            tabs.push_back(child);
            // The ids are joined with newlines: tabs a and b give "a\nb\n". Adding, removing or
            // reordering a tab changes the string.
            tabSet += child->id + "\n";
        }
    const int count = int(tabs.size());
    if (tabSet != m_tabSet) {
        m_tabSet = tabSet;
        ++m_generation;
        // On a new set, a kept index past the new count is dropped: kept 4 with 3 tabs is reset,
        // so takeOver then falls back to the attribute or 0.
        if (m_selected.value() && *m_selected.value() >= count)
            m_selected = SelectedIndex{};
    }
    // An absent "selectedIndex" means tab 0; an out-of-range value is reported and the kept index
    // stays.
    m_selected.takeOver(c, "selectedIndex", 0, count);

    // Pass 2: one tab skin per tab, reused by position.
    auto* row = m_skin->property("tabRow").value<QQuickItem*>();
    auto* track = m_skin->property("track").value<QQuickItem*>();
    while (int(m_tabs.size()) > count) {
        // Surplus skins go from the end, together with their entries in the content-box list, so
        // the two lists keep the same length.
        delete m_tabs.back().data();
        m_tabs.pop_back();
        m_tabContentBoxes.pop_back();
    }
    while (int(m_tabs.size()) < count) {
        QQuickItem* tab = context().createStyleItem(QStringLiteral("Tab"), row);
        // If a tab skin cannot be made, apply stops here, and the content and face passes are
        // skipped.
        if (!tab)
            return;
        const int index = int(m_tabs.size());
        // The index is captured by value; this stays correct because skins are reused by position.
        SignalRelay::connect(tab, "clicked()", [this, index] { tapped(index); });
        SignalRelay::connect(tab, "leftPressed()", [this, index] { moveByKey(index, -1); });
        SignalRelay::connect(tab, "rightPressed()", [this, index] { moveByKey(index, 1); });
        m_tabs.emplace_back(tab);
        m_tabContentBoxes.push_back(fillingBox(tab->property("holder").value<QQuickItem*>()));
    }

    // Pass 3: the tabs' own elements ("tab_content", and "content" for the views), reconciled
    // together and then placed.
    struct Placed {
        int tab;
        bool view;
    };
    std::vector<ControlPtr> records;
    std::vector<Placed> placement;
    // Both lists are indexed by tab, with null where a tab lacks that child.
    std::vector<ControlPtr> tabContent(static_cast<std::size_t>(count));
    std::vector<ControlPtr> viewContent(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::vector<ControlPtr> own = childRecords(state, *tabs[std::size_t(i)]);
        // The found child is stored and tested in one step. Records and placements are pushed
        // together, so placement[e] describes records[e].
        if ((tabContent[std::size_t(i)] = visibleChildNamed(own, "tab_content"))) {
            records.push_back(tabContent[std::size_t(i)]);
            placement.push_back({i, false});
        }
        if ((viewContent[std::size_t(i)] = visibleChildNamed(own, "content"))) {
            records.push_back(viewContent[std::size_t(i)]);
            placement.push_back({i, true});
        }
    }
    m_hasViews = std::any_of(viewContent.begin(), viewContent.end(), [](const ControlPtr& r) { return r != nullptr; });
    // View boxes exist only while some tab has a "content" child. There is then one box per tab,
    // even for tabs without views, so box i lines up with tab i on the track.
    while (m_viewBoxes.size() > (m_hasViews ? std::size_t(count) : 0)) {
        delete m_viewBoxes.back();
        m_viewBoxes.pop_back();
    }
    while (m_hasViews && m_viewBoxes.size() < std::size_t(count))
        m_viewBoxes.push_back(new BoxLayoutItem(track));
    // Every box is emptied before reconciling, so no box keeps an item that was removed or moved
    // elsewhere.
    for (auto* box : m_tabContentBoxes)
        box->setChild(nullptr);
    for (auto* box : m_viewBoxes)
        box->setChild(nullptr);
    // Every tab's own elements are reconciled together under the stash; e walks records and
    // placement in step.
    const auto& elements = reconcileChildren(records, m_stash);
    for (std::size_t e = 0; e < elements.size() && e < placement.size(); ++e) {
        BoxLayoutItem* box = placement[e].view ? m_viewBoxes[std::size_t(placement[e].tab)]
                                               : m_tabContentBoxes[std::size_t(placement[e].tab)];
        elements[e]->item()->setParentItem(box);
        box->setChild(elements[e]->item());
    }

    // Pass 4: each tab's face.
    for (int i = 0; i < count; ++i) {
        const Control& tab = *tabs[std::size_t(i)];
        QQuickItem* skin = m_tabs[std::size_t(i)];
        const auto icon = slotOrAttributeIcon(state, tab, "icon", "icon", "name");
        setSkinProperty(skin, "hasContent", tabContent[std::size_t(i)] != nullptr);
        setSkinProperty(skin, "text", QString::fromStdString(tab.attrString("text", "")));
        setSkinProperty(skin, "iconText", icon ? icon->text : QString());
        setSkinProperty(skin, "iconFamily", icon ? icon->family : QString());
        setSkinProperty(skin, "tabHeight", tab.attrDouble("height", 0));
        setSkinProperty(skin, "selected", i == selectedIndex());
        // A tab is enabled only when both the control and its record are enabled; select and
        // moveByKey skip tabs that are not enabled.
        skin->setEnabled(!disabled && !tab.isDisabled());
    }

    // Pass 5: the strip and the views.
    m_scrollable = c.attrBool("scrollable", true);
    const bool secondary = c.attrBool("isSecondary", false);
    setSkinProperty(m_skin, "scrollable", m_scrollable);
    setSkinProperty(m_skin, "tabAlignment", tabAlignmentOf(c, m_scrollable));
    setSkinProperty(m_skin, "secondary", secondary);
    setSkinProperty(m_skin, "indicatorColor", optionalColor(parseColor(&t, c, "indicatorColor")));
    setSkinProperty(m_skin, "labelColor", optionalColor(parseColor(&t, c, "labelColor")));
    setSkinProperty(m_skin, "unselectedLabelColor", optionalColor(parseColor(&t, c, "unselectedLabelColor")));
    setSkinProperty(m_skin, "dividerColor", optionalColor(parseColor(&t, c, "dividerColor")));
    setSkinProperty(m_skin, "dividerHeight", c.attrDouble("dividerHeight", 1));
    setSkinProperty(m_skin, "indicatorThickness", c.attrDouble("indicatorThickness", secondary ? 2 : 3));
    setSkinProperty(m_skin, "indicatorTabSize", c.attrBool("indicatorTabSize", secondary));
    setSkinProperty(m_skin, "animationMs", int(c.attrInt("animationDuration", kDefaultAnimationMs)));
    // Any "clipBehavior" other than "none" clips the views.
    setSkinProperty(m_skin, "clipViews", c.attrString("clipBehavior", "hardEdge") != "none");
    setSkinProperty(m_skin, "hasViews", m_hasViews);
    setSkinProperty(m_skin, "count", count);
    setSkinProperty(m_skin, "selectedIndex", selectedIndex());
    setSkinProperty(m_skin, "currentTab",
                    QVariant::fromValue<QQuickItem*>(count > 0 ? m_tabs[std::size_t(selectedIndex())].data() : nullptr));
    layoutTabs();
    layoutViews();
}

// A fixed strip shares its width equally; a scrollable one gives each tab its natural width.
void TabsControl::layoutTabs()
{
    if (!m_skin || m_tabs.empty())
        return;
    // A fixed strip 360 wide with 3 tabs gives each tab 120; a scrollable strip passes -1, so each
    // tab keeps its natural width.
    const double share = m_skin->width() / double(m_tabs.size());
    for (const auto& tab : m_tabs)
        setSkinProperty(tab, "fixedWidth", m_scrollable ? -1.0 : share);
}

void TabsControl::layoutViews()
{
    if (!m_skin)
        return;
    auto* track = m_skin->property("track").value<QQuickItem*>();
    double tallest = 0;
    for (std::size_t i = 0; i < m_viewBoxes.size(); ++i) {
        BoxLayoutItem* box = m_viewBoxes[i];
        // The views sit side by side on the track: with a track 400 wide, view 2 starts at x =
        // 800.
        box->setPosition(QPointF(double(i) * track->width(), 0));
        box->setSize(track->size());
        // The tallest view's implicit height is reported, so the views' height stays the same when
        // another tab is selected.
        tallest = std::max(tallest, box->implicitHeight());
    }
    setSkinProperty(m_skin, "viewsImplicitHeight", tallest);
    showViews();
}

// Only the selected view is drawn; its neighbours join while a swipe drags them in.
void TabsControl::showViews()
{
    if (!m_skin)
        return;
    const bool dragging = m_skin->property("dragging").toBool();
    const int selected = selectedIndex();
    for (int i = 0; i < int(m_viewBoxes.size()); ++i)
        m_viewBoxes[std::size_t(i)]->setVisible(i == selected || (dragging && std::abs(i - selected) == 1));
}

void TabsControl::tapped(int index)
{
    if (!control() || isDisabled() || index < 0 || index >= int(m_tabs.size()))
        return;
    // "click" goes out on every valid tap, even on the selected tab, before select may write back
    // and send "change".
    sendEvent("click", std::to_string(index));
    select(index);
}

void TabsControl::select(int index)
{
    // This rejects indexes past either end, such as a swipe from the first or last tab, and
    // disabled tabs.
    if (!m_skin || index < 0 || index >= int(m_tabs.size()) || !m_tabs[std::size_t(index)]->isEnabled())
        return;
    const int before = selectedIndex();
    // choose returns false when index is already the kept one, so the skins stay as they are.
    if (!m_selected.choose(*this, index))
        return;
    // The guard covers a kept index that no longer points at a tab skin.
    if (before < int(m_tabs.size()))
        setSkinProperty(m_tabs[std::size_t(before)], "selected", false);
    setSkinProperty(m_tabs[std::size_t(index)], "selected", true);
    setSkinProperty(m_skin, "selectedIndex", index);
    setSkinProperty(m_skin, "currentTab", QVariant::fromValue<QQuickItem*>(m_tabs[std::size_t(index)].data()));
    showViews();
}

// Left and Right on a focused tab select its neighbour and take the focus there.
void TabsControl::moveByKey(int from, int step)
{
    if (isDisabled())
        return;
    // Walks in the step's direction past disabled tabs and stops at either end without wrapping.
    for (int i = from + step; i >= 0 && i < int(m_tabs.size()); i += step)
        if (m_tabs[std::size_t(i)]->isEnabled()) {
            m_tabs[std::size_t(i)]->forceActiveFocus(Qt::TabFocusReason);
            select(i);
            return;
        }
}

void TabsControl::swiped()
{
    if (!m_skin || isDisabled())
        return;
    // The skin reports the swipe's step; select rejects a step that goes past either end.
    const int step = m_skin->property("swipeStep").toInt();
    select(selectedIndex() + step);
}

} // namespace kelvane::ui
