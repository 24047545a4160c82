#pragma once
// The Material 3 numbers the interaction layer draws with, from the design tokens (sys.state,
// sys.elevation, the components' disabled opacities). The shared QML pieces (StateLayer.qml,
// FocusRing.qml, Ripple.qml) carry the same figures for the skins.

namespace kelvane::ui::m3 {

// sys.state: the state layer's opacity over its colour.
inline constexpr double kHoverStateLayerOpacity = 0.08;
inline constexpr double kFocusStateLayerOpacity = 0.12;
inline constexpr double kPressedStateLayerOpacity = 0.12;
inline constexpr double kDraggedStateLayerOpacity = 0.16;
// The components' disabled look: content in on-surface at 38 %, containers and outlines at 12 %.
inline constexpr double kDisabledContentOpacity = 0.38;
inline constexpr double kDisabledContainerOpacity = 0.12;
// sys.elevation, dp per level.
inline constexpr double kElevationLevel[] = {0, 1, 3, 6, 8, 12};
// The focus indicator: a 3 dp ring in the secondary colour, 2 dp outside the control.
inline constexpr double kFocusRingWidth = 3;
inline constexpr double kFocusRingOffset = 2;
// The usual platform long-press delay (Qt's press-and-hold interval is the same on desktops).
inline constexpr int kLongPressMs = 500;

} // namespace kelvane::ui::m3
