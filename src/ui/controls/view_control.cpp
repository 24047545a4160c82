/*
 * Builds one screen's items: an optional themed "Surface" item holding a padded box whose only
 * child is a flex column that fills its main axis. apply sets the surface colour, the box padding
 * and the column's spacing and alignments, then reconciles the view model's children and places
 * them into the column.
 */
#include "controls/view_control.h"

#include "controls/flex_control.h"
#include "controls/qt_values.h"
#include "decode/colors.h"
#include "decode/geometry.h"
#include "layout/box_layout.h"
#include "layout/flex_layout.h"

namespace kelvane::ui {
namespace {
constexpr double kDefaultViewPadding = 10; // logical pixels on every side
constexpr double kDefaultViewSpacing = 10;
} // namespace

QQuickItem* ViewControl::createItems(QQuickItem* parentItem)
{
    m_surface = context().createStyleItem(QStringLiteral("Surface"), parentItem);
    // Without a "Surface" style item a plain item becomes the root, and no background colour is
    // ever set on it.
    QQuickItem* root = m_surface ? m_surface : new QQuickItem(parentItem);
    m_box = new BoxLayoutItem(root);
    m_column = new FlexLayoutItem(m_box);
    m_column->setFillsMainAxis(true);
    m_box->setChild(m_column);
    // The box follows the root only when the root's width or height changes, so it keeps its own
    // size until the root first resizes.
    auto fit = [this, root] { m_box->setSize(root->size()); };
    QObject::connect(root, &QQuickItem::widthChanged, m_box, fit);
    QObject::connect(root, &QQuickItem::heightChanged, m_box, fit);
    return root;
}

void ViewControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    if (m_surface)
        m_surface->setProperty("color", toQColor(parseColor(&t, c.attrString("bgcolor", ""), Color::fromArgb(0))));
    // Without a parsable "padding" the content sits 10 logical pixels in from each side.
    BoxLayoutItem::Padding padding{kDefaultViewPadding, kDefaultViewPadding, kDefaultViewPadding, kDefaultViewPadding};
    if (auto insets = parseEdgeInsets(c, "padding"))
        padding = {insets->left, insets->top, insets->right, insets->bottom};
    m_box->setPadding(padding);
    m_column->setSpacing(c.attrDouble("spacing", kDefaultViewSpacing));
    m_column->setMainAlignment(parseMainAxisAlignment(c, "verticalAlignment"));
    m_column->setCrossAlignment(parseCrossAxisAlignment(c, "horizontalAlignment"));
    placeChildren(*m_column, reconcileChildren(viewModel.children, m_column));
}

} // namespace kelvane::ui
