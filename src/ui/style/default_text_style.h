#pragma once
// What text that names no style of its own is drawn in, by the page's design.

#include "core/theme/theme.h"

#include <QString>

namespace kelvane::ui {

// The desktop's own user-interface font family, the iOS-style design's text font here.
[[nodiscard]] QString systemFontFamily();

// The iOS-style design: the iOS body text, 17 px in the system font with -0.41 px letter spacing,
// in the iOS label colour (black on light, white on dark). The Material design: 14 px in the
// theme's font family (else the style's default), in the on-surface colour. Every member a
// caller reads is set.
[[nodiscard]] TextStyle defaultTextStyle(const Theme& theme, bool cupertino);

} // namespace kelvane::ui
