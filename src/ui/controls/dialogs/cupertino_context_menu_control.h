#pragma once
// "cupertinocontextmenu": its "content" child in place; a long press (or the Menu key, Shift+F10,
// Enter or Space on it) opens, above the page, a preview of the content over the menu of its
// "action" children. A press outside or Escape closes the menu; an action closes it after its
// "click".

#include "ui/element/control_element.h"

#include <memory>

namespace kelvane::ui {

class BoxLayoutItem;
class OverlayLayer;
class SectionsLayoutItem;

class CupertinoContextMenuControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~CupertinoContextMenuControl() override;

    // The open menu, for tests; nullptr while closed.
    [[nodiscard]] QQuickItem* menu() const { return m_handle ? m_menu.data() : nullptr; }
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }
    void openMenu();

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void placeChildren(const ControlViewModel& viewModel);
    void showError(const char* message);

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    QQuickItem* m_errorBox = nullptr;
    BoxLayoutItem* m_contentBox = nullptr;
    bool m_showingError = false;
    QPointer<QQuickItem> m_menu;
    SectionsLayoutItem* m_body = nullptr;
    QPointer<OverlayLayer> m_layer;
    int m_handle = 0;
    std::optional<ControlViewModel> m_viewModel;
    std::unique_ptr<QObject> m_guard = std::make_unique<QObject>();
};

} // namespace kelvane::ui
