#pragma once
// Where a scaffold puts its floating button: one of the standard named positions, or an offset
// of the button's top-left corner from the scaffold's bottom-right corner.

#include "core/control.h"

#include <QPointF>
#include <QSizeF>

#include <optional>
#include <string_view>

namespace kelvane::ui {

enum class FabPlace {
    centerDocked, centerFloat, centerTop, endContained, endDocked, endFloat, endTop, miniCenterDocked,
    miniCenterFloat, miniCenterTop, miniEndFloat, miniEndTop, miniStartDocked, miniStartFloat, miniStartTop,
    startDocked, startFloat, startTop
};

struct FabLocation {
    FabPlace place = FabPlace::endFloat;
    std::optional<QPointF> offset; // x left of the right edge, y above the bottom edge
    friend bool operator==(const FabLocation&, const FabLocation&) = default;
};

// The attribute read first as an offset ({"x", "y"} or a pair), else as a name in any case;
// anything else gives `defaultPlace`.
[[nodiscard]] FabLocation parseFloatingActionButtonLocation(const Control& control, std::string_view attribute,
                                                            FabPlace defaultPlace = FabPlace::endFloat);

// The scaffold's measures the button is placed against.
struct ScaffoldGeometry {
    QSizeF size;               // the whole scaffold
    double appBarHeight = 0;   // 0 without an app bar
    double bottomBarHeight = 0; // 0 without bottom navigation
    bool rightToLeft = false;
};

// Top-left corner of a button of `fabSize`.
[[nodiscard]] QPointF fabPosition(const FabLocation& location, const ScaffoldGeometry& scaffold, QSizeF fabSize);

inline constexpr double kFabMargin = 16;         // from the scaffold's edges
inline constexpr double kMiniFabAdjustment = 4;  // mini buttons sit closer to the side

} // namespace kelvane::ui
