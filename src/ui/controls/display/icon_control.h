#pragma once
// "icon": a glyph of the Material or iOS-style icon fonts, in the theme's icon colour.

#include "ui/element/control_element.h"

namespace kelvane::ui {

class IconControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
};

} // namespace kelvane::ui
