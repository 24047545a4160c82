#include "ui/controls/layout/list_view_control.h"

#include "ui/items/qt_values.h"

namespace kelvane::ui {

void ListViewControl::configure(const Control& c, LazyListLayoutItem& layout, bool onDemand)
{
    const double spacing = onDemand ? std::max(0.0, c.attrDouble("spacing", 0)) : 0;
    layout.setSpacing(spacing);
    // Between items built on demand goes a blank of "spacing", or a divider of that height.
    const Theme& t = theme();
    layout.setDividers(c.attrDouble("dividerThickness", 0),
                       toQColor(t.color(ColorRole::outlineVariant).value_or(Color::fromArgb(0x1F000000u))));
    // The item extent and the prototype fix row lengths only where no separators go between.
    layout.setItemExtent(spacing > 0 ? std::nullopt : c.attrDouble("itemExtent"));
    layout.setPrototype(spacing <= 0 && c.attrBool("firstItemPrototype", false));
}

} // namespace kelvane::ui
