/*
 * Fills its bounding rectangle with one colour through the scene graph's rectangle node, creating
 * the node on the first update and reusing it after that.
 */
#include "ui/items/fill_item.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

namespace kelvane::ui {

FillItem::FillItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void FillItem::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

QSGNode* FillItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGRectangleNode*>(old);
    if (!node)
        node = window()->createRectangleNode();
    // The rectangle and colour are set on every update, so both size changes and colour changes
    // are picked up.
    node->setRect(boundingRect());
    node->setColor(m_color);
    return node;
}

} // namespace kelvane::ui
