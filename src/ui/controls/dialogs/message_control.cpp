/*
 * Holds what snack bars and banners share: the page's messenger, found on first use and kept, the
 * bar skin made once with no parent item, and the ticket of the toast that is showing. Deferred
 * work runs on zero timers owned by m_guard, so nothing queued outlives the element. barHidden
 * clears the ticket and later drops the children unless a new ticket appeared in between.
 */
#include "ui/controls/dialogs/message_control.h"

#include "ui/element/error_box_slot.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

#include <QTimer>

namespace kelvane::ui {

MessageControl::MessageControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent), m_guard(std::make_unique<QObject>())
{
}

MessageControl::~MessageControl()
{
    // The queued work is cancelled first, then any toast still showing is cancelled, then the
    // children go before the bar they stand in.
    m_guard.reset();
    if (m_ticket && m_messenger)
        m_messenger->cancel(std::exchange(m_ticket, 0));
    // The children's items stand in the bar: the children go before it.
    reconcileChildren({}, m_box);
    delete m_bar.data();
}

PageMessenger* MessageControl::messenger()
{
    if (!m_messenger)
        m_messenger = PageMessenger::of(*this);
    return m_messenger;
}

QQuickItem* MessageControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    return m_box;
}

QQuickItem* MessageControl::errorBox() const
{
    return m_errorBox && m_errorBox->isVisible() ? m_errorBox.data() : nullptr;
}

void MessageControl::showError(const std::optional<std::string>& failure)
{
    showFailureIn(context(), m_box, m_errorBox, failure);
}

// The skin name counts only on the first call; after that the existing bar is returned.
QQuickItem* MessageControl::ensureBar(const QString& skin)
{
    if (!m_bar)
        m_bar = context().createStyleItem(skin, nullptr);
    return m_bar;
}

void MessageControl::later(std::function<void()> work)
{
    QTimer::singleShot(0, m_guard.get(), std::move(work));
}

void MessageControl::barHidden()
{
    m_ticket = 0;
    later([this] {
        // Children are removed from the bar if it still exists, otherwise from the box.
        if (!m_ticket)
            reconcileChildren({}, m_bar ? m_bar.data() : m_box);
    });
}

} // namespace kelvane::ui
