#pragma once
// "row": children along the horizontal axis.

#include "ui/controls/layout/flex_control.h"

namespace kelvane::ui {

class RowControl final : public FlexControl {
public:
    RowControl(ElementContext& context, std::string id, ControlElement* parent)
        : FlexControl(context, std::move(id), parent, FlexLayoutItem::Axis::horizontal)
    {
    }
};

} // namespace kelvane::ui
