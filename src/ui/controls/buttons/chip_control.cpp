/*
 * Builds a Material chip on top of the shared Material button. The base class draws the container.
 * This class adds three slot boxes (leading, label, delete icon) inside the skin's holder and a
 * hidden stash where slot child elements are reconciled. It also adds the selection state and the
 * delete action. apply stores the previous selection and the new one before the base apply runs,
 * so the looks computed during it see the new selection. showFace computes the slots' looks,
 * reconciles and places the slot children, and sets the skin's properties for check mark, delete
 * icon, density and animations. A press either toggles the selection and reports it, or sends a
 * click.
 */
#include "ui/controls/buttons/chip_control.h"

#include "core/decode/animation.h"
#include "core/decode/attribute.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "core/decode/text_style.h"
#include "core/style/visual_density.h"
#include "ui/element/implicit_animator.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/element/tooltip_item.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/button_surface_item.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"

#include <algorithm>

namespace kelvane::ui {
namespace {
// filter-chip / input-chip: 32 high, corner-small (8), a 1 px outline in outline-variant when not
// selected, 18 px icons, the label in label-large.
constexpr double kHeight = 32;
constexpr double kRadius = 8;
constexpr double kOutlineWidth = 1;
constexpr double kIconSize = 18;
// The record's "padding" replaces this whole value, not side by side.
constexpr EdgeInsets kPadding{8, 0, 8, 0};

// No style, or a style without a duration, gives 0 ms; a style with a 250 ms duration gives 250.
int durationMs(const std::optional<AnimationStyle>& style)
{
    return style && style->duration ? int(std::chrono::duration_cast<std::chrono::milliseconds>(*style->duration).count())
                                    : 0;
}

// Keeps `box` (which hugs its child) inside `constraints`: the child's natural size, clamped.
void constrain(BoxLayoutItem* box, QQuickItem* child, const std::optional<BoxConstraints>& constraints)
{
    QObject::disconnect(box, nullptr, nullptr, nullptr);
    // The fixed size is cleared first, so without constraints or a child the box goes back to
    // hugging its child.
    box->setFixedSize(std::nullopt, std::nullopt);
    if (!constraints || !child)
        return;
    auto clamp = [box, child, k = *constraints] {
        // The max keeps an inverted range usable: with min 40 and max 20 the width is always 40;
        // with min 0 and max 24, a 30-wide child gets 24.
        box->setFixedSize(std::clamp(child->implicitWidth(), k.minWidth, std::max(k.minWidth, k.maxWidth)),
                          std::clamp(child->implicitHeight(), k.minHeight, std::max(k.minHeight, k.maxHeight)));
    };
    QObject::connect(child, &QQuickItem::implicitWidthChanged, box, clamp);
    QObject::connect(child, &QQuickItem::implicitHeightChanged, box, clamp);
    // Run once now, because the implicit-size signals fire only on later changes.
    clamp();
}
} // namespace

ChipControl::~ChipControl() = default;

QQuickItem* ChipControl::createItems(QQuickItem* parentItem)
{
    QQuickItem* box = MaterialButtonControl::createItems(parentItem);
    QQuickItem* skin = skinItem();
    if (!skin)
        return box;
    // The delete event goes out only while the record asks for it and the chip is enabled.
    SignalRelay::connect(skin, "deletePressed()", [this] {
        if (control() && control()->attrBool("onDelete", false) && !isDisabled())
            sendEvent("delete");
    });
    // The slots in the order they show; an empty slot's box is hidden and takes no room.
    auto* holder = skin->property("holder").value<QQuickItem*>();
    m_leadingBox = new BoxLayoutItem(holder);
    m_labelBox = new BoxLayoutItem(holder);
    m_deleteBox = new BoxLayoutItem(holder);
    // Reconciled slot elements are first parented to this hidden item; showFace then moves each
    // shown one into its box.
    m_stash = new QQuickItem(skin);
    m_stash->setVisible(false);
    return box;
}

void ChipControl::apply(const ControlViewModel& viewModel)
{
    // The kind's look depends on the selection, so the record's selection is taken first.
    m_wasSelected = m_selected;
    // m_wasSelected keeps the previous value, so showFace can tell that the selection changed and
    // pick the select animation.
    m_selected = viewModel.control->attrBool("selected", false);
    MaterialButtonControl::apply(viewModel);
}

ButtonKindLook ChipControl::kindLook(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    ButtonKindLook k;
    // Selected chips fill with "selectedColor" or secondary-container; unselected ones fill with
    // "bgcolor" or ARGB 0, which is fully transparent.
    k.foreground = roleColor(m_selected ? ColorRole::onSecondaryContainer : ColorRole::onSurfaceVariant);
    k.background = m_selected ? parseColor(&t, c, "selectedColor").value_or(roleColor(ColorRole::secondaryContainer))
                              : parseColor(&t, c, "bgcolor").value_or(Color::fromArgb(0));
    k.disabledForeground = parseColor(&t, c, "disabledColor");
    k.elevation = c.attrDouble("elevation", 0);
    // Hover elevation equals resting elevation, so hovering never lifts the chip.
    k.hoverElevation = k.elevation;
    k.padding = parseEdgeInsets(c, "padding").value_or(kPadding);
    // Only an unselected chip gets the default outline; a "borderSide" attribute replaces the side
    // in either state.
    if (!m_selected)
        k.side = BorderSide{roleColor(ColorRole::outlineVariant), kOutlineWidth, BorderSide::kStrokeAlignInside};
    if (auto side = parseBorderSide(&t, c, "borderSide"))
        k.side = side;
    // Without "shape", the chip is a rounded rectangle of radius 8.
    k.shape = parseOutlinedBorder(c, "shape").value_or(
        OutlinedBorderShape{OutlinedBorderShape::Kind::roundedRectangle, BorderRadius::circular(kRadius)});
    return k;
}

std::optional<ButtonStyle> ChipControl::attributeStyle(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    ButtonStyle s;
    // "color": the container's colour per state.
    s.backgroundColor = parseStateColor(&t, c, "color");
    // Only the pressed state maps to "clickElevation"; the fallback to "elevation" (0 when unset)
    // is set only when perState produced a value.
    s.elevation = perState<double>({{ControlState::pressed, c.attrDouble("clickElevation")}});
    if (s.elevation)
        s.elevation->fallback = c.attrDouble("elevation", 0);
    s.shadowColor = perState<Color>({{ControlState::selected, parseColor(&t, c, "selectedShadowColor")}},
                                    parseColor(&t, c, "shadowColor"));
    if (const auto tint = parseColor(&t, c, "surfaceTintColor"))
        s.surfaceTintColor = StateColor::all(*tint);
    // Without any of these attributes, no style is returned at all instead of an empty one.
    if (!s.backgroundColor && !s.elevation && !s.shadowColor && !s.surfaceTintColor)
        return std::nullopt;
    return s;
}

std::map<std::string, ChildLook> ChipControl::slotLooks(const Control& c, const ControlPtr& label,
                                                        const ControlPtr& leading, const ControlPtr& deleteIcon) const
{
    const Theme& t = theme();
    const bool disabled = isDisabled();
    // Disabled content is onSurface at the disabled-content opacity unless "disabledColor" is set;
    // that same colour then also tints both icons.
    const Color disabledContent = roleColor(ColorRole::onSurface).withOpacity(m3::kDisabledContentOpacity);
    const Color content = disabled ? parseColor(&t, c, "disabledColor").value_or(disabledContent)
                                   : roleColor(m_selected ? ColorRole::onSecondaryContainer : ColorRole::onSurfaceVariant);
    std::map<std::string, ChildLook> looks;
    if (label) {
        TextStyle s = t.textStyle(TextStyleRole::labelLarge).value_or(TextStyle{});
        s.color = content;
        // The theme's label-large with the content colour is the base, and the record's
        // "labelStyle" is merged into it.
        if (auto own = parseTextStyle(&t, c, "labelStyle"))
            s = s.mergedWith(*own);
        looks[label->id].text = s;
    }
    if (leading) {
        ChildLook& look = looks[leading->id];
        // Leading icon: primary when unselected, onSecondaryContainer when selected, the content
        // colour when disabled.
        look.iconColor = disabled ? content : roleColor(m_selected ? ColorRole::onSecondaryContainer : ColorRole::primary);
        look.iconSize = kIconSize;
    }
    if (deleteIcon) {
        ChildLook& look = looks[deleteIcon->id];
        // "deleteIconColor" applies only while enabled; a disabled chip uses the content colour.
        look.iconColor = disabled ? content : parseColor(&t, c, "deleteIconColor").value_or(content);
        look.iconSize = kIconSize;
    }
    return looks;
}

std::optional<ChildLook> ChipControl::childLook(const ControlElement& child) const
{
    // Only children that showFace placed in a slot have a look; any other child gets none.
    const auto look = m_looks.find(child.id());
    return look == m_looks.end() ? std::nullopt : std::optional<ChildLook>(look->second);
}

std::optional<MaterialButtonControl::Failure> ChipControl::showFace(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    QQuickItem* skin = skinItem();
    // Copied now because it decides at the end which colour animation runs.
    const bool wasSelected = m_wasSelected;
    setSelectedState(m_selected);
    const ControlPtr label = visibleChildNamed(viewModel.children, "label");
    const bool onClick = c.attrBool("onclick", false);
    const bool onSelect = c.attrBool("onSelect", false);
    // A missing or hidden label, or both onclick and onSelect set, empties all three boxes and
    // reconciles with no records, so the slot elements go before the failure is returned.
    if (!label || (onClick && onSelect)) {
        for (BoxLayoutItem* box : {m_leadingBox, m_labelBox, m_deleteBox})
            box->setChild(nullptr);
        m_looks.clear();
        reconcileChildren({}, m_stash);
        return Failure{label ? "Chip cannot have both on_select and on_click events specified"
                             : "Chip.label must be provided and visible",
                       ""};
    }
    const bool onDelete = c.attrBool("onDelete", false);
    const ControlPtr leading = visibleChildNamed(viewModel.children, "leading");
    // A deleteIcon child is used only when the record has onDelete; otherwise it is left out even
    // if present.
    const ControlPtr deleteIcon = onDelete ? visibleChildNamed(viewModel.children, "deleteIcon") : nullptr;

    // Pass 1: the looks the slots' controls take, so that they apply with them.
    auto looks = slotLooks(c, label, leading, deleteIcon);
    // Changed when the number of slots differs or any slot's text style, icon colour or icon size
    // differs; selecting a chip, for example, changes the label colour.
    bool looksChanged = looks.size() != m_looks.size();
    for (const auto& [childId, look] : looks) {
        const auto old = m_looks.find(childId);
        looksChanged = looksChanged || old == m_looks.end() || old->second.text != look.text ||
                       old->second.iconColor != look.iconColor || old->second.iconSize != look.iconSize;
    }
    m_looks = std::move(looks);

    // Pass 2: the slots' controls, reconciled together, then each placed in its box.
    std::vector<ControlPtr> records;
    for (const ControlPtr& slot : {leading, label, deleteIcon})
        if (slot)
            records.push_back(slot);
    // All present slots are reconciled in one call with the stash as their parent item.
    const auto& elements = reconcileChildren(records, m_stash);
    // Finds the reconciled element for a record by id; a null record or an id that is not found
    // gives null.
    auto itemOf = [&](const ControlPtr& record) -> QQuickItem* {
        if (record)
            for (const auto& e : elements)
                if (e->id() == record->id)
                    return e->item();
        return nullptr;
    };
    const std::pair<BoxLayoutItem*, QQuickItem*> placed[] = {
        {m_leadingBox, itemOf(leading)}, {m_labelBox, itemOf(label)}, {m_deleteBox, itemOf(deleteIcon)}};
    for (const auto& [box, item] : placed) {
        if (item)
            item->setParentItem(box);
        // A box with no item is hidden and holds no child, so an absent slot takes no room.
        box->setChild(item);
        box->setVisible(item != nullptr);
    }
    const EdgeInsets labelPadding = parseEdgeInsets(c, "labelPadding").value_or(EdgeInsets{});
    m_labelBox->setPadding({labelPadding.left, labelPadding.top, labelPadding.right, labelPadding.bottom});
    // Only the leading and delete boxes are clamped; the label box gets "labelPadding" instead.
    constrain(m_leadingBox, itemOf(leading), parseBoxConstraints(c, "leadingSizeConstraints"));
    constrain(m_deleteBox, itemOf(deleteIcon), parseBoxConstraints(c, "deleteIconSizeConstraints"));
    // Slot elements apply again only when a look changed, so unchanged slots are not reapplied on
    // every apply.
    if (looksChanged)
        for (const auto& e : elements)
            e->applyPending();

    QQuickItem* deleteTarget = itemOf(deleteIcon);
    // With onDelete but no deleteIcon child, the skin's own default delete icon is shown and
    // becomes the delete target.
    setSkinProperty(skin, "showDefaultDelete", onDelete && !deleteIcon);
    if (onDelete && !deleteTarget)
        deleteTarget = skin->property("defaultDelete").value<QQuickItem*>();
    setSkinProperty(skin, "deleteTarget", QVariant::fromValue(deleteTarget));
    // "deleteButtonTooltip" over the delete icon ("Delete" when unset, as the icon is named).
    std::optional<Tooltip> deleteTip;
    if (deleteTarget) {
        deleteTip.emplace();
        deleteTip->message = c.attrString("deleteButtonTooltip", "Delete");
    }
    // A tooltip is passed only when there is a delete target, with "Delete" as its default text.
    showTooltip(context(), theme(), deleteTarget, m_deleteTooltip, deleteTip);

    setSkinProperty(skin, "checkable", onSelect);
    setSkinProperty(skin, "checked", m_selected);
    // The check mark shows only for a selectable chip that is selected, and only if showCheckmark
    // is not false.
    setSkinProperty(skin, "showCheck", onSelect && m_selected && c.attrBool("showCheckmark", true));
    const Theme& t = theme();
    setSkinProperty(skin, "checkColor",
                    toQColor(parseColor(&t, c, "checkColor").value_or(roleColor(ColorRole::onSecondaryContainer))));
    setSkinProperty(skin, "deleteIconColor",
                    toQColor(parseColor(&t, c, "deleteIconColor").value_or(roleColor(ColorRole::onSurfaceVariant))));
    // Density: 4 px per step off (or onto) the chip's 32 px.
    const VisualDensity density =
        parseVisualDensity(attributeText(c, "visualDensity")).value_or(VisualDensity::standard());
    // Example: vertical density -2 gives 32 - 8 = 24 px; the floor keeps a density of -10 from
    // giving a negative minimum, so it gives 0.
    setSkinProperty(skin, "minHeight", std::max(0.0, kHeight + 4 * density.vertical));
    // "clipBehavior": anything but none cuts the content at the chip's outline.
    setContentClip(parseClip(attributeText(c, "clipBehavior"), Clip::none) != Clip::none);
    // The animations: the check mark's and the delete icon's drawers, and the colours.
    setSkinProperty(skin, "checkMs", durationMs(parseAnimationStyle(c, "leadingDrawerAnimationStyle")));
    setSkinProperty(skin, "deleteMs", durationMs(parseAnimationStyle(c, "deleteDrawerAnimationStyle")));
    const bool disabled = isDisabled();
    // A change of enabled state takes priority over a selection change. On the first showFace
    // m_shownDisabled is empty, so only a selection change can pick an animation then. When
    // neither changed, the fade time set before stays.
    if (m_shownDisabled && *m_shownDisabled != disabled)
        setColourAnimation("enableAnimationStyle");
    else if (wasSelected != m_selected)
        setColourAnimation("selectAnimationStyle");
    m_shownDisabled = disabled;
    return std::nullopt;
}

void ChipControl::setColourAnimation(const char* attribute)
{
    const Control* c = control().get();
    // Without a record the fade time is 0 ms.
    if (ButtonSurfaceItem* container = surface())
        container->setFillFadeMs(c ? durationMs(parseAnimationStyle(*c, attribute)) : 0);
}

void ChipControl::pressed()
{
    const Control* c = control().get();
    if (!c || isDisabled())
        return;
    // A selectable chip flips its own state, writes it to the backend and sends "select" with
    // "true" or "false"; onclick is then never sent for that press.
    if (c->attrBool("onSelect", false)) {
        m_selected = !m_selected;
        const std::string value = m_selected ? "true" : "false";
        backend().updateControlState(id(), {{"selected", value}});
        sendEvent("select", value);
        // Shown at once; the record's write-back applies the same value again.
        setColourAnimation("selectAnimationStyle");
        setSelectedState(m_selected);
        setSkinProperty(skinItem(), "checked", m_selected);
        setSkinProperty(skinItem(), "showCheck", m_selected && c->attrBool("showCheckmark", true));
        updateLook();
        return;
    }
    // The skin is checkable only while selectable, so a press never leaves it checked otherwise.
    if (c->attrBool("onclick", false))
        sendEvent("click");
}

// labelColor takes the look's foreground before the container is drawn.
void ChipControl::drawLook(const ButtonLook& look)
{
    QQuickItem* skin = skinItem();
    setSkinProperty(skin, "labelColor", look.foreground);
    drawContainer(look);
}

} // namespace kelvane::ui
