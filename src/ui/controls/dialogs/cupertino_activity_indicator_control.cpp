/*
 * Builds the "CupertinoActivityIndicator" skin and copies "radius", "animating" (default true) and
 * "color" (default onSurfaceVariant) to it.
 */
#include "ui/controls/dialogs/cupertino_activity_indicator_control.h"

#include "core/decode/colors.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {
constexpr double kDefaultRadius = 10;
} // namespace

QQuickItem* CupertinoActivityIndicatorControl::createItems(QQuickItem* parentItem)
{
    m_skin = context().createStyleItem(QStringLiteral("CupertinoActivityIndicator"), parentItem);
    return m_skin;
}

void CupertinoActivityIndicatorControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const double radius = c.attrDouble("radius", kDefaultRadius);
    // A zero or negative radius falls back to 10.
    setSkinProperty(m_skin, "radius", radius > 0 ? radius : kDefaultRadius);
    setSkinProperty(m_skin, "animating", c.attrBool("animating", true));
    setSkinProperty(m_skin, "color", toQColor(parseColor(&theme(), c, "color").value_or(themeRole(*this, ColorRole::onSurfaceVariant))));
}

} // namespace kelvane::ui
