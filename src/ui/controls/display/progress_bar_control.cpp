/*
 * Turns a "progressbar" control's attributes into properties on a "ProgressBar" style item made by
 * the context. createItems makes that item once, and each apply rewrites every skin property from
 * the current attributes and theme. An attribute that is absent takes a fallback. Colours fall
 * back to the theme's primary and secondaryContainer roles, and to fixed ARGB values when the
 * theme has neither. The year2023 flag picks the defaults for the track gap and the stop dot.
 */
#include "ui/controls/display/progress_bar_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"

#include <QQuickItem>

#include <algorithm>

namespace kelvane::ui {
namespace {
constexpr double kDefaultMinHeight = 4;
// The newer Material 3 design (year2023 false): a gap before the track and a stop dot at its end.
constexpr double kNewDesignTrackGap = 4;
constexpr double kNewDesignStopRadius = 2;
} // namespace

QQuickItem* ProgressBarControl::createItems(QQuickItem* parentItem)
{
    return context().createStyleItem(QStringLiteral("ProgressBar"), parentItem);
}

void ProgressBarControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* bar = item();
    // Absent "year2023" keeps the toolkit's default, the 2023 design.
    const bool newDesign = !c.attrBool("year2023", true);
    const Color primary = t.color(ColorRole::primary).value_or(Color::fromArgb(0xFF6750A4));
    const Color track = t.color(ColorRole::secondaryContainer).value_or(Color::fromArgb(0xFFE8DEF8));
    setSkinProperty(bar, "indicatorColor", toQColor(parseColor(&t, c.attrString("color", ""), primary)));
    setSkinProperty(bar, "trackColor", toQColor(parseColor(&t, c.attrString("bgColor", ""), track)));
    setSkinProperty(bar, "stopColor", toQColor(parseColor(&t, c.attrString("stopIndicatorColor", ""), primary)));
    // The "minHeight" attribute sets the bar's thickness, 4 pixels when absent.
    setSkinProperty(bar, "barHeight", c.attrDouble("minHeight", kDefaultMinHeight));
    const auto radius = parseBorderRadius(c, "borderRadius");
    // Only the top-left corner's horizontal radius is passed on, so every corner draws with that
    // one value; no borderRadius gives 0.
    setSkinProperty(bar, "cornerRadius", radius ? radius->topLeft.x : 0.0);
    // newDesign is true only when year2023 is given as false. Then trackGap defaults to 4 and
    // stopIndicatorRadius to 2; otherwise both default to 0.
    setSkinProperty(bar, "trackGap", c.attrDouble("trackGap", newDesign ? kNewDesignTrackGap : 0));
    setSkinProperty(bar, "stopRadius", c.attrDouble("stopIndicatorRadius", newDesign ? kNewDesignStopRadius : 0));
    setSkinProperty(bar, "semanticsLabel", QString::fromStdString(c.attrString("semanticsLabel", "")));
    const auto semanticsValue = c.attrDouble("semanticsValue");
    // The skin gets semanticsValue as text, and an empty string when the attribute is absent.
    setSkinProperty(bar, "semanticsValue", semanticsValue ? QString::number(*semanticsValue) : QString());
    // A missing value makes the bar indeterminate and sends 0 as its value. A given value is
    // clamped to 0..1, so 1.7 becomes 1 and -0.2 becomes 0.
    const auto value = c.attrDouble("value");
    setSkinProperty(bar, "indeterminate", !value.has_value());
    setSkinProperty(bar, "value", std::clamp(value.value_or(0), 0.0, 1.0));
}

} // namespace kelvane::ui
