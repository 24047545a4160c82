/*
 * Builds the bottom bar's skin, places its one "content" element in a filling box and keeps a
 * notch cut over the view's floating button. apply copies padding, height, elevation and colours
 * to the skin and records whether the shape asks for a notch. watchFab finds the view's visible
 * child named "fab" and subscribes to its geometry, and updateNotch maps that button into the
 * bar's coordinates to set the notch's centre and radius. Changes to the bar's width or y, to the
 * button's position or size, and to the scaffold's children all lead back to updateNotch, so the
 * notch follows the button between applies.
 */
#include "ui/controls/navigation/bottom_app_bar_control.h"

#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/controls/navigation/navigation_support.h"
#include "ui/element/named_children.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"
#include "ui/page/view_control.h"

namespace kelvane::ui {
namespace {
// The padding used when "padding" yields no value.
constexpr EdgeInsets kPadding{16, 12, 16, 12};
} // namespace

BottomAppBarControl::~BottomAppBarControl() = default;

QQuickItem* BottomAppBarControl::createItems(QQuickItem* parentItem)
{
    // Without a skin a bare item is returned, and apply and updateNotch then return early on the
    // null m_skin.
    m_skin = context().createStyleItem(QStringLiteral("BottomAppBar"), parentItem);
    if (!m_skin)
        return new QQuickItem(parentItem);
    m_content = fillingBox(m_skin->property("holder").value<QQuickItem*>());
    m_content->setAlignment(std::nullopt); // the content fills the bar inside its padding
    // A change in width or y moves the bar relative to the button, so the notch centre must be
    // recomputed.
    QObject::connect(m_skin, &QQuickItem::widthChanged, m_skin, [this] { updateNotch(); });
    QObject::connect(m_skin, &QQuickItem::yChanged, m_skin, [this] { updateNotch(); });
    // The view's floating button is built beside the bar, after it or later: the scaffold hears of it.
    if (auto* view = dynamic_cast<ViewControl*>(parentElement()); view && view->scaffold())
        QObject::connect(view->scaffold(), &QQuickItem::childrenChanged, m_skin, [this] {
            // watchFab runs first, so a button built after the bar is subscribed to before the
            // notch is placed.
            watchFab();
            updateNotch();
        });
    return m_skin;
}

void BottomAppBarControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const ControlPtr content = visibleChildNamed(viewModel.children, "content");
    // At most one element is reconciled; when there is no visible "content" child the empty list
    // clears the box.
    const auto& elements = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{},
                                             m_content);
    m_content->setChild(elements.empty() ? nullptr : elements.front()->item());

    const EdgeInsets padding = parseEdgeInsets(c, "padding").value_or(kPadding);
    setSkinProperty(m_skin, "leftPadding", padding.left);
    setSkinProperty(m_skin, "topPadding", padding.top);
    setSkinProperty(m_skin, "rightPadding", padding.right);
    setSkinProperty(m_skin, "bottomPadding", padding.bottom);
    setSkinProperty(m_skin, "barHeight", c.attrDouble("height", kHeight));
    setSkinProperty(m_skin, "elevation", c.attrDouble("elevation", 0));
    setSkinProperty(m_skin, "bgColor", optionalColor(parseColor(&t, c, "bgColor")));
    setSkinProperty(m_skin, "shadowColor", optionalColor(parseColor(&t, c, "shadowColor")));
    // Any clipBehavior other than "none" turns clipping on.
    setSkinProperty(m_skin, "clip", c.attrString("clipBehavior", "none") != "none");
    // The notch shows what is behind the bar: the view's own colour, else the theme's.
    std::optional<Color> pageColor;
    // Outside a view, or for a view without a control, pageColor stays empty.
    if (auto* view = dynamic_cast<ViewControl*>(parentElement()); view && view->control())
        pageColor = parseColor(&t, *view->control(), "bgcolor");
    setSkinProperty(m_skin, "pageColor", optionalColor(pageColor));
    // The two shapes' names are matched exactly.
    const std::string shape = c.attrString("shape", "");
    m_notched = shape == "circular" || shape == "auto";
    // The margin defaults to kNotchMargin, 4.
    m_notchMargin = c.attrDouble("notchMargin", kNotchMargin);
    // Called here too because the button may already exist when the bar applies, with no scaffold
    // change to come.
    watchFab();
    updateNotch();
}

// The view's floating button: its child named "fab", built in the view's scaffold.
void BottomAppBarControl::watchFab()
{
    QQuickItem* fab = nullptr;
    // The loop does not stop at the first match: the last visible "fab" record with a built
    // element wins.
    if (auto* view = dynamic_cast<ViewControl*>(parentElement()); view && view->control())
        for (const auto& child : childRecords(context().store().state(), *view->control()))
            if (child->isVisible() && child->name == "fab")
                if (ControlElement* element = view->slotElement(child->id))
                    fab = element->item();
    // The same button is already connected; connecting again would call updateNotch twice per
    // change.
    if (fab == m_watchedFab)
        return;
    m_watchedFab = fab;
    // With no button, m_watchedFab is now null and the next updateNotch hides the notch.
    if (!fab)
        return;
    // The connections use m_skin as context, so they end when the skin is destroyed.
    for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged, &QQuickItem::heightChanged})
        QObject::connect(fab, signal, m_skin, [this] { updateNotch(); });
}

void BottomAppBarControl::updateNotch()
{
    if (!m_skin)
        return;
    // m_watchedFab is a QPointer and becomes null when the button is destroyed, so the next update
    // searches again.
    if (!m_watchedFab)
        watchFab();
    QQuickItem* fab = m_watchedFab;
    bool shown = false;
    // A non-notched shape, a missing or hidden button, or one of zero width leaves shown false.
    if (m_notched && fab && fab->isVisible() && fab->width() > 0) {
        const QRectF r = m_skin->mapRectFromItem(fab, QRectF(0, 0, fab->width(), fab->height()));
        // Docked: the button stands across the bar's top edge.
        if (r.top() < 0 && r.bottom() > 0) {
            shown = true;
            setSkinProperty(m_skin, "notchX", r.center().x());
            setSkinProperty(m_skin, "notchY", r.center().y());
            // The radius covers the larger side plus the margin: a 56 × 56 button with margin 4
            // gives 28 + 4 = 32.
            setSkinProperty(m_skin, "notchRadius", std::max(r.width(), r.height()) / 2 + m_notchMargin);
        }
    }
    // Written on every call, so the notch hides as soon as the button leaves the edge; the last
    // position values stay in the skin.
    setSkinProperty(m_skin, "notched", shown);
}

} // namespace kelvane::ui
