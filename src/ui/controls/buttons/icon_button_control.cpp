#include "ui/controls/buttons/icon_button_control.h"

#include "core/decode/attribute.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/style/visual_density.h"
#include "ui/element/named_children.h"
#include "ui/element/skin_property.h"
#include "ui/items/button_item.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/button_surface_item.h"

#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace kelvane::ui {
namespace {
// icon-button: a 40 × 40 circle around a 24 px icon.
constexpr double kStateLayerSize = 40;
constexpr double kIconSize = 24;
constexpr EdgeInsets kPadding{8, 8, 8, 8};

// Density moves the button's size by 4 px per step: the smallest size on both axes, the padding
// on the vertical one (and only outwards on the horizontal one).
VisualDensity densityOf(const Control& c)
{
    return parseVisualDensity(attributeText(c, "visualDensity")).value_or(VisualDensity::standard());
}
} // namespace

ButtonKindLook IconButtonControl::kindLook(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const bool selected = c.attrBool("selected", false);
    ButtonKindLook k;
    const Color plain = parseColor(&t, c, "iconColor").value_or(roleColor(ColorRole::onSurfaceVariant));
    k.foreground = selected ? parseColor(&t, c, "selectedIconColor").value_or(roleColor(ColorRole::primary)) : plain;
    k.background = parseColor(&t, c, "bgColor").value_or(Color::fromArgb(0));
    k.disabledForeground = parseColor(&t, c, "disabledColor");
    k.padding = parseEdgeInsets(c, "padding").value_or(kPadding);
    const VisualDensity density = densityOf(c);
    const double dx = std::max(0.0, 4 * density.horizontal), dy = 4 * density.vertical;
    k.padding = {std::max(0.0, k.padding.left + dx), std::max(0.0, k.padding.top + dy),
                 std::max(0.0, k.padding.right + dx), std::max(0.0, k.padding.bottom + dy)};
    k.shape = OutlinedBorderShape{OutlinedBorderShape::Kind::circle, {}};
    k.splash = parseColor(&t, c, "splashColor");
    return k;
}

std::optional<ButtonStyle> IconButtonControl::attributeStyle(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const auto hover = parseColor(&t, c, "hoverColor");
    const auto focus = parseColor(&t, c, "focusColor");
    const auto highlight = parseColor(&t, c, "highlightColor");
    const auto cursor = parseMouseCursor(attributeText(c, "mouseCursor"));
    const auto alignment = parseAlignment(c, "alignment");
    if (!hover && !focus && !highlight && !cursor && !alignment)
        return std::nullopt;
    ButtonStyle s;
    s.alignment = alignment;
    if (hover || focus || highlight)
        s.overlayColor = perState<Color>({{ControlState::pressed, highlight},
                                          {ControlState::focused, focus},
                                          {ControlState::hovered, hover}});
    if (cursor)
        s.mouseCursor = StateCursor::all(cursor);
    return s;
}

std::optional<MaterialButtonControl::Failure> IconButtonControl::showFace(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    QQuickItem* skin = skinItem();
    const bool selected = c.attrBool("selected", false);
    setSelectedState(selected);
    // With "selected" given the button is a toggle: a screen reader says whether it is on.
    if (QQuickAccessibleAttached* node = skin ? accessibleOf(skin) : nullptr) {
        node->set_checkable(c.attr("selected") != nullptr);
        node->set_checked(selected);
    }
    // 40 × 40, 4 px less per step of density, or the minimum the constraints give.
    double minWidth = kStateLayerSize, minHeight = kStateLayerSize;
    const VisualDensity density = densityOf(c);
    minWidth = std::max(0.0, minWidth + 4 * density.horizontal);
    minHeight = std::max(0.0, minHeight + 4 * density.vertical);
    if (const auto constraints = parseBoxConstraints(c, "sizeConstraints")) {
        minWidth = constraints->minWidth;
        minHeight = constraints->minHeight;
    }
    face()->setMinimumSize(minWidth, minHeight);
    face()->setIconSize(c.attrDouble("iconSize", kIconSize));
    // "splashRadius": the press spreads a circle of that radius about the centre.
    if (ButtonSurfaceItem* ink = surface()) {
        const auto radius = c.attrDouble("splashRadius");
        ink->setSplashRadius(radius && *radius > 0 ? radius : std::nullopt);
    }
    // "enableFeedback" asks for the platform's haptic or acoustic click on press; desktops give
    // none, so it is accepted and changes nothing.
    [[maybe_unused]] const bool feedback = c.attrBool("enableFeedback", true);
    auto icon = iconAttribute(c, "icon");
    if (selected)
        if (auto selectedIcon = iconAttribute(c, "selectedIcon"))
            icon = selectedIcon;
    if (icon) {
        setContent(nullptr);
        setLabel("", icon);
        return std::nullopt;
    }
    const ControlPtr content = visibleChildNamed(viewModel.children, "content");
    if (!content)
        return Failure{"IconButton must have either icon or a visible content specified.", ""};
    setLabel("", std::nullopt);
    setContent(content);
    return std::nullopt;
}

} // namespace kelvane::ui
