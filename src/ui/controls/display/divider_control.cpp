/*
 * Divider controls create one style item, chosen by styleName. On each apply they copy the extent,
 * thickness, indents and line colour onto it as skin properties. The vertical subclass changes
 * only the attribute that gives the extent and the style name.
 */
#include "ui/controls/display/divider_control.h"

#include "core/decode/colors.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"

#include <QQuickItem>

namespace kelvane::ui {
namespace {
constexpr double kDefaultExtent = 16;   // the band's size across the line
constexpr double kDefaultThickness = 1; // Material 3's divider thickness
} // namespace

QQuickItem* DividerControl::createItems(QQuickItem* parentItem)
{
    return context().createStyleItem(styleName(), parentItem);
}

void DividerControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* divider = item();
    // The extent comes from "height" for a divider and from "width" for a vertical one, and is 16
    // when absent.
    setSkinProperty(divider, "extent", c.attrDouble(extentAttribute(), kDefaultExtent));
    setSkinProperty(divider, "thickness", c.attrDouble("thickness", kDefaultThickness));
    setSkinProperty(divider, "leadingIndent", c.attrDouble("leadingIndent", 0));
    setSkinProperty(divider, "trailingIndent", c.attrDouble("trailingIndent", 0));
    // The colour comes from "color" if given, then from the theme's outline variant, then from the
    // fixed fallback.
    const Color fallback = t.color(ColorRole::outlineVariant).value_or(Color::fromArgb(0x1F000000));
    setSkinProperty(divider, "lineColor", toQColor(parseColor(&t, c.attrString("color", ""), fallback)));
}

} // namespace kelvane::ui
