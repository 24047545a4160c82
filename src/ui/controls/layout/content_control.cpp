/*
 * Places one content child, or an error box standing in for it, into a BoxLayoutItem, and passes
 * that child's width and height hints on to the box. placeContent and placeError share one error
 * item, made on first need. Only placeContent records the box, so childHintsChanged does nothing
 * until it has run.
 */
#include "ui/controls/layout/content_control.h"

#include "ui/controls/layout/container_control.h"
#include "ui/element/skin_property.h"

namespace kelvane::ui {

ControlElement* ContentControl::placeContent(const ControlViewModel& viewModel, BoxLayoutItem& box,
                                             const char* missingMessage)
{
    auto content = firstVisibleChild(viewModel.children);
    const auto& children =
        reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, &box);
    ControlElement* element = children.empty() ? nullptr : children.front().get();
    // An error shows only when no element came back and the message is neither null nor empty;
    // otherwise the box is left with no child.
    const bool showError = !element && missingMessage && *missingMessage;
    // The error item is made once and reused; if creation yields null, the box simply gets no
    // child.
    if (showError && !m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), &box);
    if (showError && m_errorBox)
        setSkinProperty(m_errorBox, "message", QString::fromUtf8(missingMessage));
    // Hidden whenever content is present, so an earlier message does not linger in the box.
    if (m_errorBox)
        m_errorBox->setVisible(showError);
    box.setChild(element ? element->item() : (showError ? m_errorBox : nullptr));
    m_contentBox = &box;
    // Sends the new child's width and height to the box at once, without waiting for a hint
    // change.
    childHintsChanged();
    return element;
}

void ContentControl::placeError(BoxLayoutItem& box, const char* message)
{
    reconcileChildren({}, &box);
    if (!m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), &box);
    if (m_errorBox) {
        setSkinProperty(m_errorBox, "message", QString::fromUtf8(message));
        m_errorBox->setVisible(true);
    }
    box.setChild(m_errorBox);
    // Clearing the child size keeps the last content child's width and height from constraining
    // the error box.
    box.setChildSize(std::nullopt, std::nullopt);
}

void ContentControl::childHintsChanged()
{
    if (!m_contentBox)
        return;
    // With no child element, default hints are used, which clears the box's child size.
    const LayoutHints hints = children().empty() ? LayoutHints{} : children().front()->layoutHints();
    m_contentBox->setChildSize(hints.width, hints.height);
}

} // namespace kelvane::ui
