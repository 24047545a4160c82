#pragma once
// "semanticsservice": "announce_message" and "announce_tooltip" from the Python side, told to
// assistive technology through Qt's accessibility. Qt 6.4 has no announcement call (its
// announcement event came with 6.8), and its AT-SPI bridge passes no alert event on: the control's
// announcements are zero-size notification objects (Announcer.qml), one each, shown with the
// message as their name: that is how a screen reader hears a desktop notification, or a tool tip
// that shows.

#include "ui/element/control_element.h"

#include <QPointer>

#include <deque>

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

    // The announcements kept, so that a screen reader reading late still finds the latest ones.
    static constexpr std::size_t kKeptAnnouncers = 8;

    QPointer<QQuickItem> m_holder;
    std::deque<QPointer<QQuickItem>> m_announcers; // oldest first
};

} // namespace kelvane::ui
