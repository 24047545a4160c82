#pragma once
// "listview": a scrolling list of the visible children, built only near the viewport.

#include "ui/controls/layout/lazy_items_control.h"

namespace kelvane::ui {

class ListViewControl final : public LazyItemsControl {
public:
    using LazyItemsControl::LazyItemsControl;

protected:
    void configure(const Control& c, LazyListLayoutItem& layout, bool onDemand) override;
};

} // namespace kelvane::ui
