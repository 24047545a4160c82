/*
 * Creates or updates the Tooltip skin over a host item and writes each skin property from the
 * Tooltip, with a fallback wherever a field is unset. The caller keeps the QPointer slot between
 * calls, so the same skin is reused. An absent or empty tooltip, or a null host, deletes the skin
 * instead.
 */
#include "ui/element/tooltip_item.h"

#include "ui/element/element_context.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {
constexpr double kTooltipFontSize = 12;
} // namespace

void showTooltip(ElementContext& context, const Theme& theme, QQuickItem* host, QPointer<QQuickItem>& slot,
                 const std::optional<Tooltip>& tooltip)
{
    if (!tooltip || tooltip->message.empty() || !host) {
        // Deleting an empty slot is a no-op, and the QPointer clears itself once the skin is
        // destroyed.
        delete slot.data();
        return;
    }
    if (!slot) {
        slot = context.createStyleItem(QStringLiteral("Tooltip"), host);
        if (slot) // the host's node for assistive technology reads it by this name
            slot->setObjectName(QLatin1String(kTooltipObjectName));
    }
    // If the skin cannot be created, nothing else is written.
    if (!slot)
        return;
    const bool dark = theme.brightness == Brightness::dark;
    QQuickItem* t = slot;
    setSkinProperty(t, "message", QString::fromStdString(tooltip->message));
    if (tooltip->decoration && tooltip->decoration->color)
        setSkinProperty(t, "backgroundColor", toQColor(*tooltip->decoration->color));
    double radius = 4;
    // Only the top-left corner's x radius is read, so uneven corners become one uniform radius.
    if (tooltip->decoration && tooltip->decoration->borderRadius)
        radius = tooltip->decoration->borderRadius->topLeft.x;
    setSkinProperty(t, "radius", radius);
    const auto& style = tooltip->textStyle;
    // Without a text color the text contrasts with the theme: black when the theme is dark, white
    // otherwise.
    setSkinProperty(t, "textColor", style && style->color ? toQColor(*style->color) : QColor(dark ? Qt::black : Qt::white));
    setSkinProperty(t, "fontSize", style && style->fontSize ? *style->fontSize : kTooltipFontSize);
    const EdgeInsets padding = tooltip->padding.value_or(EdgeInsets::all(4));
    setSkinProperty(t, "paddingLeft", padding.left);
    setSkinProperty(t, "paddingTop", padding.top);
    setSkinProperty(t, "paddingRight", padding.right);
    setSkinProperty(t, "paddingBottom", padding.bottom);
    setSkinProperty(t, "minHeight", tooltip->height.value_or(0));
    setSkinProperty(t, "verticalOffset", tooltip->verticalOffset.value_or(24));
    setSkinProperty(t, "preferBelow", tooltip->preferBelow.value_or(true));
    // duration_cast truncates toward zero, so 1.9 ms becomes 1. An unset wait is 0 ms and an unset
    // show time is 1500 ms.
    auto ms = [](const std::optional<Duration>& d, int fallback) {
        return d ? int(std::chrono::duration_cast<std::chrono::milliseconds>(*d).count()) : fallback;
    };
    setSkinProperty(t, "waitMs", ms(tooltip->waitDuration, 0));
    setSkinProperty(t, "showMs", ms(tooltip->showDuration, 1500));
    // Any trigger mode other than the three checked below stays "hover".
    QString trigger = QStringLiteral("hover");
    if (tooltip->triggerMode == TooltipTriggerMode::tap)
        trigger = QStringLiteral("tap");
    else if (tooltip->triggerMode == TooltipTriggerMode::longPress)
        trigger = QStringLiteral("longpress");
    else if (tooltip->triggerMode == TooltipTriggerMode::manual)
        trigger = QStringLiteral("manual");
    setSkinProperty(t, "triggerMode", trigger);
}

} // namespace kelvane::ui
