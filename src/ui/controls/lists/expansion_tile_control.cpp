/*
 * Turns a list tile into one that opens to show its "controls" children in a vertical column under
 * the header. skinCreated builds a padded, aligned box around that column inside the skin's
 * controls holder. apply sets the open state once from "initiallyExpanded", then either shows an
 * error box or runs the base apply, which calls back into otherChildren, placeOtherChildren,
 * slotLooks and applyKind. tapped flips m_expanded, writes it to the skin and re-applies, so
 * colours, shape and the kept controls follow the new state. When the skin reports "collapsed()",
 * a re-apply drops the controls that maintainState does not keep.
 */
#include "ui/controls/lists/expansion_tile_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/flex_layout.h"

namespace kelvane::ui {
namespace {
// Sent to the skin as "durationMs" on every applyKind.
constexpr int kExpandMs = 200; // the expand and collapse animation
// Messages for the error box that apply shows in place of the tile. When both conditions hold, the
// missing-title message wins.
constexpr const char* kTitleMissing = "ExpansionTile.title must be provided and visible";
constexpr const char* kBaselineUnsupported =
    "CrossAxisAlignment.baseline is not supported since the expanded controls are aligned in a column, not a row. "
    "Try aligning the controls differently.";

// Lower-cases byte by byte through unsigned char, so attribute values compare without regard to
// case; for example "HardEdge" becomes "hardedge".
std::string lower(std::string s)
{
    for (char& ch : s)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Maps an already lower-cased name to the column's cross alignment, and anything unknown falls
// back to center. "baseline" never gets here, because apply shows an error for it before applyKind
// runs.
CrossAxisAlignment crossAlignment(const std::string& name)
{
    if (name == "start")
        return CrossAxisAlignment::start;
    if (name == "end")
        return CrossAxisAlignment::end;
    if (name == "stretch")
        return CrossAxisAlignment::stretch;
    return CrossAxisAlignment::center;
}
} // namespace

// Runs after the list tile's base has built the slot boxes. It adds a box around the controls that
// follows its holder's size, and inside it a vertical column with no spacing that does not fill
// its main axis.
void ExpansionTileControl::skinCreated()
{
    ListTileControl::skinCreated();
    // The controls' column, inside a box that pads and aligns it.
    auto* holder = m_skin->property("controlsHolder").value<QQuickItem*>();
    m_controlsBox = new BoxLayoutItem(holder);
    QObject::connect(holder, &QQuickItem::widthChanged, m_controlsBox,
                     [box = m_controlsBox, holder] { box->setWidth(holder->width()); });
    QObject::connect(holder, &QQuickItem::heightChanged, m_controlsBox,
                     [box = m_controlsBox, holder] { box->setHeight(holder->height()); });
    m_column = new FlexLayoutItem(m_controlsBox);
    m_column->setAxis(FlexLayoutItem::Axis::vertical);
    m_column->setSpacing(0);
    m_column->setFillsMainAxis(false);
    m_controlsBox->setChild(m_column);
    // Controls not kept while collapsed go once the collapse has finished.
    SignalRelay::connect(m_skin, "collapsed()", [this] {
        // Only a tile that is still collapsed when the animation ends re-applies. If it was
        // reopened in the meantime, m_expanded is true and the controls stay. The re-apply lets
        // otherChildren decide again now that the collapse is over.
        if (!m_expanded && control() && !control()->attrBool("maintainState", false))
            applyPending();
    });
}

void ExpansionTileControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    // Only the first apply reads "initiallyExpanded"; after that the open state changes only
    // through tapped.
    if (!m_initialised) {
        m_initialised = true;
        m_expanded = c.attrBool("initiallyExpanded", false);
        // Open from the start: no animation.
        setSkinProperty(m_skin, "expanded", m_expanded);
        // animate turns on only after the first expanded value is written, so later toggles are
        // animated.
        setSkinProperty(m_skin, "animate", true);
    }
    // The error box takes the controls away: the column forgets them first.
    const bool noTitle = !visibleChildNamed(viewModel.children, "title");
    if (noTitle || lower(c.attrString("crossAxisAlignment", "")) == "baseline") {
        m_shown.clear();
        childHintsChanged();
        // Returning here skips the base apply, so no slots, looks or applyKind run while the error
        // shows.
        return showError(std::string(noTitle ? kTitleMissing : kBaselineUnsupported));
    }
    // Hides a previous error box, if there is one, before the tile is rebuilt.
    showError(std::nullopt);
    ListTileControl::apply(viewModel);
}

// Starts from the list tile's looks. Unless the tile is disabled, it replaces the title's text
// colour and both side icon colours according to the open state. A disabled tile keeps the base's
// disabled colours.
std::map<std::string, ChildLook> ExpansionTileControl::slotLooks(const ControlViewModel& viewModel) const
{
    auto looks = ListTileControl::slotLooks(viewModel);
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    if (isDisabled())
        return looks;
    // Open: the title in on-surface and the icons in primary; collapsed: on-surface and
    // on-surface-variant — or the tile's own colours for each state.
    const Color text = m_expanded ? parseColor(&t, c, "textColor").value_or(themeRole(*this, ColorRole::onSurface))
                                  : parseColor(&t, c, "collapsedTextColor").value_or(themeRole(*this, ColorRole::onSurface));
    const Color icon = m_expanded
                           ? parseColor(&t, c, "iconColor").value_or(themeRole(*this, ColorRole::primary))
                           : parseColor(&t, c, "collapsedIconColor").value_or(themeRole(*this, ColorRole::onSurfaceVariant));
    looks["title"].text->color = text;
    looks["leading"].iconColor = icon;
    looks["trailing"].iconColor = icon;
    return looks;
}

// Runs at the end of every apply that shows no error. It comes after the list tile's own
// applyKind, so "tilePadding" and "minTileHeight" override the button paddings and least height
// the base has just set. Without them, the base values stay.
void ExpansionTileControl::applyKind(const ControlViewModel& viewModel)
{
    ListTileControl::applyKind(viewModel);
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    setSkinProperty(m_skin, "durationMs", kExpandMs);
    setSkinProperty(m_skin, "expanded", m_expanded);
    // A disabled tile wins over the open state and gets on-surface at 38% opacity. Otherwise the
    // arrow takes the same colours slotLooks gives the icons.
    const Color arrow = isDisabled() ? themeRole(*this, ColorRole::onSurface).withOpacity(0.38)
                        : m_expanded ? parseColor(&t, c, "iconColor").value_or(themeRole(*this, ColorRole::primary))
                                     : parseColor(&t, c, "collapsedIconColor").value_or(themeRole(*this, ColorRole::onSurfaceVariant));
    setSkinProperty(m_skin, "arrowColor", toQColor(arrow));
    const auto fill = m_expanded ? parseColor(&t, c, "bgColor") : parseColor(&t, c, "collapsedBgColor");
    // With no colour for the current state, the fill is an ARGB value of 0, which is fully
    // transparent.
    setSkinProperty(m_skin, "fillColor", toQColor(fill.value_or(Color::fromArgb(0))));
    const auto shape = m_expanded ? parseOutlinedBorder(c, "shape") : parseOutlinedBorder(c, "collapsedShape");
    // A negative radius is clamped to 0, and no shape for the current state means square corners.
    setSkinProperty(m_skin, "shapeRadius", shape ? std::max(0.0, radiusOf(*shape)) : 0.0);
    // The header's own fill stays clear: the tile's fill is under the header and the controls.
    setSkinProperty(m_button, "fillColor", QColor(Qt::transparent));
    // Any clipBehavior except "none", in any letter case, clips the body. When the attribute is
    // unset it counts as "hardedge", so the body clips.
    setSkinProperty(m_skin, "clipBody", lower(c.attrString("clipBehavior", "hardedge")) != "none");
    if (auto padding = parseEdgeInsets(c, "tilePadding")) {
        setSkinProperty(m_button, "leftPadding", padding->left);
        setSkinProperty(m_button, "topPadding", padding->top);
        setSkinProperty(m_button, "rightPadding", padding->right);
        setSkinProperty(m_button, "bottomPadding", padding->bottom);
    }
    if (auto height = c.attrDouble("minTileHeight"))
        setSkinProperty(m_button, "minHeight", *height);
    const EdgeInsets controlsPadding = parseEdgeInsets(c, "controlsPadding").value_or(EdgeInsets{});
    m_controlsBox->setPadding({controlsPadding.left, controlsPadding.top, controlsPadding.right, controlsPadding.bottom});
    // The column of controls sits in the middle unless "expandedAlignment" says otherwise.
    const auto alignment = parseAlignment(c, "expandedAlignment");
    // Each missing component of the alignment is 0; a given alignment passes its x and y through
    // unchanged.
    m_controlsBox->setAlignment(BoxLayoutItem::Align{alignment ? alignment->x : 0, alignment ? alignment->y : 0});
    // A value that is not start, end or stretch gives center.
    m_column->setCrossAlignment(crossAlignment(lower(c.attrString("crossAxisAlignment", "center"))));
}

// The progress read is why the "collapsed()" relay must re-apply. Until it does, a collapsing tile
// still counts as keeping its controls, and an empty result is what makes the reconcile remove
// them.
std::vector<ControlPtr> ExpansionTileControl::otherChildren(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    // Collapsed and not kept: the controls go once the arrow is back (the collapse shows them
    // closing), or at once when nothing is open.
    const bool keep = m_expanded || c.attrBool("maintainState", false) ||
                      (m_skin && m_skin->property("progress").toDouble() > 0);
    return keep ? visibleChildrenNamed(viewModel.children, "controls") : std::vector<ControlPtr>{};
}

// Receives the reconciled elements that fill no slot, which are the kept controls. It reparents
// them into the column in order and rebuilds the column's entries, then places or parks the arrow.
void ExpansionTileControl::placeOtherChildren(const std::vector<ControlElement*>& others)
{
    m_shown = others;
    for (ControlElement* e : others)
        e->item()->setParentItem(m_column);
    childHintsChanged();
    // The arrow takes the trailing slot (or the leading one, by "affinity") when that is empty.
    const Control* c = control().get();
    auto* arrow = m_skin->property("arrow").value<QQuickItem*>();
    // With no control record, show is false and the arrow is parked hidden.
    const bool show = c && c->attrBool("showTrailingIcon", true);
    const bool leading = c && parseListTileControlAffinity(c->attrString("affinity")) == ListTileControlAffinity::leading;
    const char* side = leading ? "leading" : "trailing";
    auto box = m_slotBoxes.find(side);
    // The arrow goes into a slot box only if that side has no visible child of its own. So a tile
    // with its own trailing control shows no arrow unless "affinity" moves the arrow to the
    // leading side.
    if (show && box != m_slotBoxes.end() && !hasSlot(side)) {
        arrow->setParentItem(box->second);
        arrow->setVisible(true);
        box->second->setChild(arrow);
    } else {
        // Parked hidden under the skin, so that no slot box lays it out.
        arrow->setVisible(false);
        arrow->setParentItem(m_skin);
    }
    // The other side gives the arrow back when the affinity changed.
    auto other = m_slotBoxes.find(leading ? "trailing" : "leading");
    if (other != m_slotBoxes.end() && !hasSlot(leading ? "trailing" : "leading"))
        other->second->setChild(nullptr);
}

// Rebuilds the column's entries from m_shown with each element's current layout hints. It runs
// when a child's hints change and after placement, and does nothing before skinCreated has made
// the column.
void ExpansionTileControl::childHintsChanged()
{
    if (!m_column)
        return;
    std::vector<FlexLayoutItem::Entry> entries;
    entries.reserve(m_shown.size());
    for (ControlElement* e : m_shown)
        entries.push_back({e->item(), e->layoutHints()});
    m_column->setEntries(std::move(entries));
}

// Replaces the base tap handling. It hands the tap to the inputs when toggleInputs is set, flips
// the state and sends "change" as "true" or "false". It sends no "click" and opens no "url".
void ExpansionTileControl::tapped()
{
    notifyInputs();
    m_expanded = !m_expanded;
    // The skin gets the new state before the re-apply, so its animation starts at once.
    setSkinProperty(m_skin, "expanded", m_expanded);
    if (control() && control()->attrBool("onchange", false))
        sendEvent("change", m_expanded ? "true" : "false");
    // The header's colours and the controls follow the new state.
    applyPending();
}

} // namespace kelvane::ui
