/*
 * Builds a box that holds the kind's skin, or an error box in its place, feeds the skin the
 * destinations read from the child records and turns the skin's activated() signal into a
 * selection. apply rebuilds the destination list each time, keeps the selection within its count
 * and then hands over to the kind's applyKind, which may call showError; the next apply swaps the
 * skin back in first.
 */
#include "ui/controls/navigation/destination_bar_control.h"

#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

namespace kelvane::ui {

DestinationBarControl::~DestinationBarControl()
{
    // Deletes the SignalRelay objects found as direct children of the skin.
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

QQuickItem* DestinationBarControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    // Hidden, so elements a kind builds here are owned and reconciled but never drawn by the bar
    // itself.
    m_stash = new QQuickItem(m_box);
    m_stash->setVisible(false);
    m_skin = context().createStyleItem(skinName(), m_box);
    if (m_skin) {
        m_box->setChild(m_skin);
        SignalRelay::connect(m_skin, "activated()", [this] { activated(); });
    }
    return m_box;
}

std::vector<ControlPtr> DestinationBarControl::destinationRecords(const ControlViewModel& viewModel) const
{
    return unnamedVisibleChildren(viewModel.children);
}

void DestinationBarControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const AppState& state = context().store().state();
    const bool disabled = isDisabled();
    m_destinations.clear();
    for (const auto& record : destinationRecords(viewModel))
        m_destinations.push_back(readDestination(state, *record, disabled));
    // The destination count is passed so the kept index can be held to the current destinations.
    m_selected.takeOver(c, "selectedIndex", absentIndex(), int(m_destinations.size()));

    // Undo an earlier showError before the kind applies again; applyKind may show it once more.
    if (m_showingError) {
        m_showingError = false;
        m_errorBox->setVisible(false);
        m_skin->setVisible(true);
        m_box->setChild(m_skin);
    }
    setSkinProperty(m_skin, "destinations", destinationModel(m_destinations));
    // -1 tells the skin that nothing is selected.
    setSkinProperty(m_skin, "selectedIndex", m_selected.valueOr(-1));
    m_skin->setEnabled(!disabled);
    applyKind(viewModel);
}

void DestinationBarControl::activated()
{
    if (!m_skin || !control() || isDisabled())
        return;
    const int index = m_skin->property("activatedIndex").toInt();
    // Out-of-range indices and disabled destinations are ignored.
    if (index < 0 || index >= int(m_destinations.size()) || !m_destinations[std::size_t(index)].enabled)
        return;
    // The skin's selectedIndex is updated only when choose returns true.
    if (m_selected.choose(*this, index))
        setSkinProperty(m_skin, "selectedIndex", index);
}

void DestinationBarControl::showError(const QString& message, const QString& description)
{
    m_showingError = true;
    // Clears the elements the kind built in the stash while the error shows.
    reconcileChildren({}, m_stash);
    // The error box is created once and reused by later calls.
    if (!m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
    if (!m_errorBox)
        return;
    setSkinProperty(m_errorBox, "message", message);
    setSkinProperty(m_errorBox, "description", description);
    m_errorBox->setVisible(true);
    m_skin->setVisible(false);
    m_box->setChild(m_errorBox);
}

} // namespace kelvane::ui
