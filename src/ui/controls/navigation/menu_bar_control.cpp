/*
 * Builds a menu bar skin with a horizontal flex row in its holder and reconciles the visible
 * children into that row, or swaps in an error box when none is visible. The row is kept at the
 * holder's size by signal connections, and childHintsChanged places the children in it; apply
 * calls it right after reconciling, and it runs again whenever a child's hints change.
 */
#include "ui/controls/navigation/menu_bar_control.h"

#include "core/decode/colors.h"
#include "ui/controls/layout/flex_control.h"
#include "ui/controls/navigation/navigation_support.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/flex_layout.h"

namespace kelvane::ui {

QQuickItem* MenuBarControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_skin = context().createStyleItem(QStringLiteral("MenuBar"), m_box);
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    auto* holder = m_skin->property("holder").value<QQuickItem*>();
    m_row = new FlexLayoutItem(holder);
    m_row->setAxis(FlexLayoutItem::Axis::horizontal);
    m_row->setSpacing(0);
    // The row does not stretch along its axis, and each entry fills the row's height.
    m_row->setFillsMainAxis(false);
    m_row->setCrossAlignment(CrossAxisAlignment::stretch);
    // The row is not anchored; these connections keep it at the holder's size.
    QObject::connect(holder, &QQuickItem::widthChanged, m_row, [this, holder] { m_row->setWidth(holder->width()); });
    QObject::connect(holder, &QQuickItem::heightChanged, m_row, [this, holder] { m_row->setHeight(holder->height()); });
    return m_box;
}

void MenuBarControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    std::vector<ControlPtr> entries;
    for (const auto& child : viewModel.children)
        if (child->isVisible())
            entries.push_back(child);
    if (entries.empty()) {
        m_showingError = true;
        // Drops the entries built for an earlier apply.
        reconcileChildren({}, m_row);
        if (!m_errorBox)
            m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
        if (m_errorBox) {
            setSkinProperty(m_errorBox, "message", QStringLiteral("MenuBar must have at minimum one visible child control"));
            m_errorBox->setVisible(true);
            m_skin->setVisible(false);
            m_box->setChild(m_errorBox);
        }
        return;
    }
    // A visible child has returned, so the skin replaces the error box.
    if (m_showingError) {
        m_showingError = false;
        m_errorBox->setVisible(false);
        m_skin->setVisible(true);
        m_box->setChild(m_skin);
    }
    setSkinProperty(m_skin, "bgColor", optionalColor(parseColor(&theme(), *viewModel.control, "bgColor")));
    reconcileChildren(entries, m_row);
    // Placing straight after reconciling lays out new entries without waiting for a hint change.
    childHintsChanged();
}

void MenuBarControl::childHintsChanged()
{
    if (m_row)
        placeChildren(*m_row, children());
}

} // namespace kelvane::ui
