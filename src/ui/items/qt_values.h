#pragma once
// Conversions from the core's plain values to Qt's.

#include "core/value/color.h"

#include <QColor>

namespace kelvane::ui {

[[nodiscard]] inline QColor toQColor(Color c) { return QColor::fromRgba(c.argb); }

} // namespace kelvane::ui
