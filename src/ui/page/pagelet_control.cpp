/*
 * Shows a pagelet as a ScaffoldItem. createItems makes the scaffold, its surface background, the
 * drawer scrim and a DrawerSync. apply sorts the children by name, reconciles the content child as
 * the element's ordinary child and the other parts through m_slots, then hands each part's item to
 * the matching scaffold slot. When no visible content child exists, it clears the children, slots
 * and drawers and shows a reused error box as the body instead.
 */
#include "ui/page/pagelet_control.h"

#include "core/decode/colors.h"
#include "core/util/log.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"

#include <QColor>

namespace kelvane::ui {
// Children that are hidden or have no name are skipped, and so are unknown names. A child named
// "appbar" counts only when its type is "appbar" or "cupertinoappbar".
ScaffoldSlots sortPageletChildren(const std::vector<ControlPtr>& children)
{
    ScaffoldSlots parts;
    ControlPtr navigationBar, bottomAppBar, content;
    // Keeps the earliest child for a slot, so later children with the same name are ignored.
    auto first = [](ControlPtr& slot, const ControlPtr& child) {
        if (!slot)
            slot = child;
    };
    for (const auto& child : children) {
        if (!child->isVisible() || !child->name)
            continue;
        const std::string& name = *child->name;
        if (name == "appbar" && (child->type == "appbar" || child->type == "cupertinoappbar"))
            first(parts.appBar, child);
        else if (name == "content")
            first(content, child);
        else if (name == "navigationbar")
            first(navigationBar, child);
        else if (name == "bottomappbar")
            first(bottomAppBar, child);
        else if (name == "bottomsheet")
            first(parts.bottomSheet, child);
        else if (name == "drawer")
            first(parts.startDrawer, child);
        else if (name == "enddrawer")
            first(parts.endDrawer, child);
        else if (name == "floatingactionbutton")
            first(parts.fab, child);
    }
    // Navigation bar wins. With both a "navigationbar" and a "bottomappbar", the bottom app bar is
    // not shown.
    parts.bottomBar = navigationBar ? navigationBar : bottomAppBar;
    if (content)
        parts.content.push_back(content);
    return parts;
}

QQuickItem* PageletControl::createItems(QQuickItem* parentItem)
{
    m_scaffold = new ScaffoldItem(parentItem);
    m_background = context().createStyleItem(QStringLiteral("Surface"), m_scaffold);
    m_scaffold->setBackground(m_background);
    addDrawerScrim(context(), *m_scaffold);
    m_drawers = std::make_unique<DrawerSync>(*m_scaffold, backend());
    return m_scaffold;
}

void PageletControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    log::debug("Pagelet build: " + id());
    const ScaffoldSlots parts = sortPageletChildren(viewModel.children);
    // Missing content: every slot is emptied and the error box becomes the body.
    if (parts.content.empty()) {
        reconcileChildren({}, m_scaffold);
        m_slots.clear();
        // Clearing the drawers also closes any open one through setDrawer.
        for (ScaffoldItem::Drawer d : {ScaffoldItem::Drawer::start, ScaffoldItem::Drawer::end})
            m_scaffold->setDrawer(d, nullptr);
        // The error box is made once and kept while content stays missing; if the style item
        // cannot be made, the body is left empty.
        if (!m_errorBox) {
            m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_scaffold);
            if (m_errorBox)
                setSkinProperty(m_errorBox, "message", QString::fromUtf8(kMissingContent));
        }
        m_scaffold->setBody(m_errorBox);
        // Drawer records are cleared to match the empty drawer slots.
        m_drawers->setRecords(viewModel.control, nullptr, nullptr);
        return;
    }
    // Content is back, so the error box is dropped before the parts are placed.
    if (m_errorBox) {
        delete m_errorBox;
        m_errorBox = nullptr;
    }
    const Theme& t = theme();
    // The "bgcolor" attribute is parsed against the theme, and the theme's scaffold background is
    // the fallback.
    if (m_background)
        setSkinProperty(m_background, "color", toQColor(parseColor(&t, c.attrString("bgcolor", ""), t.colors.scaffoldBackground)));

    // The content is the pagelet's child element; the other parts stand in the scaffold's slots.
    const auto& content = reconcileChildren({parts.content.front()}, m_scaffold);
    // Null parts are skipped by reconcile, so absent slots create no elements.
    m_slots.reconcile({parts.appBar, parts.bottomBar, parts.bottomSheet, parts.fab, parts.startDrawer, parts.endDrawer},
                      m_scaffold);
    // The content child belongs to the element's children, not to m_slots, so it is found by id
    // first; a null record yields no item.
    auto itemOf = [this, &content](const ControlPtr& record) -> QQuickItem* {
        if (record && !content.empty() && content.front()->id() == record->id)
            return content.front()->item();
        return m_slots.itemOf(record);
    };
    m_scaffold->setBody(itemOf(parts.content.front()));
    // Only a Material app bar gets the toolbarHeight; a "cupertinoappbar" uses its own height
    // (height 0).
    if (parts.appBar && parts.appBar->type == "appbar")
        m_scaffold->setAppBar(itemOf(parts.appBar),
                              parts.appBar->attrDouble("toolbarHeight", ViewControl::kDefaultToolbarHeight));
    else
        m_scaffold->setAppBar(itemOf(parts.appBar));
    m_scaffold->setBottomBar(itemOf(parts.bottomBar));
    m_scaffold->setBottomSheet(itemOf(parts.bottomSheet));
    m_scaffold->setFab(itemOf(parts.fab), parseFloatingActionButtonLocation(c, "floatingActionButtonLocation"));
    m_scaffold->setDrawer(ScaffoldItem::Drawer::start, itemOf(parts.startDrawer));
    m_scaffold->setDrawer(ScaffoldItem::Drawer::end, itemOf(parts.endDrawer));
    // A pagelet keeps its drawer flags in its own record.
    m_drawers->setRecords(viewModel.control, parts.startDrawer, parts.endDrawer);
    m_drawers->scheduleSync();
}

} // namespace kelvane::ui
