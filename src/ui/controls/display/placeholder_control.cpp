#include "ui/controls/display/placeholder_control.h"

#include "core/decode/colors.h"
#include "ui/controls/layout/container_control.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"

#include <QQuickItem>

namespace kelvane::ui {
namespace {
constexpr double kFallbackSize = 400;
constexpr Color kDefaultColor = Color::fromArgb(0xFF455A64); // blue grey 700
constexpr double kDefaultStrokeWidth = 2;
} // namespace

QQuickItem* PlaceholderControl::createItems(QQuickItem* parentItem)
{
    // The cross is the box's fill; the child, when there is one, sits over it at the box's size.
    m_box = new BoxLayoutItem(parentItem);
    m_cross = context().createStyleItem(QStringLiteral("Placeholder"), m_box);
    if (m_cross) {
        m_cross->setZ(-1);
        QObject::connect(m_box, &QQuickItem::widthChanged, m_cross, [this] { m_cross->setWidth(m_box->width()); });
        QObject::connect(m_box, &QQuickItem::heightChanged, m_cross, [this] { m_cross->setHeight(m_box->height()); });
    }
    return m_box;
}

void PlaceholderControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const auto content = firstVisibleChild(viewModel.children);
    const auto& children =
        reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, m_box);
    QQuickItem* child = children.empty() ? nullptr : children.front()->item();
    m_box->setChild(child);
    if (!m_cross)
        return;
    setSkinProperty(m_cross, "lineColor", toQColor(parseColor(&t, c.attrString("color", ""), kDefaultColor)));
    setSkinProperty(m_cross, "strokeWidth", c.attrDouble("strokeWidth", kDefaultStrokeWidth));
    // Without a child the box takes the fallback size, which the cross reports as its own.
    const double fallbackWidth = c.attrDouble("fallbackWidth", kFallbackSize);
    const double fallbackHeight = c.attrDouble("fallbackHeight", kFallbackSize);
    if (child)
        m_box->setFixedSize(std::nullopt, std::nullopt);
    else
        m_box->setFixedSize(fallbackWidth, fallbackHeight);
}

} // namespace kelvane::ui
