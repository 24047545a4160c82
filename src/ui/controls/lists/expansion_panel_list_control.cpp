/*
 * Builds a vertical list of expandable panels, one style skin per visible "expansionpanel" child,
 * with the panel's "header" and "content" children shown in the skin's header and body holders.
 * Each apply first reconciles every header and body together into a hidden stash. It then reuses
 * skins by position, moves each element into its panel's box, and sets the skin's properties from
 * the panel's record and the theme. A skin's "toggled()" signal calls toggle with the panel's
 * position, which m_panelIds maps back to the panel id; m_panelIds is refilled in the same order
 * on each apply. The expanded state shown is the record's, which toggle changes through the
 * backend.
 */
#include "ui/controls/lists/expansion_panel_list_control.h"

#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/flex_layout.h"

namespace kelvane::ui {
namespace {
constexpr double kElevation = 2;
constexpr double kSpacing = 16; // the gap around an open panel
constexpr double kExpandedHeaderPadding = 16;
constexpr int kExpandMs = 200;

// Puts a layout box inside a skin's holder and keeps it the holder's size. The box is a child of
// the holder and is also the connections' context, so the connections end when the box is
// destroyed.
BoxLayoutItem* fillingBox(QQuickItem* holder)
{
    auto* box = new BoxLayoutItem(holder);
    QObject::connect(holder, &QQuickItem::widthChanged, box, [box, holder] { box->setWidth(holder->width()); });
    QObject::connect(holder, &QQuickItem::heightChanged, box, [box, holder] { box->setHeight(holder->height()); });
    box->setSize(holder->size());
    return box;
}
} // namespace

ExpansionPanelListControl::~ExpansionPanelListControl()
{
    // Skins already destroyed are null in their QPointer and are skipped.
    for (const Panel& p : m_panels)
        if (p.skin)
            qDeleteAll(p.skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

std::vector<QQuickItem*> ExpansionPanelListControl::panels() const
{
    // In panel order; a skin destroyed elsewhere appears as nullptr.
    std::vector<QQuickItem*> out;
    for (const Panel& p : m_panels)
        out.push_back(p.skin);
    return out;
}

QQuickItem* ExpansionPanelListControl::createItems(QQuickItem* parentItem)
{
    // Spacing stays 0 because each skin draws its own gap ("gapAbove"). The list takes only the
    // height its panels need.
    m_layout = new FlexLayoutItem(parentItem);
    m_layout->setAxis(FlexLayoutItem::Axis::vertical);
    m_layout->setSpacing(0);
    m_layout->setCrossAlignment(CrossAxisAlignment::stretch);
    m_layout->setFillsMainAxis(false);
    // Hidden holder that every reconciled header and body is parented to before being moved into
    // its panel.
    m_stash = new QQuickItem(m_layout);
    m_stash->setVisible(false);
    return m_layout;
}

void ExpansionPanelListControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    // The panels: children named "expansionpanel" (the package sends them by their type, unnamed).
    std::vector<ControlPtr> panels;
    for (const ControlPtr& child : viewModel.children)
        if (child->isVisible() && (child->name == "expansionpanel" || (!child->name && child->type == "expansionpanel")))
            panels.push_back(child);

    // Refilled below in the same order as `panels`, so the index a skin sends to toggle names the
    // panel at that position.
    m_panelIds.clear();

    // Pass 1: the headers and bodies, reconciled together in the stash (where every kept one goes
    // first, out of the panel it was in), then placed in their panels. Their
    // records are the panels' children: a panel's new child changes the panel's record, which
    // is this list's child, so the list applies again.
    const AppState& state = context().store().state();
    std::vector<ControlPtr> records;
    std::vector<std::pair<ControlPtr, ControlPtr>> panelSlots; // header, body per panel
    for (const ControlPtr& panel : panels) {
        std::vector<ControlPtr> children;
        for (const auto& childId : panel->childIds)
            if (const ControlPtr* child = state.find(childId))
                children.push_back(*child);
        ControlPtr header = visibleChildNamed(children, "header");
        ControlPtr body = visibleChildNamed(children, "content");
        for (const ControlPtr& r : {header, body})
            if (r)
                records.push_back(r);
        panelSlots.emplace_back(header, body);
        m_panelIds.push_back(panel->id);
    }
    const auto& elements = reconcileChildren(records, m_stash);

    // Pass 2: one skin per visible panel, reused by position. New ones take their first state
    // without animating.
    std::vector<QQuickItem*> newPanels;
    // Extra skins are dropped from the end. Because the remaining skins keep their positions, the
    // index each captured in its toggle connection stays correct.
    while (m_panels.size() > panels.size()) {
        delete m_panels.back().skin.data();
        m_panels.pop_back();
    }
    while (m_panels.size() < panels.size()) {
        QQuickItem* skin = context().createStyleItem(QStringLiteral("ExpansionPanel"), m_layout);
        // If the style item can't be made, the apply stops here with fewer skins than panels.
        if (!skin)
            return;
        const std::size_t index = m_panels.size();
        SignalRelay::connect(skin, "toggled()", [this, index] { toggle(index); });
        Panel p{skin, fillingBox(skin->property("headerHolder").value<QQuickItem*>()),
                fillingBox(skin->property("bodyHolder").value<QQuickItem*>())};
        m_panels.push_back(p);
        newPanels.push_back(skin);
    }
    // Linear search of the reconciled elements by record id. A missing record gives nullptr.
    auto itemOf = [&](const ControlPtr& r) -> QQuickItem* {
        if (!r)
            return nullptr;
        for (const auto& e : elements)
            if (e->id() == r->id)
                return e->item();
        return nullptr;
    };

    const bool disabled = isDisabled();
    const double spacing = c.attrDouble("spacing", kSpacing);
    const Color surface = themeRole(*this, ColorRole::surface);
    const Color divider = parseColor(&t, c, "dividerColor").value_or(themeRole(*this, ColorRole::outlineVariant));
    const Color icon = parseColor(&t, c, "expandedIconColor").value_or(themeRole(*this, ColorRole::onSurfaceVariant));
    const auto headerPadding = parseEdgeInsets(c, "expandedHeaderPadding");
    std::vector<FlexLayoutItem::Entry> entries;
    bool previousExpanded = false;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const Control& panel = *panels[i];
        QQuickItem* skin = m_panels[i].skin;
        const bool expanded = panel.attrBool("expanded", false);
        for (auto [item, box] : {std::pair{itemOf(panelSlots[i].first), m_panels[i].headerBox},
                                 std::pair{itemOf(panelSlots[i].second), m_panels[i].bodyBox}}) {
            // A null item leaves the box empty, which clears the header or body that was there
            // before.
            if (item)
                item->setParentItem(box);
            box->setChild(item);
        }
        // A panel is set apart when it or the one above is open. Example with [closed, open,
        // closed]: panels 1 and 2 get the gap and panel 0 never does; with every panel closed,
        // each panel after the first gets a divider instead.
        const bool apart = i > 0 && (expanded || previousExpanded);
        setSkinProperty(skin, "durationMs", kExpandMs);
        setSkinProperty(skin, "expanded", expanded);
        setSkinProperty(skin, "canTapHeader", panel.attrBool("canTapHeader", false));
        setSkinProperty(skin, "interactive", !disabled);
        setSkinProperty(skin, "hasHeader", panelSlots[i].first != nullptr);
        setSkinProperty(skin, "hasBody", panelSlots[i].second != nullptr);
        setSkinProperty(skin, "gapAbove", apart ? spacing : 0.0);
        setSkinProperty(skin, "showDivider", i > 0 && !apart);
        setSkinProperty(skin, "elevation", c.attrDouble("elevation", kElevation));
        // Only the top inset of "expandedHeaderPadding" is used; without it the padding is 16.
        setSkinProperty(skin, "expandedHeaderPadding", headerPadding ? headerPadding->top : kExpandedHeaderPadding);
        setSkinProperty(skin, "fillColor", toQColor(parseColor(&t, panel, "bgColor").value_or(surface)));
        const Color onSurface = themeRole(*this, ColorRole::onSurface);
        // The default highlight is onSurface at 8% opacity and the default splash is onSurface at
        // 12%.
        setSkinProperty(skin, "highlightColor",
                        toQColor(parseColor(&t, panel, "highlightColor").value_or(onSurface.withOpacity(0.08))));
        setSkinProperty(skin, "splashColor",
                        toQColor(parseColor(&t, panel, "splashColor").value_or(onSurface.withOpacity(0.12))));
        setSkinProperty(skin, "iconColor", toQColor(icon));
        setSkinProperty(skin, "dividerColor", toQColor(divider));
        setSkinProperty(skin, "shadowColor", toQColor(themeRole(*this, ColorRole::shadow)));
        setSkinProperty(skin, "placeholderColor", toQColor(onSurface));
        entries.push_back({skin, {}});
        previousExpanded = expanded;
    }
    m_layout->setEntries(std::move(entries));
    // Turned on only after the first properties are set, so a new panel appears in its state
    // without animating.
    for (QQuickItem* skin : newPanels)
        setSkinProperty(skin, "animate", true);
}

void ExpansionPanelListControl::toggle(std::size_t index)
{
    // Ignored while the list is disabled, or when the index is past the panels of the last apply.
    if (isDisabled() || index >= m_panelIds.size())
        return;
    const std::string id = m_panelIds[index];
    const ControlPtr* panel = context().store().state().find(id);
    if (!panel)
        return;
    // Flips the stored value rather than the skin's, so the skin shows the new state only after
    // the store changes and the list applies again.
    const bool expanded = !(*panel)->attrBool("expanded", false);
    backend().updateControlState(id, {{"expanded", expanded ? "true" : "false"}});
    sendEvent("change", std::to_string(index));
}

} // namespace kelvane::ui
