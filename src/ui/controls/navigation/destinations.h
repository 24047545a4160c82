#pragma once
// The destinations of the navigation bar, its iOS-style tab bar, the rail and the drawer: child
// records of their own whose label, icons, enabled state, tooltip and badge the container reads.

#include "ui/controls/navigation/navigation_support.h"

#include <QVariantList>

#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

struct Destination {
    std::string id;
    std::string label;
    std::optional<GlyphText> icon;
    std::optional<GlyphText> selectedIcon; // nullopt: the icon
    bool enabled = true;
    std::string tooltip;
    std::optional<std::string> badge; // "": the small badge without text
};

// One destination from its record. A destination with neither an icon nor a label is reported
// once and shown empty. O(children of the destination).
[[nodiscard]] Destination readDestination(const AppState& state, const Control& record, bool containerDisabled);

// The destinations as the skins' `destinations` model: one map per destination with label,
// iconText, iconFamily, selectedIconText, selectedIconFamily, enabled, tooltip, hasBadge, badge.
[[nodiscard]] QVariantList destinationModel(const std::vector<Destination>& destinations);

// The visible children without a name: the destinations of the bar, the rail and the drawer.
[[nodiscard]] std::vector<ControlPtr> unnamedVisibleChildren(const std::vector<ControlPtr>& children);

} // namespace kelvane::ui
