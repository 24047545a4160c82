/*
 * Pushes the per-update attributes of the two destination bars into their skins. The Material bar
 * gets its label behaviour, height, elevation, indicator animation time and colours. The iOS-style
 * tab bar gets its active and inactive colours, icon size, height and top border. Each applyKind
 * writes into the skin returned by skinItem(). The Cupertino bar also overrides destinationRecords
 * to choose which children become tabs.
 */
#include "ui/controls/navigation/navigation_bar_control.h"

#include "core/decode/animation.h"
#include "core/decode/colors.h"
#include "core/decode/borders.h"
#include "core/util/text.h"
#include "ui/element/skin_property.h"
#include <QColor>

#include <chrono>

namespace kelvane::ui {
namespace {

// "alwaysShow" (the default), "alwaysHide" or "onlyShowSelected"; an unknown name counts as absent.
QString labelBehaviorOf(const Control& c)
{
    // Matching ignores case but the canonical spelling is returned, so "ALWAYSHIDE" reaches the
    // skin as "alwaysHide".
    const std::string value = c.attrString("labelBehavior", "");
    for (const char* name : {"alwaysShow", "alwaysHide", "onlyShowSelected"})
        if (text::equalsIgnoreCase(value, name))
            return QString::fromLatin1(name);
    return QStringLiteral("alwaysShow");
}

} // namespace

void NavigationBarControl::applyKind(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* skin = skinItem();
    setSkinProperty(skin, "labelBehavior", labelBehaviorOf(c));
    setSkinProperty(skin, "barHeight", c.attrDouble("height", kHeight));
    setSkinProperty(skin, "elevation", c.attrDouble("elevation", kElevation));
    // duration_cast truncates toward zero to whole milliseconds; without a parsed duration the
    // skin gets kIndicatorMs.
    const auto duration = parseDuration(c, "animationDuration");
    setSkinProperty(skin, "indicatorMs",
                    duration ? int(std::chrono::duration_cast<std::chrono::milliseconds>(*duration).count()) : kIndicatorMs);
    // An absent or unparsable colour reaches the skin as an empty QVariant rather than as a colour
    // value.
    setSkinProperty(skin, "bgColor", optionalColor(parseColor(&t, c, "bgColor")));
    setSkinProperty(skin, "indicatorColor", optionalColor(parseColor(&t, c, "indicatorColor")));
    setSkinProperty(skin, "shadowColor", optionalColor(parseColor(&t, c, "shadowColor")));
}

std::vector<ControlPtr> CupertinoNavigationBarControl::destinationRecords(const ControlViewModel& viewModel) const
{
    std::vector<ControlPtr> out;
    // Any visible child becomes a tab whatever its type, in the order of viewModel.children;
    // hidden children are skipped, so tab positions count visible children only.
    for (const auto& child : viewModel.children)
        if (child->isVisible())
            out.push_back(child);
    return out;
}

void CupertinoNavigationBarControl::applyKind(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* skin = skinItem();
    auto active = parseColor(&t, c, "activeColor");
    // indicatorColor is read only when activeColor is absent or does not parse.
    if (!active)
        active = parseColor(&t, c, "indicatorColor");
    setSkinProperty(skin, "activeColor", optionalColor(active));
    // Without a colour of its own the inactive gray follows the brightness, through a theme change too.
    setSkinProperty(skin, "inactiveColor", optionalColor(parseColor(&t, c, "inactiveColor")));
    // Both grays are sent on every update, whether or not "inactiveColor" is set.
    setSkinProperty(skin, "inactiveLight", QColor::fromRgba(kInactiveLight));
    setSkinProperty(skin, "inactiveDark", QColor::fromRgba(kInactiveDark));
    setSkinProperty(skin, "bgColor", optionalColor(parseColor(&t, c, "bgColor")));
    setSkinProperty(skin, "iconSize", c.attrDouble("iconSize", kIconSize));
    // The height is fixed at kHeight; unlike the Material bar, no "height" attribute is read.
    setSkinProperty(skin, "barHeight", kHeight);
    // "border": its top side draws the bar's upper edge (a hairline by default).
    std::optional<BorderSide> top;
    // Only the top side of a parsed border is used; without a border the width falls back to 0.5
    // and the colour is sent empty.
    if (auto border = parseBorder(&t, c))
        top = border->top;
    setSkinProperty(skin, "borderWidth", top ? top->width : 0.5);
    setSkinProperty(skin, "borderColor", optionalColor(top ? std::optional<Color>(top->color) : std::nullopt));
}

} // namespace kelvane::ui
