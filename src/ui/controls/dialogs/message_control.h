#pragma once
// What the page's messages share (snack bars and banners, non-visual controls that wrap the
// page's views): in place a zero-size box, or the error box while a check fails; the bar itself
// is a toast of the page's messenger (ui/overlay/page_messenger.h), made once, holding the
// control's children while it shows. The last seen "open" is kept here, in the element.

#include "ui/element/control_element.h"
#include "ui/overlay/page_messenger.h"

#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

class BoxLayoutItem;

class MessageControl : public ControlElement {
public:
    MessageControl(ElementContext& context, std::string id, ControlElement* parent);
    ~MessageControl() override;

    // The bar while it shows; nullptr otherwise.
    [[nodiscard]] QQuickItem* bar() const { return m_ticket ? m_bar.data() : nullptr; }
    [[nodiscard]] QQuickItem* errorBox() const;
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

    void showError(const std::optional<std::string>& failure);
    // The bar's skin, made on first use.
    QQuickItem* ensureBar(const QString& skin);
    [[nodiscard]] QQuickItem* barItem() const { return m_bar; }
    // After this pass (a bar is shown and removed after the current frame), unless the element went.
    void later(std::function<void()> work);
    // The page's messenger (made on first use), kept: the element may go when the page does.
    [[nodiscard]] PageMessenger* messenger();
    // The bar closed: its children go after this pass, unless it shows again by then.
    void barHidden();

    bool m_lastSeen = false;
    int m_ticket = 0;

private:
    BoxLayoutItem* m_box = nullptr;
    QPointer<QQuickItem> m_errorBox;
    QPointer<QQuickItem> m_bar;
    QPointer<PageMessenger> m_messenger;
    std::unique_ptr<QObject> m_guard;
};

} // namespace kelvane::ui
