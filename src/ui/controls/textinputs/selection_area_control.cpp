/*
 * Builds the area from a box holding its content and a selection group on that box, whose callback
 * sends "change" with the current selection on each change.
 */
#include "ui/controls/textinputs/selection_area_control.h"

#include "ui/items/selection_group.h"

namespace kelvane::ui {

QQuickItem* SelectionAreaControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_group = new SelectionGroup(m_box, [this](const std::optional<std::string>& selected) { sendEvent("change", selected); });
    return m_box;
}

void SelectionAreaControl::apply(const ControlViewModel& viewModel)
{
    // The content goes into the box made in createItems, so apply must follow createItems; without
    // content the box shows kMissingContent.
    placeContent(viewModel, *m_box, kMissingContent);
}

} // namespace kelvane::ui
