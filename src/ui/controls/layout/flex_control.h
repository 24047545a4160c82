#pragma once
// What columns and rows share: children laid out along one axis by a FlexLayoutItem, or in
// runs that wrap; optionally scrolling.

#include "ui/controls/layout/scrollable.h"
#include "ui/element/control_element.h"
#include "ui/layout/flex_layout.h"

namespace kelvane::ui {

class FlexControl : public ControlElement {
public:
    FlexControl(ElementContext& context, std::string id, ControlElement* parent, FlexLayoutItem::Axis axis)
        : ControlElement(context, id, parent), m_axis(axis), m_scrollable(context, id)
    {
    }

    [[nodiscard]] FlexLayoutItem* layout() const { return m_layout; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    void childHintsChanged() override;

private:
    FlexLayoutItem::Axis m_axis;
    FlexLayoutItem* m_layout = nullptr;
    Scrollable m_scrollable;
};

[[nodiscard]] MainAxisAlignment parseMainAxisAlignment(const Control& control, std::string_view attribute);
[[nodiscard]] CrossAxisAlignment parseCrossAxisAlignment(const Control& control, std::string_view attribute,
                                                         CrossAxisAlignment absent = CrossAxisAlignment::start);

// Lays `children` out in `layout` with their current hints.
void placeChildren(FlexLayoutItem& layout, const std::vector<std::unique_ptr<ControlElement>>& children);

} // namespace kelvane::ui
