#pragma once
// Contrast ratios between tones (the WCAG ratio of the two luminances) and the tones that reach
// a given ratio against another.

namespace kelvane::material::contrast {

// (lighter Y + 5) / (darker Y + 5), 1…21; tones are clamped to 0…100.
[[nodiscard]] double ratioOfTones(double toneA, double toneB);
// The lightest tone above `tone` reaching `ratio`, or -1 when none does.
[[nodiscard]] double lighter(double tone, double ratio);
// The darkest tone below `tone` reaching `ratio`, or -1 when none does.
[[nodiscard]] double darker(double tone, double ratio);
// As lighter()/darker(), but 100 and 0 when the ratio cannot be reached.
[[nodiscard]] double lighterUnsafe(double tone, double ratio);
[[nodiscard]] double darkerUnsafe(double tone, double ratio);

} // namespace kelvane::material::contrast
