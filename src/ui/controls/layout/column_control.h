#pragma once
// "column": children along the vertical axis.

#include "ui/controls/layout/flex_control.h"

namespace kelvane::ui {

class ColumnControl final : public FlexControl {
public:
    ColumnControl(ElementContext& context, std::string id, ControlElement* parent)
        : FlexControl(context, std::move(id), parent, FlexLayoutItem::Axis::vertical)
    {
    }
};

} // namespace kelvane::ui
