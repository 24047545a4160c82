#include "ui/interaction/control_focus.h"

namespace kelvane::ui {

ControlFocus::ControlFocus(QQuickItem* item, std::function<void(bool)> changed) : m_item(item)
{
    if (m_item)
        m_watch = QObject::connect(m_item, &QQuickItem::activeFocusChanged, m_item,
                                   [changed = std::move(changed)](bool focused) { changed(focused); });
}

ControlFocus::~ControlFocus() { QObject::disconnect(m_watch); }

void ControlFocus::apply(const Control& control)
{
    const bool first = !m_applied;
    m_applied = true;
    if (first && control.attrBool("autofocus", false))
        request();
    const std::string* value = control.attr("focus");
    if (value && !value->empty() && (!m_lastRequest || *m_lastRequest != *value)) {
        m_lastRequest = *value;
        request();
    }
}

void ControlFocus::request()
{
    if (!m_item)
        return;
    // Focus set before the item is in a window is kept by its focus scope and becomes active
    // focus when the window shows it.
    m_item->forceActiveFocus(Qt::OtherFocusReason);
}

} // namespace kelvane::ui
