#include "ui/controls/services/semantics_service_control.h"

#include "core/util/log.h"
#include "ui/element/skin_property.h"

#include <QAccessible>

namespace kelvane::ui {
namespace {

std::string argument(const MethodArguments& arguments, std::string_view name)
{
    for (const auto& [key, value] : arguments)
        if (key == name)
            return value;
    return {};
}

} // namespace

SemanticsServiceControl::~SemanticsServiceControl() { backend().unsubscribeMethods(id()); }

QQuickItem* SemanticsServiceControl::createItems(QQuickItem* parentItem)
{
    m_announcer = context().createStyleItem(QStringLiteral("Announcer"), parentItem);
    return m_announcer ? m_announcer : new QQuickItem(parentItem);
}

void SemanticsServiceControl::apply(const ControlViewModel&)
{
    backend().subscribeMethods(id(), [this](const std::string& name, const MethodArguments& arguments,
                                            MethodReply reply) {
        onMethod(name, arguments);
        reply({});
    });
}

void SemanticsServiceControl::onMethod(const std::string& name, const MethodArguments& arguments)
{
    const std::string message = argument(arguments, "message");
    if (name == "announce_message")
        announce(message, argument(arguments, "assertiveness") == "assertive", argument(arguments, "rtl") == "true",
                 false);
    else if (name == "announce_tooltip")
        announce(message, false, false, true);
}

void SemanticsServiceControl::announce(const std::string& message, bool assertive, bool rightToLeft, bool tooltip)
{
    log::debug("SemanticsService " + id() + ": announce " + (tooltip ? "tooltip" : assertive ? "assertive" : "polite") +
               (rightToLeft ? " right to left" : ""));
    if (!m_announcer)
        return;
    setSkinProperty(m_announcer, "assertive", assertive);
    setSkinProperty(m_announcer, "tooltip", tooltip);
    setSkinProperty(m_announcer, "rightToLeft", rightToLeft);
    // A new name is announced by Qt's accessibility itself; the same message again is no change,
    // so that announcement sends its event here.
    const QString text = QString::fromStdString(message);
    const bool repeated = m_announcer->property("message").toString() == text;
    setSkinProperty(m_announcer, "message", text);
    if (repeated) {
        QAccessibleEvent changed(m_announcer, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    if (assertive) {
        QAccessibleEvent alert(m_announcer, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

} // namespace kelvane::ui
