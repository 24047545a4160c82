/*
 * Sets up the navigation rail's skin on each update, or shows the unbounded-height error instead
 * when the parent lets the rail grow without limit. heightUnbounded decides the error case and
 * labelTypeOf decides the label mode. applyKind then pushes width, alignment, elevation and
 * colours. It places the "leading" and "trailing" children into two box layouts created once from
 * the skin's holders. Both children are reconciled in one call under stash() and then moved into
 * their boxes.
 */
#include "ui/controls/navigation/navigation_rail_control.h"

#include "core/decode/colors.h"
#include "core/util/text.h"
#include "ui/element/named_children.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

namespace kelvane::ui {
namespace {

constexpr const char* kUnboundedTitle = "Error displaying NavigationRail";
constexpr const char* kUnboundedDetails =
    "Control's height is unbounded. Either set \"expand\" property, set a fixed \"height\" or nest "
    "NavigationRail inside another control with a fixed height.";

// "none", "selected" or "all" (absent or unknown).
QString labelTypeOf(const Control& c)
{
    // "extended" forces "none" whatever "labelType" says; "none" and "selected" match without
    // regard to case, and any other value gives "all".
    if (c.attrBool("extended", false))
        return QStringLiteral("none");
    const std::string value = c.attrString("labelType", "");
    for (const char* name : {"none", "selected"})
        if (text::equalsIgnoreCase(value, name))
            return QString::fromLatin1(name);
    return QStringLiteral("all");
}

} // namespace

// A column (or a view's content column, or a vertical list) lets its children be as tall as they
// like; a rail there needs a height of its own or a share of the column's.
bool NavigationRailControl::heightUnbounded(const Control& c) const
{
    // An explicit "height" or "expand" bounds the rail whatever its parent; a missing parent
    // element or parent record also counts as bounded.
    if (c.attr("height") || c.attr("expand"))
        return false;
    const ControlElement* parent = parentElement();
    if (!parent || !parent->control())
        return false;
    const std::string& type = parent->type();
    if (type == "column" || type == "view")
        return true;
    // A list or grid counts as unbounded only when it is vertical, that is, when "horizontal" is
    // absent or false.
    if (type == "listview" || type == "gridview")
        return !parent->control()->attrBool("horizontal", false);
    return false;
}

void NavigationRailControl::applyKind(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    // The error ends the update: no skin properties are set and no leading or trailing children
    // are reconciled.
    if (heightUnbounded(c))
        return showError(QString::fromLatin1(kUnboundedTitle), QString::fromLatin1(kUnboundedDetails));
    const Theme& t = theme();
    QQuickItem* skin = skinItem();
    const bool extended = c.attrBool("extended", false);
    setSkinProperty(skin, "labelType", labelTypeOf(c));
    setSkinProperty(skin, "extended", extended);
    // Without the width attributes a plain rail gets 80 and an extended one gets 256.
    setSkinProperty(skin, "railWidth", extended ? c.attrDouble("minExtendedWidth", kMinExtendedWidth)
                                                : c.attrDouble("minWidth", kMinWidth));
    // Out-of-range values are clamped, so 3 becomes 1 and -5 becomes -1; an absent value gives -1.
    setSkinProperty(skin, "groupAlignment", std::clamp(c.attrDouble("groupAlignment", -1), -1.0, 1.0));
    setSkinProperty(skin, "elevation", c.attrDouble("elevation", 0));
    setSkinProperty(skin, "bgColor", optionalColor(parseColor(&t, c, "bgColor")));
    setSkinProperty(skin, "indicatorColor", optionalColor(parseColor(&t, c, "indicatorColor")));

    // The leading and trailing elements, reconciled together, each in its slot of the skin.
    if (!m_leading) {
        m_leading = fillingBox(skin->property("leadingHolder").value<QQuickItem*>());
        m_trailing = fillingBox(skin->property("trailingHolder").value<QQuickItem*>());
    }
    const ControlPtr leading = visibleChildNamed(viewModel.children, "leading");
    const ControlPtr trailing = visibleChildNamed(viewModel.children, "trailing");
    std::vector<ControlPtr> records;
    for (const auto& r : {leading, trailing})
        if (r)
            records.push_back(r);
    // Reconciling both records in one call keeps their elements across updates; they are created
    // under stash() and then reparented into the boxes.
    const auto& elements = reconcileChildren(records, stash());
    // Both boxes are emptied first, so a child that has disappeared no longer shows.
    m_leading->setChild(nullptr);
    m_trailing->setChild(nullptr);
    for (const auto& element : elements) {
        // An element whose id matches the leading record's id goes to m_leading; any other element
        // goes to m_trailing.
        BoxLayoutItem* box = element->id() == (leading ? leading->id : "") ? m_leading : m_trailing;
        element->item()->setParentItem(box);
        box->setChild(element->item());
    }
}

} // namespace kelvane::ui
