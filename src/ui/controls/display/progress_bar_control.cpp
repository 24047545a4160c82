#include "ui/controls/display/progress_bar_control.h"

#include "ui/items/qt_values.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"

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
    bar->setProperty("indicatorColor", toQColor(parseColor(&t, c.attrString("color", ""), primary)));
    bar->setProperty("trackColor", toQColor(parseColor(&t, c.attrString("bgColor", ""), track)));
    bar->setProperty("stopColor", toQColor(parseColor(&t, c.attrString("stopIndicatorColor", ""), primary)));
    bar->setProperty("barHeight", c.attrDouble("minHeight", kDefaultMinHeight));
    const auto radius = parseBorderRadius(c, "borderRadius");
    bar->setProperty("cornerRadius", radius ? radius->topLeft.x : 0.0);
    bar->setProperty("trackGap", c.attrDouble("trackGap", newDesign ? kNewDesignTrackGap : 0));
    bar->setProperty("stopRadius", c.attrDouble("stopIndicatorRadius", newDesign ? kNewDesignStopRadius : 0));
    bar->setProperty("semanticsLabel", QString::fromStdString(c.attrString("semanticsLabel", "")));
    const auto semanticsValue = c.attrDouble("semanticsValue");
    bar->setProperty("semanticsValue", semanticsValue ? QString::number(*semanticsValue) : QString());
    const auto value = c.attrDouble("value");
    bar->setProperty("indeterminate", !value.has_value());
    bar->setProperty("value", std::clamp(value.value_or(0), 0.0, 1.0));
}

} // namespace kelvane::ui
