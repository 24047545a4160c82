/*
 * Parented to the text item, so it is destroyed along with it, the relay forwards each link
 * activation or hover unchanged to the owning text control.
 */
#include "ui/controls/text/span_link_relay.h"

#include "ui/controls/text/text_control.h"

namespace kelvane::ui {

SpanLinkRelay::SpanLinkRelay(QObject* textItem, TextControl& control) : QObject(textItem), m_control(control)
{
    // String-based connections accept any item type that declares these signals; the match is
    // checked only at run time.
    connect(textItem, SIGNAL(linkActivated(QString)), this, SLOT(activated(QString)));
    connect(textItem, SIGNAL(linkHovered(QString)), this, SLOT(hovered(QString)));
}

void SpanLinkRelay::activated(const QString& link) { m_control.linkActivated(link); }
void SpanLinkRelay::hovered(const QString& link) { m_control.linkHovered(link); }

} // namespace kelvane::ui
