#pragma once
// "menubar": a desktop menu bar — its visible children (sub-menu buttons and menu items) in a row
// on a Material 3 menu surface. Without a visible child it shows its error box.

#include "ui/element/control_element.h"

#include <QPointer>

namespace kelvane::ui {

class BoxLayoutItem;
class FlexLayoutItem;

class MenuBarControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

    [[nodiscard]] QQuickItem* skin() const { return m_showingError ? nullptr : m_skin.data(); }
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    void childHintsChanged() override;

private:
    BoxLayoutItem* m_box = nullptr;
    QPointer<QQuickItem> m_skin;
    FlexLayoutItem* m_row = nullptr;
    QQuickItem* m_errorBox = nullptr;
    bool m_showingError = false;
};

} // namespace kelvane::ui
