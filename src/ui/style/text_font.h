#pragma once
// A text style laid over a font: what the style sets replaces the font's own, the rest stays.

#include "core/value/text_style.h"

#include <QFont>
#include <QStringList>

namespace kelvane::ui {

// `base` with the style's family, size (whole pixels, at least 1), weight, slant and letter and
// word spacing where the style sets them.
[[nodiscard]] QFont withTextStyle(QFont base, const TextStyle& style);

} // namespace kelvane::ui
