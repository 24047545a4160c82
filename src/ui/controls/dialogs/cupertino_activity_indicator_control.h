/*
 * Declares the element for "cupertinoactivityindicator"; skin() returns its style item, which is
 * null when that item could not be created.
 */
#pragma once
// "cupertinoactivityindicator": the iOS-style spinning indicator — "radius", "animating", "color".

#include "ui/element/control_element.h"

namespace kelvane::ui {

class CupertinoActivityIndicatorControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

    [[nodiscard]] QQuickItem* skin() const { return m_skin; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    QQuickItem* m_skin = nullptr;
};

} // namespace kelvane::ui
