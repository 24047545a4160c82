#pragma once
// "bottomappbar": the Material 3 bottom app bar (80 high on surface-container) holding its
// "content" element inside its padding. With "shape" "circular" or "auto" it cuts a notch,
// "notchMargin" wider than the floating button, where the view's floating button is docked on
// its top edge (in a view; a pagelet's bar has no notch).

#include "ui/element/control_element.h"

#include <QPointer>

namespace kelvane::ui {

class BoxLayoutItem;

class BottomAppBarControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~BottomAppBarControl() override;

    [[nodiscard]] QQuickItem* skin() const { return m_skin; }

    static constexpr double kHeight = 80;       // comp.bottom-app-bar.container-height
    static constexpr double kNotchMargin = 4;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    // Places the notch over the floating button when it stands on the bar's top edge.
    void updateNotch();
    void watchFab();

    QPointer<QQuickItem> m_skin;
    BoxLayoutItem* m_content = nullptr;
    QPointer<QQuickItem> m_watchedFab;
    bool m_notched = false;
    double m_notchMargin = kNotchMargin;
};

} // namespace kelvane::ui
