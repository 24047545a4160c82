/*
 * Reads each destination record into a Destination, turns a list of them into the variant model
 * the skins bind to, and picks the destination records out of a container's children.
 * DestinationBarControl uses them in that order: unnamedVisibleChildren by default,
 * readDestination per record, then destinationModel.
 */
#include "ui/controls/navigation/destinations.h"

#include "core/decode/attribute.h"
#include "core/style/tooltip_badge.h"

#include <QVariantMap>

namespace kelvane::ui {

Destination readDestination(const AppState& state, const Control& record, bool containerDisabled)
{
    Destination d;
    d.id = record.id;
    d.label = record.attrString("label", "");
    d.icon = slotOrAttributeIcon(state, record, "icon", "icon", "name");
    d.selectedIcon = slotOrAttributeIcon(state, record, "selected_icon", "selectedIcon", "name");
    // A disabled container disables every destination whatever its own record says.
    d.enabled = !containerDisabled && !record.isDisabled();
    // The tooltip and the badge as every control reads them (none while disabled).
    if (auto tooltip = parseTooltip(record, nullptr); tooltip && d.enabled)
        d.tooltip = tooltip->message;
    // A badge whose label is hidden leaves badge empty, so hasBadge is false; a visible badge
    // without a label gives "", the textless badge.
    if (auto badge = parseBadge(record, nullptr); badge && badge->labelVisible)
        d.badge = badge->label.value_or("");
    else
        d.badge.reset();
    // The record is still returned, so the destination keeps its place and indices stay aligned
    // with the records.
    if (!d.icon && d.label.empty())
        reportMalformedAttribute(record, "icon", "a destination needs an icon or a label");
    return d;
}

QVariantList destinationModel(const std::vector<Destination>& destinations)
{
    QVariantList model;
    model.reserve(qsizetype(destinations.size()));
    for (const Destination& d : destinations) {
        QVariantMap m;
        const GlyphText icon = d.icon.value_or(GlyphText{});
        // Without a selected icon the normal one is used; without any icon both pairs come from an
        // empty GlyphText.
        const GlyphText selected = d.selectedIcon.value_or(icon);
        m["label"] = QString::fromStdString(d.label);
        m["iconText"] = icon.text;
        m["iconFamily"] = icon.family;
        m["selectedIconText"] = selected.text;
        m["selectedIconFamily"] = selected.family;
        m["enabled"] = d.enabled;
        m["tooltip"] = QString::fromStdString(d.tooltip);
        m["hasBadge"] = d.badge.has_value();
        m["badge"] = QString::fromStdString(d.badge.value_or(""));
        model.push_back(m);
    }
    return model;
}

std::vector<ControlPtr> unnamedVisibleChildren(const std::vector<ControlPtr>& children)
{
    std::vector<ControlPtr> out;
    for (const auto& child : children)
        if (child->isVisible() && (!child->name || child->name->empty()))
            out.push_back(child);
    return out;
}

} // namespace kelvane::ui
