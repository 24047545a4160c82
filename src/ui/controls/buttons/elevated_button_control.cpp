#include "ui/controls/buttons/elevated_button_control.h"

#include "core/decode/colors.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {

QQuickItem* ElevatedButtonControl::createItems(QQuickItem* parentItem)
{
    QQuickItem* button = context().createStyleItem(QStringLiteral("ElevatedButton"), parentItem);
    if (button) {
        SignalRelay::connect(button, "clicked()", [this] { sendEvent("click"); });
        SignalRelay::connect(button, "pressAndHold()", [this] {
            if (control() && control()->attrBool("onLongPress", false))
                sendEvent("long_press");
        });
    }
    return button;
}

void ElevatedButtonControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* button = item();
    setSkinProperty(button, "text", QString::fromStdString(c.attrString("text", "")));
    ColorRole fill = ColorRole::surfaceContainerLow;
    ColorRole label = ColorRole::primary;
    double elevation = 1;
    if (c.type == "filledbutton") {
        fill = ColorRole::primary;
        label = ColorRole::onPrimary;
        elevation = 0;
    } else if (c.type == "filledtonalbutton") {
        fill = ColorRole::secondaryContainer;
        label = ColorRole::onSecondaryContainer;
        elevation = 0;
    }
    const Color fillColor = parseColor(&t, c.attrString("bgcolor", ""), t.color(fill).value_or(Color{}));
    const Color labelColor = parseColor(&t, c.attrString("color", ""), t.color(label).value_or(Color{}));
    setSkinProperty(button, "fillColor", toQColor(fillColor));
    setSkinProperty(button, "labelColor", toQColor(labelColor));
    setSkinProperty(button, "elevation", elevation);
}

} // namespace kelvane::ui
