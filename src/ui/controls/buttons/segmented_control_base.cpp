/*
 * Builds the items the segmented controls share and swaps the skin and the error box in the box's
 * single child slot.
 */
#include "ui/controls/buttons/segmented_control_base.h"

#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/equal_cells_layout.h"

namespace kelvane::ui {

SegmentedControlBase::~SegmentedControlBase() = default;

QQuickItem* SegmentedControlBase::createSegmentedItems(QQuickItem* parentItem, const QString& skinName)
{
    // The box owns the skin, the hidden stash and, later, the error box; the cells exist only when
    // the skin could be created.
    m_box = new BoxLayoutItem(parentItem);
    m_skin = context().createStyleItem(skinName, m_box);
    m_stash = new QQuickItem(m_box);
    m_stash->setVisible(false);
    if (m_skin) {
        m_cells = new EqualCellsItem(m_skin);
        setSkinProperty(m_skin, "cells", QVariant::fromValue<QQuickItem*>(m_cells));
        m_box->setChild(m_skin);
    }
    return m_box;
}

std::vector<QQuickItem*> SegmentedControlBase::segments() const
{
    std::vector<QQuickItem*> out;
    // Returns nothing while the error box shows, even though the segment skins still exist.
    if (!m_showingError)
        for (const auto& s : m_segments)
            out.push_back(s);
    return out;
}

void SegmentedControlBase::showError(const QString& message)
{
    m_showingError = true;
    // Reconciling with no records removes the segments' child controls while the error shows.
    reconcileChildren({}, m_stash);
    if (!m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
    if (!m_errorBox)
        return;
    setSkinProperty(m_errorBox, "message", message);
    m_errorBox->setVisible(true);
    m_skin->setVisible(false);
    m_box->setChild(m_errorBox);
}

void SegmentedControlBase::hideError()
{
    // Does nothing unless an error box is showing, so apply can call it after every check that
    // passes.
    if (!m_showingError)
        return;
    m_showingError = false;
    m_errorBox->setVisible(false);
    m_skin->setVisible(true);
    m_box->setChild(m_skin);
}

} // namespace kelvane::ui
