#include "ui/controls/services/semantics_service_control.h"

#include "core/util/log.h"
#include "ui/element/skin_property.h"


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
    m_holder = new QQuickItem(parentItem);
    return m_holder;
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
    if (!m_holder)
        return;
    // Every announcement is an object of its own, never renamed: a screen reader reads the object
    // after the event, and by then a reused one could hold a later message. The last few stay, so
    // that a reader catching up still finds each.
    QQuickItem* announcer = context().createStyleItem(QStringLiteral("Announcer"), m_holder);
    if (!announcer)
        return;
    setSkinProperty(announcer, "assertive", assertive);
    setSkinProperty(announcer, "tooltip", tooltip);
    setSkinProperty(announcer, "rightToLeft", rightToLeft);
    setSkinProperty(announcer, "message", QString::fromStdString(message));
    // Shown, Qt's accessibility tells the platform (AT-SPI: "object:state-changed:showing" on a
    // notification or tool tip named by the message).
    announcer->setVisible(true);
    m_announcers.emplace_back(announcer);
    while (m_announcers.size() > kKeptAnnouncers) {
        delete m_announcers.front().data();
        m_announcers.pop_front();
    }
}

} // namespace kelvane::ui
