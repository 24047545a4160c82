#include "ui/controls/buttons/chip_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {
// filter-chip / input-chip: corner-small (8), a 1 px outline in outline-variant when not selected.
constexpr double kRadius = 8;
constexpr double kOutlineWidth = 1;
constexpr EdgeInsets kPadding{8, 0, 8, 0};
} // namespace

QQuickItem* ChipControl::createItems(QQuickItem* parentItem)
{
    QQuickItem* box = MaterialButtonControl::createItems(parentItem);
    if (QQuickItem* skin = skinItem())
        SignalRelay::connect(skin, "deletePressed()", [this] {
            if (control() && control()->attrBool("onDelete", false) && !isDisabled())
                sendEvent("delete");
        });
    return box;
}

ButtonKindLook ChipControl::kindLook(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    ButtonKindLook k;
    k.foreground = roleColor(m_selected ? ColorRole::onSecondaryContainer : ColorRole::onSurfaceVariant);
    k.background = m_selected ? parseColor(&t, c, "selectedColor").value_or(roleColor(ColorRole::secondaryContainer))
                              : parseColor(&t, c, "bgcolor").value_or(Color::fromArgb(0));
    k.disabledForeground = parseColor(&t, c, "disabledColor");
    k.elevation = c.attrDouble("elevation", 0);
    k.hoverElevation = k.elevation;
    k.padding = parseEdgeInsets(c, "padding").value_or(kPadding);
    if (!m_selected)
        k.side = BorderSide{roleColor(ColorRole::outlineVariant), kOutlineWidth, BorderSide::kStrokeAlignInside};
    if (auto side = parseBorderSide(&t, c, "borderSide"))
        k.side = side;
    k.shape = OutlinedBorderShape{OutlinedBorderShape::Kind::roundedRectangle, BorderRadius::circular(kRadius)};
    return k;
}

std::optional<ButtonStyle> ChipControl::attributeStyle(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    ButtonStyle s;
    // "color": the container's colour per state.
    s.backgroundColor = parseStateColor(&theme(), c, "color");
    s.elevation = perState<double>({{ControlState::pressed, c.attrDouble("clickElevation")}});
    if (!s.backgroundColor && !s.elevation)
        return std::nullopt;
    if (s.elevation)
        s.elevation->fallback = c.attrDouble("elevation", 0);
    return s;
}

std::optional<MaterialButtonControl::Failure> ChipControl::showFace(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    QQuickItem* skin = skinItem();
    auto* holder = skin->property("holder").value<QQuickItem*>();
    m_selected = c.attrBool("selected", false);
    setSelectedState(m_selected);
    const ControlPtr label = visibleChildNamed(viewModel.children, "label");
    const bool onClick = c.attrBool("onclick", false);
    const bool onSelect = c.attrBool("onSelect", false);
    if (!label || (onClick && onSelect)) {
        reconcileChildren({}, holder);
        return Failure{label ? "Chip cannot have both on_select and on_click events specified"
                             : "Chip.label must be provided and visible",
                       ""};
    }
    // The slots in the order they are shown.
    std::vector<ControlPtr> records;
    const ControlPtr leading = visibleChildNamed(viewModel.children, "leading");
    const ControlPtr deleteIcon = c.attrBool("onDelete", false) ? visibleChildNamed(viewModel.children, "deleteIcon")
                                                                 : nullptr;
    for (const ControlPtr& slot : {leading, label, deleteIcon})
        if (slot)
            records.push_back(slot);
    const auto& elements = reconcileChildren(records, holder);
    QQuickItem* deleteTarget = nullptr;
    if (deleteIcon)
        for (const auto& e : elements)
            if (e->id() == deleteIcon->id)
                deleteTarget = e->item();
    const bool onDelete = c.attrBool("onDelete", false);
    setSkinProperty(skin, "showDefaultDelete", onDelete && !deleteIcon);
    if (onDelete && !deleteTarget)
        deleteTarget = skin->property("defaultDelete").value<QQuickItem*>();
    setSkinProperty(skin, "deleteTarget", QVariant::fromValue(deleteTarget));
    setSkinProperty(skin, "checkable", onSelect);
    setSkinProperty(skin, "checked", m_selected);
    setSkinProperty(skin, "showCheck", onSelect && m_selected && c.attrBool("showCheckmark", true));
    const Theme& t = theme();
    setSkinProperty(skin, "checkColor",
                    toQColor(parseColor(&t, c, "checkColor").value_or(roleColor(ColorRole::onSecondaryContainer))));
    setSkinProperty(skin, "deleteIconColor",
                    toQColor(parseColor(&t, c, "deleteIconColor").value_or(roleColor(ColorRole::onSurfaceVariant))));
    return std::nullopt;
}

void ChipControl::pressed()
{
    const Control* c = control().get();
    if (!c || isDisabled())
        return;
    if (c->attrBool("onSelect", false)) {
        m_selected = !m_selected;
        const std::string value = m_selected ? "true" : "false";
        backend().updateControlState(id(), {{"selected", value}});
        sendEvent("select", value);
        // Shown at once; the record's write-back applies the same value again.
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

void ChipControl::drawLook(const ButtonLook& look)
{
    QQuickItem* skin = skinItem();
    setSkinProperty(skin, "labelColor", look.foreground);
    applyContainerLook(skin, look);
}

} // namespace kelvane::ui
