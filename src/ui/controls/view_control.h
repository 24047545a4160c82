#pragma once
// "view": one screen of the page — a background and a padded content column.

#include "element/control_element.h"

namespace kelvane::ui {

class BoxLayoutItem;
class FlexLayoutItem;

class ViewControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

    [[nodiscard]] FlexLayoutItem* content() const { return m_column; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    QQuickItem* m_surface = nullptr;
    BoxLayoutItem* m_box = nullptr;
    FlexLayoutItem* m_column = nullptr;
};

} // namespace kelvane::ui
