#pragma once
// "divider" and "verticaldivider": a thin line in the theme's outline-variant colour with space
// at both sides; the vertical one is the horizontal one turned.

#include "ui/element/control_element.h"

namespace kelvane::ui {

class DividerControl : public ControlElement {
public:
    using ControlElement::ControlElement;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    // The attribute that sets the band across the line: "height" here, "width" for the vertical one.
    [[nodiscard]] virtual const char* extentAttribute() const { return "height"; }
    [[nodiscard]] virtual QString styleName() const { return QStringLiteral("Divider"); }
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }
};

class VerticalDividerControl final : public DividerControl {
public:
    using DividerControl::DividerControl;

protected:
    [[nodiscard]] const char* extentAttribute() const override { return "width"; }
    [[nodiscard]] QString styleName() const override { return QStringLiteral("VerticalDivider"); }
};

} // namespace kelvane::ui
