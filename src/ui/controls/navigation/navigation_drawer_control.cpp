/*
 * Builds the navigation drawer as a scrolling vertical flex column inside the NavigationDrawer
 * skin's "holder". The column holds one DrawerDestination skin per destination child and the
 * elements of every other child, interleaved in their original order. apply works in three passes:
 * it sorts the children and records their order in m_order, then creates or trims destination
 * skins by position and sets their properties, then reconciles the plain children and calls place.
 * place rebuilds the column's entries from m_order and also reruns when a child's layout hints
 * change. Clicks and Up/Down presses come from each destination skin through SignalRelay callbacks
 * into chosen and moveFocus.
 */
#include "ui/controls/navigation/navigation_drawer_control.h"

#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/controls/layout/flex_control.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/layout/flex_layout.h"

namespace kelvane::ui {

NavigationDrawerControl::~NavigationDrawerControl()
{
    // The relays' callbacks capture this, so they are deleted together with the element; a skin
    // already destroyed reads as null through its QPointer and is skipped.
    for (const auto& skin : m_destinationSkins)
        if (skin)
            qDeleteAll(skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

QQuickItem* NavigationDrawerControl::createItems(QQuickItem* parentItem)
{
    m_skin = context().createStyleItem(QStringLiteral("NavigationDrawer"), parentItem);
    // If the style item cannot be created, an empty QQuickItem is returned and m_column stays
    // null, so apply does nothing on later updates.
    if (!m_skin)
        return new QQuickItem(parentItem);
    m_column = new FlexLayoutItem(m_skin->property("holder").value<QQuickItem*>());
    m_column->setAxis(FlexLayoutItem::Axis::vertical);
    m_column->setSpacing(0);
    m_column->setCrossAlignment(CrossAxisAlignment::stretch);
    m_column->setScrollEnabled(true);
    auto* holder = m_column->parentItem();
    // The column follows the holder's size from here on; with m_column as the context object,
    // these connections end when the column is destroyed.
    QObject::connect(holder, &QQuickItem::widthChanged, m_column, [this, holder] { m_column->setWidth(holder->width()); });
    QObject::connect(holder, &QQuickItem::heightChanged, m_column, [this, holder] { m_column->setHeight(holder->height()); });
    m_column->setSize(holder->size());
    // The scaffold hides a closed drawer, and a layout leaves hidden entries where they are: lay
    // out again once it shows.
    QObject::connect(m_skin, &QQuickItem::visibleChanged, m_column, [this] {
        if (m_skin->isVisible())
            m_column->polish();
    });
    return m_skin;
}

std::vector<QQuickItem*> NavigationDrawerControl::destinationItems() const
{
    std::vector<QQuickItem*> out;
    for (const auto& skin : m_destinationSkins)
        out.push_back(skin);
    return out;
}

void NavigationDrawerControl::apply(const ControlViewModel& viewModel)
{
    if (!m_column)
        return;
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const AppState& state = context().store().state();
    const bool disabled = isDisabled();

    // Pass 1: split the children into destinations and plain elements, in order.
    std::vector<ControlPtr> plain;
    std::vector<ControlPtr> destinationRecords;
    m_order.clear();
    m_destinations.clear();
    // m_order and m_destinations are rebuilt from scratch on each update; for children [heading,
    // destination A, divider, destination B], m_order becomes [-1, 0, -1, 1].
    for (const auto& child : unnamedVisibleChildren(viewModel.children)) {
        if (child->type == "navigationdrawerdestination") {
            m_order.push_back(int(destinationRecords.size()));
            destinationRecords.push_back(child);
            m_destinations.push_back(readDestination(state, *child, disabled));
        } else {
            m_order.push_back(-1);
            plain.push_back(child);
        }
    }
    // The index defaults to 0 and is checked against the number of destinations, not of all
    // children; a malformed value keeps the previous selection.
    m_selected.takeOver(c, "selectedIndex", 0, int(m_destinations.size()));

    // Pass 2: one destination skin per destination, reused by position.
    while (m_destinationSkins.size() > m_destinations.size()) {
        // Skins match destinations by position only, and trimming from the back keeps each
        // remaining skin's captured index equal to its position.
        delete m_destinationSkins.back().data();
        m_destinationSkins.pop_back();
    }
    while (m_destinationSkins.size() < m_destinations.size()) {
        QQuickItem* skin = context().createStyleItem(QStringLiteral("DrawerDestination"), m_column);
        // If creation fails, the rest of apply is skipped and the existing skins keep their
        // previous properties.
        if (!skin)
            return;
        // The callbacks capture the position by value, which stays correct because skins are only
        // added or removed at the end.
        const int index = int(m_destinationSkins.size());
        SignalRelay::connect(skin, "clicked()", [this, index] { chosen(index); });
        SignalRelay::connect(skin, "upPressed()", [this, index] { moveFocus(index, -1); });
        SignalRelay::connect(skin, "downPressed()", [this, index] { moveFocus(index, 1); });
        m_destinationSkins.emplace_back(skin);
    }
    const QVariantList model = destinationModel(m_destinations);
    const auto indicator = optionalColor(parseColor(&t, c, "indicatorColor"));
    // Only the left and right sides of the padding reach the skin.
    const EdgeInsets tilePadding =
        parseEdgeInsets(c, "tilePadding").value_or(EdgeInsets{kTileHorizontalPadding, 0, kTileHorizontalPadding, 0});
    for (std::size_t i = 0; i < m_destinationSkins.size(); ++i) {
        QQuickItem* skin = m_destinationSkins[i];
        setSkinProperty(skin, "destination", model[qsizetype(i)]);
        setSkinProperty(skin, "selected", m_selected.value() == int(i));
        setSkinProperty(skin, "indicatorColor", indicator);
        // Each destination's background comes from its own record, not from the drawer's.
        setSkinProperty(skin, "bgColor", optionalColor(parseColor(&t, *destinationRecords[i], "bgColor")));
        setSkinProperty(skin, "leftPadding", tilePadding.left);
        setSkinProperty(skin, "rightPadding", tilePadding.right);
        skin->setEnabled(m_destinations[i].enabled);
    }
    setSkinProperty(m_skin, "bgColor", optionalColor(parseColor(&t, c, "bgColor")));
    setSkinProperty(m_skin, "elevation", c.attrDouble("elevation", 1)); // modal: level 1
    setSkinProperty(m_skin, "drawerWidth", kWidth);
    // endSide is true only for the exact name "drawer_end"; any other name sends false.
    setSkinProperty(m_skin, "endSide", c.name == "drawer_end");

    // Pass 3: the plain elements, then everything in its place.
    reconcileChildren(plain, m_column);
    place();
}

// Layout hints feed only the column entries, so a hint change reruns place without a full apply.
void NavigationDrawerControl::childHintsChanged() { place(); }

void NavigationDrawerControl::place()
{
    std::vector<FlexLayoutItem::Entry> entries;
    // Each -1 takes the next element of children() in turn; an index with no skin, or a -1 with no
    // element left, is dropped instead of being read out of range.
    std::size_t nextPlain = 0;
    const auto& elements = children();
    for (const int index : m_order) {
        if (index >= 0) {
            if (std::size_t(index) < m_destinationSkins.size())
                entries.push_back({m_destinationSkins[std::size_t(index)], LayoutHints{}});
        } else if (nextPlain < elements.size()) {
            const auto& element = elements[nextPlain++];
            entries.push_back({element->item(), element->layoutHints()});
        }
    }
    m_column->setEntries(std::move(entries));
}

void NavigationDrawerControl::chosen(int index)
{
    // A missing record, a disabled drawer, an out-of-range index or a disabled destination all
    // leave the click without effect.
    if (!control() || isDisabled() || index < 0 || index >= int(m_destinations.size()) ||
        !m_destinations[std::size_t(index)].enabled)
        return;
    const std::optional<int> before = m_selected.value();
    // choose returns false when the index is already selected, so clicking the current destination
    // neither sends "change" nor touches the skins.
    if (!m_selected.choose(*this, index))
        return;
    // Only the old and new skins are updated. before is checked because the previous selection may
    // be empty or lie beyond the current skin count.
    if (before && std::size_t(*before) < m_destinationSkins.size())
        setSkinProperty(m_destinationSkins[std::size_t(*before)], "selected", false);
    setSkinProperty(m_destinationSkins[std::size_t(index)], "selected", true);
}

void NavigationDrawerControl::moveFocus(int from, int step)
{
    // Walks from the next position in the step's direction and skips disabled or destroyed skins;
    // focus does not wrap at either end. For example, from 2 with step -1 and skin 1 disabled,
    // focus goes to 0.
    for (int i = from + step; i >= 0 && i < int(m_destinationSkins.size()); i += step)
        if (QQuickItem* skin = m_destinationSkins[std::size_t(i)]; skin && skin->isEnabled()) {
            skin->forceActiveFocus(Qt::TabFocusReason);
            return;
        }
}

} // namespace kelvane::ui
