#pragma once
// What the one-child members of the family share (safe area, card, shader mask, animated
// switcher): a box around the "content" child, or the error box when a kind requires content
// and none is visible.

#include "ui/element/control_element.h"
#include "ui/layout/box_layout.h"

#include <QPointer>

namespace kelvane::ui {

class ContentControl : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    // Reconciles the content child into `box` and makes it the box's child. With no visible
    // content, shows `missingMessage` in an error box (empty: shows nothing). Returns the element.
    ControlElement* placeContent(const ControlViewModel& viewModel, BoxLayoutItem& box, const char* missingMessage);
    // Shows `message` in the error box instead of any content (the content child goes).
    void placeError(BoxLayoutItem& box, const char* message);
    // The content's own "width"/"height" reach the box that holds it.
    void childHintsChanged() override;

private:
    QQuickItem* m_errorBox = nullptr;
    QPointer<BoxLayoutItem> m_contentBox;
};

} // namespace kelvane::ui
