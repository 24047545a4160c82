/*
 * Drives app bars drawn by a style item (the skin) that exposes leading, title and actions
 * holders. AppBarBase::createItems builds the layout boxes inside those holders. apply then
 * reconciles the child controls, puts each into its slot and decides on an implied leading button.
 * Each subclass chooses which children fill the slots through slotsOf and sets its own skin
 * properties through applyKind, which apply calls last. If the skin cannot be created, createItems
 * returns a bare item and apply then changes nothing.
 */
#include "ui/controls/navigation/app_bar_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "ui/controls/layout/flex_control.h"
#include "ui/controls/navigation/navigation_support.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/flex_layout.h"
#include "ui/page/page_control.h"
#include "ui/page/pagelet_control.h"
#include "ui/page/view_control.h"
#include "ui/style/icon_glyph.h"

namespace kelvane::ui {

AppBarBase::~AppBarBase()
{
    // Relays made by SignalRelay::connect are direct children of the skin; deleting them here ends
    // their callbacks into this element.
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

QQuickItem* AppBarBase::createItems(QQuickItem* parentItem)
{
    m_skin = context().createStyleItem(skinName(), parentItem);
    if (!m_skin)
        return new QQuickItem(parentItem);
    // The hidden stash is where reconcileChildren creates children before apply moves each one
    // into its slot.
    m_stash = new QQuickItem(m_skin);
    m_stash->setVisible(false);
    m_leading = fillingBox(m_skin->property("leadingHolder").value<QQuickItem*>());
    m_title = fillingBox(m_skin->property("titleHolder").value<QQuickItem*>());
    // The title is aligned with Align{-1, 0} rather than centred; centring is left to the skin's
    // centerTitle property.
    m_title->setAlignment(BoxLayoutItem::Align{-1, 0});
    auto* actionsHolder = m_skin->property("actionsHolder").value<QQuickItem*>();
    m_actions = new FlexLayoutItem(actionsHolder);
    m_actions->setAxis(FlexLayoutItem::Axis::horizontal);
    m_actions->setSpacing(0);
    m_actions->setFillsMainAxis(false);
    m_actions->setCrossAlignment(CrossAxisAlignment::center);
    // The actions row follows the holder's height and its own implicit width, so it keeps its
    // content's size instead of filling the holder.
    QObject::connect(actionsHolder, &QQuickItem::heightChanged, m_actions,
                     [this, actionsHolder] { m_actions->setHeight(actionsHolder->height()); });
    QObject::connect(m_actions, &QQuickItem::implicitWidthChanged, m_actions,
                     [this] { m_actions->setWidth(m_actions->implicitWidth()); });
    m_actions->setHeight(actionsHolder->height());
    SignalRelay::connect(m_skin, "impliedLeadingClicked()", [this] { impliedPressed(); });
    return m_skin;
}

void AppBarBase::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const Slots parts = slotsOf(viewModel);

    // The slots' elements, reconciled together, then each in its place.
    std::vector<ControlPtr> records;
    for (const auto& r : {parts.leading, parts.title})
        if (r)
            records.push_back(r);
    records.insert(records.end(), parts.trailing.begin(), parts.trailing.end());
    // The boxes drop their old children before reconciling, so a removed leading or title element
    // is not left in its box.
    m_leading->setChild(nullptr);
    m_title->setChild(nullptr);
    const auto& elements = reconcileChildren(records, m_stash);
    for (const auto& element : elements) {
        // Elements are matched to slots by control id; anything that is neither leading nor title
        // goes into the actions row.
        if (parts.leading && element->id() == parts.leading->id) {
            element->item()->setParentItem(m_leading);
            m_leading->setChild(element->item());
        } else if (parts.title && element->id() == parts.title->id) {
            element->item()->setParentItem(m_title);
            m_title->setChild(element->item());
        } else {
            element->item()->setParentItem(m_actions);
        }
    }
    // Recomputed after every reconcile, because the set of items under m_actions may have changed.
    childHintsChanged();

    // The implied leading button: the drawer's menu first, else back when there is somewhere to go.
    m_implied.clear();
    // A leading button is implied only when no leading child is given and
    // automaticallyImplyLeading is not false; the menu wins over back when both apply.
    if (!parts.leading && c.attrBool("automaticallyImplyLeading", true)) {
        if (impliesMenu() && viewHasStartDrawer())
            m_implied = QStringLiteral("menu");
        else if (viewCanPop())
            m_implied = QStringLiteral("back");
    }
    // A menu uses the "menu" glyph; back uses "arrow_back" when impliesMenu() is true and
    // "arrow_back_ios" otherwise.
    const auto glyph = m_implied.isEmpty() ? std::nullopt
                                           : glyphOf(m_implied == QLatin1String("menu") ? "menu"
                                                     : impliesMenu()                    ? "arrow_back"
                                                                                        : "arrow_back_ios");
    setSkinProperty(m_skin, "hasLeading", parts.leading != nullptr);
    setSkinProperty(m_skin, "impliedIconText", glyph ? glyph->text : QString());
    setSkinProperty(m_skin, "impliedIconFamily", glyph ? glyph->family : QString());
    setSkinProperty(m_skin, "impliedName", m_implied == QLatin1String("menu") ? QStringLiteral("Open navigation menu")
                                           : m_implied.isEmpty()              ? QString()
                                                                              : QStringLiteral("Back"));
    setSkinProperty(m_skin, "hasTitle", parts.title != nullptr);
    setSkinProperty(m_skin, "hasActions", !parts.trailing.empty());
    applyKind(c);
}

void AppBarBase::childHintsChanged()
{
    std::vector<FlexLayoutItem::Entry> entries;
    // Only items currently under m_actions count, so the leading and title elements never enter
    // the row's entries.
    for (const auto& element : children())
        if (element->item() && element->item()->parentItem() == m_actions)
            entries.push_back({element->item(), element->layoutHints()});
    m_actions->setEntries(std::move(entries));
}

// The scaffold the bar stands in: its view's, or its pagelet's.
static ScaffoldItem* scaffoldOf(const ControlElement* bar)
{
    const ControlElement* owner = bar->parentElement();
    if (auto* view = dynamic_cast<const ViewControl*>(owner))
        return view->scaffold();
    if (auto* pagelet = dynamic_cast<const PageletControl*>(owner))
        return pagelet->scaffold();
    return nullptr;
}

// Read from the records, not from the scaffold, which takes the drawer only after the bar is built.
bool AppBarBase::viewHasStartDrawer() const
{
    const ControlElement* owner = parentElement();
    if (!owner || !owner->control())
        return false;
    const bool pagelet = owner->type() == "pagelet";
    // A pagelet's drawer is the visible child named "drawer", a view's is the one named
    // "drawer_start".
    for (const auto& child : childRecords(context().store().state(), *owner->control()))
        if (child->isVisible() && child->type == "navigationdrawer" &&
            child->name == (pagelet ? "drawer" : "drawer_start"))
            return true;
    return false;
}

// A view can be left by a back navigation when another visible view stands below it.
bool AppBarBase::viewCanPop() const
{
    const ControlElement* view = parentElement();
    // Only a control of type "view" can pop; a bar under a pagelet never shows back.
    if (!view || !view->control() || view->type() != "view")
        return false;
    const ControlPtr page = context().store().state().get("page");
    if (!page)
        return false;
    for (const auto& child : childRecords(context().store().state(), *page)) {
        if (!child->isVisible() || child->type != "view")
            continue;
        // Only the first visible view is checked: true unless it is this bar's own view, so a bar
        // on the second of two stacked views shows back.
        return child->id != view->id(); // the first visible view has nothing below it
    }
    return false;
}

void AppBarBase::impliedPressed()
{
    if (m_implied == QLatin1String("menu")) {
        if (ScaffoldItem* scaffold = scaffoldOf(this))
            scaffold->openDrawer(ScaffoldItem::Drawer::start);
    } else if (m_implied == QLatin1String("back")) {
        // Walks up to the nearest PageControl ancestor; with none, the press does nothing.
        for (ControlElement* e = parentElement(); e; e = e->parentElement())
            if (auto* page = dynamic_cast<PageControl*>(e)) {
                page->navigateBack();
                return;
            }
    }
}

AppBarBase::Slots AppBarControl::slotsOf(const ControlViewModel& viewModel) const
{
    // Children without a name count as actions as well as those named "action"; a child named
    // "leading" or "title" is kept out of the actions.
    Slots s{visibleChildNamed(viewModel.children, "leading"), visibleChildNamed(viewModel.children, "title"), {}};
    // The actions: the children named "action", and those of a list (sent without a name).
    for (const auto& child : viewModel.children)
        if (child->isVisible() && (!child->name || child->name->empty() || child->name == "action"))
            s.trailing.push_back(child);
    return s;
}

void AppBarControl::applyKind(const Control& c)
{
    const Theme& t = theme();
    QQuickItem* skin = this->skin();
    setSkinProperty(skin, "barHeight", c.attrDouble("toolbarHeight", kToolbarHeight));
    setSkinProperty(skin, "centerTitle", c.attrBool("centerTitle", false));
    setSkinProperty(skin, "leadingWidth", c.attrDouble("leadingWidth", 56));
    setSkinProperty(skin, "titleSpacing", c.attrDouble("titleSpacing", 16));
    setSkinProperty(skin, "elevation", c.attrDouble("elevation", 0));
    setSkinProperty(skin, "transparent", c.attrBool("forceMaterialTransparency", false));
    // Opacity is clamped to 0..1, so 1.5 becomes 1.
    setSkinProperty(skin, "toolbarOpacity", std::clamp(c.attrDouble("toolbarOpacity", 1), 0.0, 1.0));
    setSkinProperty(skin, "bgColor", optionalColor(parseColor(&t, c, "bgcolor")));
    setSkinProperty(skin, "fgColor", optionalColor(parseColor(&t, c, "color")));
    setSkinProperty(skin, "shadowColor", optionalColor(parseColor(&t, c, "shadowColor")));
    setSkinProperty(skin, "isSecondary", c.attrBool("isSecondary", false));
    setSkinProperty(skin, "elevationOnScroll", c.attrDouble("elevationOnScroll", kElevationOnScroll));
    watchScrolling();
}

// The scroll connection uses the skin as context rather than this element, so it is cut here
// explicitly.
AppBarControl::~AppBarControl() { QObject::disconnect(m_scrollWatch); }

void AppBarControl::watchScrolling()
{
    auto* view = dynamic_cast<ViewControl*>(parentElement());
    // Connects at most once, and only when the parent is a view that has content; later applies
    // find m_scrollWatch set and return.
    if (m_scrollWatch || !view || !view->content())
        return;
    FlexLayoutItem* content = view->content();
    m_scrollWatch = QObject::connect(content, &ScrollingItem::scrollOffsetChanged, skin(), [this, content] {
        if (skin())
            setSkinProperty(skin(), "scrolledUnder", content->scrollOffset() > 0);
    });
}

AppBarBase::Slots CupertinoAppBarControl::slotsOf(const ControlViewModel& viewModel) const
{
    Slots s;
    s.leading = visibleChildNamed(viewModel.children, "leading");
    s.title = visibleChildNamed(viewModel.children, "title");
    // Cupertino bars also accept "middle" as the title when no child is named "title".
    if (!s.title)
        s.title = visibleChildNamed(viewModel.children, "middle");
    for (const auto& child : viewModel.children)
        if (child->isVisible() && (!child->name || child->name->empty() || child->name == "trailing" ||
                                   child->name == "action"))
            s.trailing.push_back(child);
    return s;
}

void CupertinoAppBarControl::applyKind(const Control& c)
{
    const Theme& t = theme();
    QQuickItem* skin = this->skin();
    const bool large = c.attrBool("large", false);
    setSkinProperty(skin, "large", large);
    // A large bar adds the large title's height to the base height.
    setSkinProperty(skin, "barHeight", kHeight + (large ? kLargeTitleHeight : 0));
    setSkinProperty(skin, "previousPageTitle", QString::fromStdString(c.attrString("previousPageTitle", "")));
    setSkinProperty(skin, "bgColor", optionalColor(parseColor(&t, c, "bgcolor")));
    std::optional<BorderSide> bottom;
    if (auto border = parseBorder(&t, c))
        bottom = border->bottom;
    // Only the border's bottom side is used; with no border the skin gets a width of 0.5 and no
    // colour.
    setSkinProperty(skin, "borderWidth", bottom ? bottom->width : 0.5);
    setSkinProperty(skin, "borderColor", optionalColor(bottom ? std::optional<Color>(bottom->color) : std::nullopt));
    const std::string brightness = c.attrString("brightness", "");
    // Only "light" and "dark" reach the skin; any other value is sent as an empty string.
    setSkinProperty(skin, "brightness", QString::fromStdString(brightness == "light" || brightness == "dark" ? brightness : ""));
}

} // namespace kelvane::ui
