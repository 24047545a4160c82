/*
 * Builds the ErrorBox skin in place of a control and writes the stored message and description
 * into it. apply does nothing, so the text stays as constructed.
 */
#include "ui/element/error_control.h"
#include "ui/element/skin_property.h"

namespace kelvane::ui {

ErrorControl::ErrorControl(ElementContext& context, std::string id, ControlElement* parent, std::string message,
                           std::string description)
    : ControlElement(context, std::move(id), parent), m_message(std::move(message)),
      m_description(std::move(description))
{
}

QQuickItem* ErrorControl::createItems(QQuickItem* parentItem)
{
    QQuickItem* box = context().createStyleItem(QStringLiteral("ErrorBox"), parentItem);
    // The style item can come back null. Then no property is written and null is returned as the
    // control's item.
    if (box) {
        setSkinProperty(box, "message", QString::fromStdString(m_message));
        setSkinProperty(box, "description", QString::fromStdString(m_description));
    }
    return box;
}

} // namespace kelvane::ui
