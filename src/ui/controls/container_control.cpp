#include "controls/container_control.h"

#include "controls/qt_values.h"
#include "decode/colors.h"
#include "decode/geometry.h"
#include "layout/box_layout.h"

namespace kelvane::ui {

ControlPtr firstVisibleChild(const std::vector<ControlPtr>& children)
{
    for (const auto& child : children)
        if (child->isVisible())
            return child;
    return nullptr;
}

QQuickItem* ContainerControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_surface = context().createStyleItem(QStringLiteral("Surface"), m_box);
    if (m_surface) {
        // The fill spans the whole box, behind the child.
        m_surface->setZ(-1);
        QObject::connect(m_box, &QQuickItem::widthChanged, m_surface, [this] { m_surface->setWidth(m_box->width()); });
        QObject::connect(m_box, &QQuickItem::heightChanged, m_surface, [this] { m_surface->setHeight(m_box->height()); });
    }
    return m_box;
}

void ContainerControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    if (m_surface) {
        m_surface->setProperty("color", toQColor(parseColor(&t, c.attrString("bgcolor", ""), Color::fromArgb(0))));
        m_surface->setProperty("radius", c.attrDouble("borderRadius", 0));
    }
    BoxLayoutItem::Padding padding;
    if (auto insets = parseEdgeInsets(c, "padding"))
        padding = {insets->left, insets->top, insets->right, insets->bottom};
    m_box->setPadding(padding);
    if (auto alignment = parseAlignment(c, "alignment"))
        m_box->setAlignment(BoxLayoutItem::Align{alignment->x, alignment->y});
    else
        m_box->setAlignment(std::nullopt);
    m_box->setFixedSize(c.attrDouble("width"), c.attrDouble("height"));

    auto content = firstVisibleChild(viewModel.children);
    const auto& children = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, m_box);
    m_box->setChild(children.empty() ? nullptr : children.front()->item());
}

} // namespace kelvane::ui
