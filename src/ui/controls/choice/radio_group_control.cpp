/*
 * Lays the radio group out as one box that holds either its visible "content" child or an error
 * box. The error box is created the first time it is needed and is only hidden afterwards, so it
 * is reused whenever the content goes away again.
 */
#include "ui/controls/choice/radio_group_control.h"

#include "ui/element/named_children.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

namespace kelvane::ui {

QQuickItem* RadioGroupControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    return m_box;
}

void RadioGroupControl::apply(const ControlViewModel& viewModel)
{
    const ControlPtr content = visibleChildNamed(viewModel.children, "content");
    const auto& children = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, m_box);
    // errorBox() returns the box only while this flag is set, because the item stays alive,
    // hidden, after content appears.
    m_showingError = !content;
    if (content) {
        if (m_errorBox)
            m_errorBox->setVisible(false);
        m_box->setChild(children.front()->item());
        return;
    }
    if (!m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
    if (!m_errorBox)
        return;
    setSkinProperty(m_errorBox, "message", QStringLiteral("RadioGroup.content must be provided and visible"));
    setSkinProperty(m_errorBox, "description", QString());
    m_errorBox->setVisible(true);
    m_box->setChild(m_errorBox);
}

} // namespace kelvane::ui
