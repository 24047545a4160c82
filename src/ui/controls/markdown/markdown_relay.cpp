/*
 * Forwards the view's linkActivated and tapped signals, connected by name in the constructor, to
 * the MarkdownControl methods of the same names; the view is the relay's parent, so Qt deletes the
 * relay with the view.
 */
#include "ui/controls/markdown/markdown_relay.h"

#include "ui/controls/markdown/markdown_control.h"

namespace kelvane::ui {

MarkdownRelay::MarkdownRelay(QObject* view, MarkdownControl& control) : QObject(view), m_control(control)
{
    connect(view, SIGNAL(linkActivated(QString)), this, SLOT(linkActivated(QString)));
    connect(view, SIGNAL(tapped(QString)), this, SLOT(tapped(QString)));
}

void MarkdownRelay::linkActivated(const QString& link) { m_control.linkActivated(link); }
void MarkdownRelay::tapped(const QString& link) { m_control.tapped(link); }

} // namespace kelvane::ui
