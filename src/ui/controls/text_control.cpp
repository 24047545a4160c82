#include "controls/text_control.h"

#include "controls/qt_values.h"
#include "decode/colors.h"

#include <QFont>

namespace kelvane::ui {

QQuickItem* TextControl::createItems(QQuickItem* parentItem)
{
    return context().createStyleItem(QStringLiteral("Label"), parentItem);
}

void TextControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* label = item();
    label->setProperty("text", QString::fromStdString(c.attrString("value", "")));
    const Color fallback = t.color(ColorRole::onSurface).value_or(Color::fromArgb(0xFF000000));
    label->setProperty("color", toQColor(parseColor(&t, c.attrString("color", ""), fallback)));
    QFont font = label->property("font").value<QFont>();
    font.setPixelSize(int(c.attrDouble("size", 14)));
    font.setItalic(c.attrBool("italic", false));
    const std::string weight = c.attrString("weight", "");
    font.setWeight(weight == "bold" || weight == "w700" ? QFont::Bold
                   : weight == "w500"                  ? QFont::Medium
                   : weight == "w600"                  ? QFont::DemiBold
                                                       : QFont::Normal);
    label->setProperty("font", font);
    const bool noWrap = c.attrBool("noWrap", false);
    label->setProperty("wrapMode", noWrap ? 0 /* NoWrap */ : 1 /* WordWrap */);
}

} // namespace kelvane::ui
