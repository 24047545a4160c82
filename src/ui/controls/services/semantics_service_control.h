#pragma once
// "semanticsservice": "announce_message" and "announce_tooltip" from the Python side, told to
// assistive technology through Qt's accessibility. Qt has no announcement call: the control's
// zero-size announcer item is a live region whose name becomes the message, with a name-change
// event (and an alert event for assertive messages) that the platform bridge passes on.

#include "ui/element/control_element.h"

#include <string>

namespace kelvane::ui {

class SemanticsServiceControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~SemanticsServiceControl() override;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

private:
    void onMethod(const std::string& name, const MethodArguments& arguments);
    void announce(const std::string& message, bool assertive, bool rightToLeft, bool tooltip);

    QQuickItem* m_announcer = nullptr;
};

} // namespace kelvane::ui
