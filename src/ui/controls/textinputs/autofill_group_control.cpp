/*
 * Lays out an autofill group's content in a box item and logs, once per distinct "disposeAction"
 * value, which dispose action applies.
 */
#include "ui/controls/textinputs/autofill_group_control.h"

#include "core/util/log.h"
#include "core/util/text.h"

namespace kelvane::ui {

QQuickItem* AutofillGroupControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    return m_box;
}

void AutofillGroupControl::apply(const ControlViewModel& viewModel)
{
    // Case is ignored and anything but "cancel" is logged as commit; m_loggedDispose keeps
    // repeated applies with the same value quiet.
    const std::string dispose = text::toLower(viewModel.control->attrString("disposeAction", "commit"));
    if (dispose != m_loggedDispose) {
        m_loggedDispose = dispose;
        log::debug("autofill group " + id() + ": no system autofill here; dispose action " +
                   (dispose == "cancel" ? std::string("cancel") : std::string("commit")));
    }
    placeContent(viewModel, *m_box, kMissingContent);
}

} // namespace kelvane::ui
